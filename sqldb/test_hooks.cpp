/*
 * Builds the shared hooks on the first call, once even across threads.
 */
#include "sqldb/test_hooks.h"

namespace sqldb {

TestHooks& TestHooks::Instance() {
  static TestHooks hooks;
  return hooks;
}

}  // namespace sqldb
