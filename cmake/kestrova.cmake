# Helpers shared by the folders of the tree.
#
# A folder's sources may be taken by glob, so that a new file joins its
# library without touching the build files of other folders (sqldb/ lists
# each of its folders' sources instead).

# kestrova_sources(<out-var> <dir>...) collects the .cpp files below the dirs.
function(kestrova_sources out)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND found ${srcs})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# kestrova_test(<area> LIBS <targets>...) builds tests/<area>/*.cpp into one
# GoogleTest program and registers each case with CTest.
function(kestrova_test area)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(missing)
  foreach(lib IN LISTS T_LIBS)
    if(NOT TARGET ${lib} AND lib MATCHES "^kestrova|^kelvaro")
      list(APPEND missing ${lib})
    endif()
  endforeach()
  if(missing)
    message(STATUS "tests/${area} waits for ${missing}")
    return()
  endif()
  add_executable(test_${area} ${srcs})
  # Every area's tests may make their databases on the test server, with
  # libpq (tests/support/test_database.h).
  target_link_libraries(test_${area} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock PkgConfig::LIBPQ)
  target_compile_definitions(test_${area} PRIVATE
    KESTROVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KESTROVA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${area} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KESTROVA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
