// Tables and sequences of the Oracle dialect as the server's own.
//
// CREATE TABLE with Oracle's column types becomes a table of the server's
// types, which the hospital's other programs read: VARCHAR2(n), VARCHAR(n)
// and NVARCHAR2(n) become varchar(n), CHAR(n) and NCHAR(n) char(n),
// NUMBER(p[,s]) numeric(p[,s]), NUMBER numeric, DATE timestamp(0), LONG and
// CLOB text, RAW, LONG RAW and BLOB bytea. A text column of a declared
// width refuses a value of more bytes in the GBK code page (the hospital
// database's), as on the embedded file: its CHECK calls sqldb_fits, which
// raises ORA-12899 (system_objects.h creates it).
//
// CREATE SEQUENCE loses Oracle's options that the server does not take
// (NOCACHE, NOCYCLE, ORDER, NOORDER, NOMAXVALUE, NOMINVALUE become the
// server's or go).
#pragma once

#include <string>
#include <string_view>

#include "sqldb/dialect/syntax_tree.h"

namespace sqldb::postgres {

// Rewrites the column definitions of a CREATE TABLE statement; any other
// statement stays as it is.
void RewriteServerCreateTable(Nodes* statement);

// CREATE or DROP SEQUENCE (flat nodes) in the server's words.
Nodes ServerSequenceStatement(Nodes flat);

// The Oracle spelling of the server's type `type_oid` with modifier
// `type_modifier` (as a result column describes it): "VARCHAR2(20)",
// "NUMBER(10,2)", "DATE" ...; "" for a type the dialect does not declare.
std::string OracleTypeName(unsigned type_oid, int type_modifier);

}  // namespace sqldb::postgres
