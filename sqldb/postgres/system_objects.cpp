#include "sqldb/postgres/system_objects.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "sqldb/postgres/function_calls.h"

namespace sqldb::postgres {
namespace {

// The objects of this layer itself. sqldb_fits counts the bytes of a text
// in GBK as the embedded file does (one per ASCII character, two per other
// character), so that no character the code page lacks makes it fail.
constexpr std::string_view kOwnObjects = R"sql(
CREATE OR REPLACE VIEW dual AS SELECT 'X'::varchar(1) AS dummy;
CREATE OR REPLACE FUNCTION sqldb_fits(value text, width integer, column_name text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  actual integer := char_length(value) + char_length(regexp_replace(value, '[\x01-\x7f]', '', 'g'));
BEGIN
  IF value IS NULL OR actual <= width THEN
    RETURN true;
  END IF;
  RAISE EXCEPTION USING ERRCODE = '22001', MESSAGE = format(
    'ORA-12899: value too large for column "%s" (actual: %s, maximum: %s)',
    replace(column_name, '.', '"."'), actual, width);
END $$;
CREATE OR REPLACE FUNCTION sqldb_add_days(moment timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('second', moment + days * interval '1 day' + interval '0.5 second') $$;
CREATE OR REPLACE FUNCTION sqldb_subtract_days(moment timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('second', moment - days * interval '1 day' + interval '0.5 second') $$;
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = '+' AND oprleft = 'timestamp'::regtype
                 AND oprright = 'numeric'::regtype) THEN
    CREATE OPERATOR + (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = sqldb_add_days);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = '-' AND oprleft = 'timestamp'::regtype
                 AND oprright = 'numeric'::regtype) THEN
    CREATE OPERATOR - (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = sqldb_subtract_days);
  END IF;
END $$
)sql";

// The length of the dollar quote's tag ("$$", "$body$") that starts at i,
// 0 when none starts there.
size_t DollarTag(std::string_view text, size_t i) {
  if (text[i] != '$') return 0;
  size_t j = i + 1;
  while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
  return j < text.size() && text[j] == '$' ? j + 1 - i : 0;
}

// The statements of a script of the server's SQL, separated by ";" outside
// literals, quoted names, comments and dollar-quoted bodies of functions.
std::vector<std::string> SplitServerScript(std::string_view script) {
  std::vector<std::string> statements;
  size_t start = 0;
  auto flush = [&](size_t end) {
    std::string_view piece = script.substr(start, end - start);
    size_t first = piece.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos) statements.emplace_back(piece.substr(first));
    start = end + 1;
  };
  for (size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c == '\'' || c == '"') {
      size_t close = script.find(c, i + 1);
      i = close == std::string_view::npos ? script.size() : close;
    } else if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
      size_t end = script.find('\n', i);
      i = end == std::string_view::npos ? script.size() : end;
    } else if (size_t tag = DollarTag(script, i)) {
      size_t close = script.find(script.substr(i, tag), i + tag);
      i = close == std::string_view::npos ? script.size() : close + tag - 1;
    } else if (c == ';') {
      flush(i);
    }
  }
  if (start < script.size()) flush(script.size());
  return statements;
}

// FNV-1a, enough to tell one version of the statements from another.
uint64_t Hash(std::string_view text, uint64_t hash) {
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

}  // namespace

std::vector<std::string> SystemObjectStatements() {
  std::vector<std::string> statements = SplitServerScript(kOwnObjects);
  for (std::string& s : SplitServerScript(OracleFunctionsSql())) statements.push_back(std::move(s));
  return statements;
}

std::string SystemObjectsVersion() {
  uint64_t hash = Hash(OracleFunctionsSql(), Hash(kOwnObjects, 14695981039346656037ull));
  char text[40];
  std::snprintf(text, sizeof text, "sqldb objects %016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace sqldb::postgres
