// What the form and list tests share: the module on the demo database, a
// datastore bound to sqlca, and moments written as values and as SQL.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "runtime/datawindow/datastore.h"
#include "runtime/value.h"
#include "tests/support/module_fixture.h"

namespace kestrova::forms_test {

// A moment as a DataWindow argument.
inline rt::Value Moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return rt::Value(rt::DateTime{*rt::Date::FromYmd(year, month, day),
                                *rt::Time::FromHms(hour, minute, second)});
}

// The same moment as an SQL expression of the hospital database.
inline std::string SqlMoment(const std::string& text) {
  return "TO_DATE('" + text + "', 'yyyy-mm-dd hh24:mi:ss')";
}

// A level as the loader passes it: a decimal, or null for none.
inline rt::Value Level(const char* level) {
  if (level == nullptr) return rt::Value::Null(rt::Type::Decimal);
  return rt::Value(*rt::Decimal::Parse(level));
}

class FormsTest : public testing::ModuleTest {
 protected:
  // A datastore holding `object`, bound to sqlca.
  std::unique_ptr<rt::DataStore> Store(const std::string& object) {
    auto store = std::make_unique<rt::DataStore>(object);
    EXPECT_TRUE(store->HasDefinition()) << object;
    EXPECT_EQ(store->SetTransObject(app->sqlca()), 1);
    return store;
  }
};

}  // namespace kestrova::forms_test
