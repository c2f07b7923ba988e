/*
 * Edits CREATE TABLE so that SQLite derives the wanted affinities, and undoes that edit in
 * declared types. Both directions read kMarkers, so they stay in step.
 */
#include "sqldb/sqlite/create_table.h"

#include <cstdint>
#include <string>

#include "sqldb/dialect/column_definitions.h"

namespace sqldb::sqlite {
namespace {

struct AffinityMarker {
  const char* oracle_type;
  const char* marker;
};

// Oracle types whose own names would give SQLite the wrong affinity.
constexpr AffinityMarker kMarkers[] = {
    {"DATE", "REAL"},
    {"TIMESTAMP", "REAL"},
    {"LONG", "TEXT"},
    {"RAW", "BLOB"},
};

const char* MarkerFor(const Node& type) {
  for (const AffinityMarker& m : kMarkers) {
    if (type.Is(m.oracle_type)) return m.marker;
  }
  return nullptr;
}

bool IsWidthType(const Node& type) {
  return type.Is("VARCHAR2") || type.Is("VARCHAR") || type.Is("CHAR") || type.Is("NVARCHAR2") ||
         type.Is("NCHAR");
}

// Rewrites one column definition columns[from, to) of a table.
void RewriteColumn(Nodes* columns, size_t from, size_t to, const std::string& /*table*/) {
  Nodes& c = *columns;
  // Table constraints, columns without a type and names followed directly by a group stay as they
  // are.
  if (to - from < 2 || StartsTableConstraint(c[from]) || c[from + 1].group) return;
  Node& type = c[from + 1];
  if (const char* marker = MarkerFor(type)) {
    // "born DATE NOT NULL" becomes "born DATE REAL NOT NULL". SQLite takes both words as the type
    // and finds REAL in it.
    c.insert(c.begin() + static_cast<long>(from) + 2, Node::Word(marker, true));
    return;
  }
  if (!IsWidthType(type) || from + 2 >= to || !c[from + 2].group) return;
  Node& size = c[from + 2];
  if (size.children.empty() || size.children[0].token.kind != TokenKind::kNumber) return;
  size.children.resize(1);  // "20 BYTE" and "20 CHAR" read as 20
}

}  // namespace

void RewriteCreateTable(Nodes* statement) { ForEachColumnDefinition(statement, RewriteColumn); }

std::string UnmarkDeclType(std::string_view decltype_text) {
  std::string upper = AsciiUpper(decltype_text);
  for (const AffinityMarker& m : kMarkers) {
    std::string prefix = std::string(m.oracle_type) + " " + m.marker;
    // "RAW BLOB(16)" comes back as "RAW(16)", with the type name in the case it was declared in.
    if (upper.compare(0, prefix.size(), prefix) == 0) {
      return std::string(decltype_text.substr(0, std::string_view(m.oracle_type).size())) +
             std::string(decltype_text.substr(prefix.size()));
    }
  }
  return std::string(decltype_text);
}

int64_t GbkLength(std::string_view utf8) {
  int64_t bytes = 0;
  for (unsigned char c : utf8) {
    // An ASCII letter and a three-byte character count 1 + 2 = 3; the continuation bytes, 0x80 to
    // 0xbf, add nothing.
    if (c < 0x80) {
      ++bytes;
    } else if ((c & 0xc0) != 0x80) {
      bytes += 2;  // the lead byte of a character outside ASCII
    }
  }
  return bytes;
}

}  // namespace sqldb::sqlite
