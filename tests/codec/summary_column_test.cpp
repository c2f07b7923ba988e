// Writing a summary text into row 1 of a record form: replace and append
// modes, the changed-value colour, and when nothing is written.
#include <string>

#include <gtest/gtest.h>

#include "module/codec/nvo_vomrak_xxlr.h"
#include "module/host/application.h"
#include "runtime/datawindow/datastore.h"
#include "tests/support/module_fixture.h"

namespace kestrova {
namespace {

constexpr const char* kForm = R"json({
  "name": "d_test_summary_form",
  "processing": "freeform",
  "columns": [
    {"name": "hzxx", "type": "char(200)"},
    {"name": "fsz", "type": "char(4000)"}
  ]
})json";

class SummaryColumnTest : public testing::ModuleTest {
 protected:
  SummaryColumnTest() : ModuleTest(/*demo=*/false) {}

  void SetUp() override {
    ModuleTest::SetUp();
    AddDefinition(kForm);
    form_.Create().SetDataObject("d_test_summary_form");
  }

  // A form with `rows` rows, all columns null.
  rt::DataStore& Form(int rows) {
    for (int i = 0; i < rows; ++i) form_->InsertRow(0);
    return *form_;
  }

  bool Set(const char* column, const rt::Value& text, const rt::Value& append) {
    return codec_.uf_setvalue(*form_, column, text, append);
  }

  rt::Value Column(const char* column, long row = 1) { return form_->GetItemString(row, column); }
  bool Coloured(const char* column) {
    return form_->Describe(std::string(column) + ".color") == std::to_string(host::gl_fontcolor3());
  }

  nvo_vomrak_xxlr codec_;
  rt::Owner<rt::DataStore> form_;
};

TEST_F(SummaryColumnTest, ReplaceWritesAndColoursOnlyANewText) {
  Form(1);
  EXPECT_FALSE(Set("hzxx", "", 0));  // null column, empty text: nothing to write
  EXPECT_TRUE(Column("hzxx").IsNull());
  EXPECT_FALSE(Coloured("hzxx"));

  EXPECT_TRUE(Set("HZXX", "（甲）\r\n", 0));  // the column name in any case
  EXPECT_EQ(Column("hzxx"), rt::Value("（甲）\r\n"));
  EXPECT_TRUE(Coloured("hzxx"));

  form_->ResetUpdate();
  EXPECT_FALSE(Set("hzxx", "（甲）\r\n", 0));  // the same text: untouched
  EXPECT_EQ(form_->GetItemStatus(1, 0), rt::ItemStatus::NotModified);

  EXPECT_TRUE(Set("hzxx", "", rt::Value::Null(rt::Type::Integer)));  // null flag: replace
  EXPECT_EQ(Column("hzxx"), rt::Value(""));
}

TEST_F(SummaryColumnTest, ReplaceWithANullTextWritesNothing) {
  Form(1);
  EXPECT_FALSE(Set("hzxx", rt::Value::Null(rt::Type::String), 0));
  EXPECT_FALSE(Set("hzxx", rt::Value::Null(rt::Type::String), 2));
  EXPECT_TRUE(Column("hzxx").IsNull());
}

TEST_F(SummaryColumnTest, AppendAlwaysWritesBehindTheOldText) {
  Form(1);
  EXPECT_TRUE(Set("fsz", "", 1));  // a null column becomes the empty text
  EXPECT_EQ(Column("fsz"), rt::Value(""));
  EXPECT_TRUE(Coloured("fsz"));
  EXPECT_TRUE(Set("fsz", "A", 0));
  EXPECT_TRUE(Set("fsz", "B", 1));
  EXPECT_TRUE(Set("fsz", "B", 1));
  EXPECT_EQ(Column("fsz"), rt::Value("ABB"));
}

TEST_F(SummaryColumnTest, OnlyRowOneIsTouchedAndAFormWithoutRowsIsLeftAlone) {
  EXPECT_FALSE(Set("hzxx", "X", 0));
  EXPECT_FALSE(Set("fsz", "X", 1));
  EXPECT_FALSE(Coloured("hzxx"));

  Form(3);
  EXPECT_TRUE(Set("hzxx", "X", 0));
  EXPECT_EQ(Column("hzxx", 1), rt::Value("X"));
  EXPECT_TRUE(Column("hzxx", 2).IsNull());
  EXPECT_TRUE(Column("hzxx", 3).IsNull());
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

class SummaryOnFormsTest : public testing::ModuleTest {
 protected:
  SummaryOnFormsTest() : ModuleTest(/*demo=*/false) {}
};

// A summary text is display only: it shows whole on every record form,
// whatever length the form's column had on paper.
TEST_F(SummaryOnFormsTest, LongSummariesShowWholeOnEveryRecordForm) {
  struct FormColumn {
    const char* form;
    const char* column;
  };
  const FormColumn cases[] = {{"d_hlzlpj_yjjjr", "pjz"},       {"d_hlzlpj_yjjjr", "zbhs"},
                              {"d_hlzlpj_yjjjr_zgcs", "zgcs"}, {"d_hlzlpj_bljc", "hzxx"},
                              {"d_hlzlpj_hlzljc", "pjz"},      {"d_hlqxsb", "fsz"}};
  std::string text;
  for (int i = 0; i < 40; ++i) text += "（内科_工号：0" + std::to_string(i) + "_甲）";
  nvo_vomrak_xxlr codec;
  for (const FormColumn& c : cases) {
    rt::DataStore form(c.form);
    ASSERT_EQ(form.InsertRow(0), 1) << c.form;
    EXPECT_TRUE(codec.uf_setvalue(form, c.column, rt::Value(text), rt::Value(0))) << c.form;
    EXPECT_EQ(form.GetItemString(1, c.column), rt::Value(text)) << c.form << "." << c.column;
  }
}

}  // namespace
}  // namespace kestrova
