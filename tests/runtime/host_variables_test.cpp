/*
 * Checks which host variables InputHostVariables finds in SQL text, in order of occurrence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/host_variables.h"

namespace rt {
namespace {

struct Case {
  const char* sql;
  std::vector<std::string> inputs;
};

// Names come back in lower case and repeats are kept, so the list lines up with the positions in
// the statement. A question mark takes an entry too. Colons inside quotes or comments are ignored,
// and a doubled quote does not end its string. The INTO of an INSERT hides nothing: both values
// are listed.
TEST(InputHostVariables, ListsEveryOccurrenceOutsideTheIntoClause) {
  const Case cases[] = {
      {"SELECT a FROM t WHERE x = :Al_Jlxh", {"al_jlxh"}},
      {"select xm from t where a = :ii_khnd || :ii_khjd and b = :ii_khnd and id = :is_id",
       {"ii_khnd", "ii_khjd", "ii_khnd", "is_id"}},
      {"SELECT NVL ( COUNT ( *) , 0 ) INTO :li_num FROM m WHERE jlxh = :al_jlxh", {"al_jlxh"}},
      {"SELECT a.ksdm, b.ksmc INTO :ls_ksdm, :ls_ksmc FROM a, b WHERE a.jlxh = :il_jlxh",
       {"il_jlxh"}},
      {"select trim(a003) into :b0  from s where (a001=trim(:b1) and a002=trim(:b2))",
       {"b1", "b2"}},
      {"INSERT INTO t (a, b) VALUES (:a, :b)", {"a", "b"}},
      {"UPDATE t SET a = ? WHERE b = ?", {"", ""}},
      {"SELECT ':x', \"q:y\" FROM t -- :z\n WHERE a = :w /* :v */", {"w"}},
      {"SELECT 'it''s :x' FROM t WHERE a = :y", {"y"}},
      {"SELECT sysdate + ( 15 / ( 24 *60 ) ) FROM dual", {}},
      {"SELECT a INTO :x FROM t WHERE b = :y , :z", {"y", "z"}},
  };
  for (const Case& c : cases) EXPECT_EQ(InputHostVariables(c.sql), c.inputs) << c.sql;
}

}  // namespace
}  // namespace rt
