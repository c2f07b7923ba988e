// A trigger that refuses every row of one kind of write to a table, in the
// words a test gives: the statements that make it, in the language of the
// database the tests run on (the embedded file's RAISE, or the server's
// PL/pgSQL function and row trigger).
#pragma once

#include <string>
#include <vector>

#include "tests/support/test_database.h"

namespace testsupport {

// `event` is INSERT, UPDATE or DELETE; `name` names the trigger (and, on
// the server, its function).
inline std::vector<std::string> RefusingTrigger(const std::string& name, const std::string& table,
                                                const std::string& event, const std::string& message) {
  if (!TestsOnServer()) {
    return {"CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table + " BEGIN SELECT RAISE(ABORT, '" +
            message + "'); END"};
  }
  return {"CREATE FUNCTION " + name + "_f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '" +
              message + "'; END $$",
          "CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table + " FOR EACH ROW EXECUTE FUNCTION " +
              name + "_f()"};
}

}  // namespace testsupport
