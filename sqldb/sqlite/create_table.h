// CREATE TABLE with Oracle's column types.
//
// SQLite takes any type name and derives a storage affinity from it. The
// Oracle names mostly fit (VARCHAR2, CHAR, CLOB: text; NUMBER: numeric;
// BLOB: bytes); DATE and TIMESTAMP get a marker that gives them real
// affinity, so that a date keeps its fraction of the day as a real even at
// noon; LONG gets text affinity and RAW byte affinity the same way. A text
// column keeps its declared width in its type ("20 BYTE" and "20 CHAR" read
// as 20), from which each session keeps the width rule (ORA-12899, in GBK
// bytes) by triggers of its own (width_guard.h): the table holds no
// constraint that needs the program's functions. The walk over the column
// definitions is the dialect's (dialect/column_definitions.h).
#pragma once

#include <string>
#include <string_view>

#include "sqldb/dialect/syntax_tree.h"

namespace sqldb::sqlite {

// Rewrites the column definitions of a CREATE TABLE statement; any other
// statement stays as it is.
void RewriteCreateTable(Nodes* statement);

// The Oracle spelling of a declared type that RewriteCreateTable marked.
std::string UnmarkDeclType(std::string_view sqlite_decltype);

// Bytes that a UTF-8 text takes in the GBK code page: one per ASCII
// character, two per other character.
int64_t GbkLength(std::string_view utf8);

}  // namespace sqldb::sqlite
