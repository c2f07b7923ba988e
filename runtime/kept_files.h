// The program's own files: the database file and the log-on settings that
// the host works with. No export may write over them, nor over the files
// beside the database that its engine keeps (-wal, -shm, -journal), whatever
// name the person gives: a symbolic link, a path through "..", or another
// hard link to the same file.
#pragma once

#include <filesystem>
#include <vector>

namespace rt {

// Makes `files` the program's own files, for the whole process, as the host
// names them at start-up; a relative path is taken from the current folder
// now, so that a later change of folder does not move it.
void SetKeptFiles(const std::vector<std::filesystem::path>& files);

// Whether `path`, taken from the current folder, is one of the program's
// own files or one beside them with the suffix "-wal", "-shm" or
// "-journal": the same file (its device and inode) when it exists, else the
// same name in the same folder once symbolic links are followed.
bool IsKeptFile(const std::filesystem::path& path);

}  // namespace rt
