// Where the hospital database is: a file path, or the connection URI of a
// database on a PostgreSQL server ("postgresql://user:secret@host/hospital",
// "postgres:///hospital?host=/run/postgresql"). A URI may carry a password,
// in its user part or as its "password" parameter; the program never shows
// it, and never writes it into the files it makes.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Whether `location` is a server database's URI rather than a file path, as
// the database layer tells them apart (sqldb/location.h).
bool IsServerLocation(std::string_view location);

// `location` as the program shows it: a URI's password replaced by "***";
// a file path as it is.
std::string ShownLocation(std::string_view location);

// `text` (a message that may quote the URI, or its password) with every
// appearance of `location` and of its password shown as ShownLocation
// shows them.
std::string WithoutPassword(std::string text, std::string_view location);

// `location` with its password taken out (a URI's user part keeps its
// user name), for files that name the database.
std::string LocationWithoutPassword(std::string_view location);

// Overwrites in place every character of the password that the server
// database's URI `location` holds (user part and "password" parameter)
// with "*", so that the program's arguments no longer show it; whether
// there was one.
bool MaskPasswordInPlace(char* location);

// A server database's URI `location` for the account `user`: no password,
// and `user` as the user part in place of the URI's own user (of its user
// part or its "user" parameter).
std::string LocationAsUser(std::string_view location, std::string_view user);

}  // namespace app
