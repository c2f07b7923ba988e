// A report inserted by New carries the kind that the retrieval of a stored
// report of its form gives, so the pick lists keyed on it work at once.
#include <gtest/gtest.h>

#include "runtime/datawindow/datastore.h"
#include "tests/support/module_fixture.h"

namespace kestrova {
namespace {

class NewReportRowTest : public testing::ModuleTest {};

TEST_F(NewReportRowTest, TheKindColumnStartsWithItsConstant) {
  struct FormKind {
    const char* form;
    const char* kind;
  };
  for (const FormKind& c : {FormKind{"d_ddzcsb", "跌倒/坠床"}, FormKind{"d_hlsjsb", "护理事件"},
                            FormKind{"d_hltsjfsb", "护理投诉纠纷"}}) {
    rt::DataStore form(c.form);
    ASSERT_EQ(form.InsertRow(0), 1) << c.form;
    EXPECT_EQ(form.GetItemString(1, "fl"), rt::Value(c.kind)) << c.form;
  }
}

}  // namespace
}  // namespace kestrova
