/*
 * Turns parsed Oracle table and sequence statements into ones the server accepts, and spells the
 * server's result types back in Oracle's words. RewriteServerCreateTable passes RewriteColumn to
 * ForEachColumnDefinition, so each call edits one column's range of nodes in place; a text column
 * with a numeric width also gains the constraint that FitsCheck builds. Sequence statements go
 * once through a filter that drops, splits or caps single nodes. OracleTypeName works apart from
 * these, on a type number and its modifier, and the functions share no mutable state.
 */
#include "sqldb/postgres/server_table.h"

#include <string>

#include "sqldb/dialect/column_definitions.h"
#include "sqldb/postgres/type_oids.h"

namespace sqldb::postgres {
namespace {

bool IsWidthType(const Node& type) {
  return type.Is("VARCHAR2") || type.Is("VARCHAR") || type.Is("NVARCHAR2") || type.Is("CHAR") || type.Is("NCHAR");
}

Node Literal(TokenKind kind, std::string text, bool space = false) { return {{kind, std::move(text)}, space, false, true, {}}; }

Node QuotedText(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return Literal(TokenKind::kString, out + "'");
}

// "CONSTRAINT sqldb_fits_col CHECK (octet_length(col) <= n OR
// sqldb_fits(col, n, 'TABLE.COL'))": the bytes of UTF-8 are never fewer than
// those of GBK, so only a long value pays for the function's count.
Nodes FitsCheck(const Node& column_node, const Node& width, const std::string& table) {
  // The folded name serves the constraint's name and the error text, while the condition keeps the
  // column as written. NAME VARCHAR2(20) in table EMP gets the constraint "sqldb_fits_name" and
  // the argument 'EMP.NAME'.
  std::string name = AsciiLower(Unquoted(column_node));
  Node column = column_node;
  column.space = false;
  Nodes fits_arguments = {column, Node::Op(","), width, Node::Op(","),
                          QuotedText(AsciiUpper(table) + "." + AsciiUpper(name))};
  fits_arguments[2].space = true;
  fits_arguments[4].space = true;
  Node spaced_width = width;
  spaced_width.space = true;
  Nodes condition = {Node::Word("octet_length"), Node::Group({column}), Node::Op("<=", true), spaced_width,
                     Node::Word("OR", true), Node::Word("sqldb_fits", true), Node::Group(std::move(fits_arguments))};
  return {Node::Word("CONSTRAINT", true), Literal(TokenKind::kQuoted, "\"sqldb_fits_" + name + "\"", true),
          Node::Word("CHECK", true), Node::Group(std::move(condition), true)};
}

// Rewrites one column definition columns[from, to) of `table`.
void RewriteColumn(Nodes* columns, size_t from, size_t to, const std::string& table) {
  Nodes& c = *columns;
  // Fewer than two nodes, a table constraint, or a name followed by a parenthesis hold no column
  // type to rewrite.
  if (to - from < 2 || StartsTableConstraint(c[from]) || c[from + 1].group) return;
  Node& type = c[from + 1];
  bool sized = from + 2 < to && c[from + 2].group;
  if (IsWidthType(type)) {
    type.token.text = type.Is("CHAR") || type.Is("NCHAR") ? "char" : "varchar";
    // Without a numeric width the type is still renamed, but there is no limit to check, so no
    // constraint follows.
    if (!sized || c[from + 2].children.empty() || c[from + 2].children[0].token.kind != TokenKind::kNumber) return;
    Nodes& size = c[from + 2].children;
    size.resize(1);  // "20 BYTE" and "20 CHAR" read as 20
    // Built before the insert, which can move the nodes that type and size refer to. Position from
    // + 3 lies just past name, type and width.
    Nodes check = FitsCheck(c[from], size[0], table);
    c.insert(c.begin() + static_cast<long>(from) + 3, check.begin(), check.end());
  } else if (type.Is("NUMBER")) {
    type.token.text = "numeric";
  } else if (type.Is("DATE")) {
    type.token.text = "timestamp";
    // timestamp(0) holds whole seconds, as Oracle's DATE does; a bare timestamp would keep
    // microseconds.
    c.insert(c.begin() + static_cast<long>(from) + 2, Node::Group({Literal(TokenKind::kNumber, "0")}));
  } else if (type.Is("LONG") && from + 2 < to && c[from + 2].Is("RAW")) {
    // LONG RAW has to be tested before LONG alone, which would make it text and leave the word RAW
    // behind.
    type.token.text = "bytea";
    c.erase(c.begin() + static_cast<long>(from) + 2);
  } else if (type.Is("LONG") || type.Is("CLOB") || type.Is("NCLOB")) {
    type.token.text = "text";
  } else if (type.Is("BLOB") || type.Is("RAW")) {
    type.token.text = "bytea";
    // bytea takes no length, so RAW(16) loses its parenthesis.
    if (sized) c.erase(c.begin() + static_cast<long>(from) + 2);
  }
}

// The largest number a server sequence takes.
constexpr const char* kLargestSequenceNumber = "9223372036854775807";

// Digit strings of equal length sort like their numbers, so 19 digits are compared as text and no
// conversion can overflow. A maximum of 28 nines is beyond the range by its length alone.
bool BeyondSequenceRange(const Node& n) {
  if (n.token.kind != TokenKind::kNumber) return false;
  const std::string& t = n.token.text;
  return t.find_first_not_of("0123456789") == std::string::npos &&
         (t.size() > 19 || (t.size() == 19 && t > kLargestSequenceNumber));
}

}  // namespace

void RewriteServerCreateTable(Nodes* statement) { ForEachColumnDefinition(statement, RewriteColumn); }

Nodes ServerSequenceStatement(Nodes flat) {
  Nodes out;
  for (Node& n : flat) {
    if (n.Is("NOCACHE") || n.Is("NOCYCLE") || n.Is("ORDER") || n.Is("NOORDER") || n.Is("NOKEEP") ||
        n.Is("NOSCALE") || n.Is("KEEP") || n.Is("NOPARTITION")) {
      continue;
    }
    if (n.Is("NOMAXVALUE") || n.Is("NOMINVALUE")) {
      // One word becomes two, NOMAXVALUE giving NO MAXVALUE; NO takes over the spacing of the word
      // it replaces.
      out.push_back(Node::Word("NO", n.space));
      out.push_back(Node::Word(n.Is("NOMAXVALUE") ? "MAXVALUE" : "MINVALUE", true));
      continue;
    }
    if (BeyondSequenceRange(n)) n.token.text = kLargestSequenceNumber;
    out.push_back(std::move(n));
  }
  return out;
}

std::string OracleTypeName(unsigned type_oid, int type_modifier) {
  switch (type_oid) {
    case oid::kVarchar:
      // The server's modifier is the width plus 4, or -1 without one: 24 gives VARCHAR2(20), -1
      // plain VARCHAR2.
      return type_modifier > 4 ? "VARCHAR2(" + std::to_string(type_modifier - 4) + ")" : "VARCHAR2";
    case oid::kBpchar:
      return type_modifier > 4 ? "CHAR(" + std::to_string(type_modifier - 4) + ")" : "CHAR";
    case oid::kNumeric: {
      if (type_modifier < 4) return "NUMBER";
      // Past the offset of 4, precision sits in the upper 16 bits and scale in the lower: 655366 -
      // 4 = 655362 = 10 * 65536 + 2, which reads NUMBER(10,2).
      int precision = ((type_modifier - 4) >> 16) & 0xffff;
      int scale = (type_modifier - 4) & 0xffff;
      std::string text = "NUMBER(" + std::to_string(precision);
      if (scale != 0) text += "," + std::to_string(scale);
      return text + ")";
    }
    case oid::kTimestamp:
    case oid::kDate:
      return "DATE";
    case oid::kText:
      // The way back is not exact: a column declared CLOB is text on the server and reads LONG
      // here, and likewise RAW reads BLOB.
      return "LONG";
    case oid::kBytea:
      return "BLOB";
    case oid::kInt2:
    case oid::kInt4:
    case oid::kInt8:
      return "INTEGER";
    case oid::kFloat4:
    case oid::kFloat8:
      return "FLOAT";
    case oid::kBool:
    default:
      return "";
  }
}

}  // namespace sqldb::postgres
