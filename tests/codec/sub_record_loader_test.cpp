// Loading the sub-record lists of a stored record into its form in the main
// window: which kinds each form loads, in which order, and what the form
// columns end with.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/codec/nvo_vomrak.h"
#include "module/host/application.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/runtime_error.h"
#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/support/module_fixture.h"

namespace kestrova {
namespace {

// The summary columns every test form carries, as external columns.
const char* const kSummaryColumns[] = {"hzxx", "fsz",  "fxz",  "tsz",   "yyfx", "zgcs", "ksrydx",
                                       "clrydx", "dgxx", "hzpg", "ycpg", "clycpg", "pjz",  "zbhs"};

// A stand-in for a record form: the loader needs only the form's name and
// its summary columns in row 1.
std::string TestForm(const std::string& name) {
  std::string json = R"({"name": ")" + name + R"(", "processing": "freeform", "columns": [)";
  for (const char* column : kSummaryColumns) {
    // The text ends with '[' just before the first column, so each later column gets its comma in
    // front and no comma trails.
    if (json.back() != '[') json += ",";
    // The longer delimiter is needed because the text itself holds )" after char(4000, which would
    // end a plain raw string there.
    json += R"({"name": ")" + std::string(column) + R"json(", "type": "char(4000)"})json";
  }
  return json + "]}";
}

// Each form a test shows must be named here, since SetUp defines no others. d_other_form stands
// for a form without kinds of its own and is expected to load just the common lists.
const char* const kForms[] = {"d_hlqxsb", "d_hljscwsb", "d_ywbgsb", "d_ddzcsb", "d_hlsjsb",
                              "d_hltsjfsb", "d_hlycsb", "d_other_form", "d_hlzlpj_yjjjr",
                              "d_hlzlpj_yjjjr_zgcs", "d_hlzlpj_bljc", "d_hlzlpj_hlzljc",
                              "d_hlzlpj_hlzljc_zgcs"};

// Holds an open main window for each test. A test first shows a form, then loads a record into it;
// the loader gets only the form's name and the record number and puts its results into the
// window's datastores and the columns of dw_1.
class SubRecordLoaderTest : public testing::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    for (const char* form : kForms) AddDefinition(TestForm(form));
    window_ = rt::Open("w_vomrak").As<w_vomrak>();
    ASSERT_TRUE(window_.IsValid());
  }

  // Puts the form `name` into dw_1 with one empty row, as after a retrieval.
  void ShowForm(const std::string& name) {
    ASSERT_EQ(window_->dw_1->SetDataObject(name), 1);
    window_->dw_1->InsertRow(0);
  }

  // Loads record `jlxh` and answers the sub-record lists retrieved, in
  // order, by their DataWindow objects.
  std::vector<std::string> Load(const rt::Value& form, const rt::Value& jlxh) {
    // The log is cleared and switched on only around the load, so statements from opening the
    // window or showing the form are not counted.
    sqldb::Database::ClearLog();
    sqldb::Database::EnableLog(true);
    nvo_vomrak loader;
    // An ASSERT cannot stand in a function that returns a value, hence EXPECT. The loader must
    // answer true even when it has nothing to load, as for record 0.
    EXPECT_TRUE(loader.uf_get_vomrakxx(form, jlxh));
    sqldb::Database::EnableLog(false);
    return RetrievedLists(sqldb::Database::Log());
  }

  // Maps logged statements back to the sub-record objects whose SELECT they are.
  static std::vector<std::string> RetrievedLists(const std::vector<std::string>& log) {
    // The order of this table does not matter, because the result follows the log. A list
    // retrieved twice appears twice, and a statement that matches no entry is dropped, so a new
    // kind of list must be added here to be noticed.
    static const char* const kLists[] = {
        "d_vomrak_hzxx", "d_vomrak_fsz", "d_vomrak_ksrydx", "d_vomrak_clrydx", "d_vomrak_fsz_bwry",
        "d_vomrak_fxz", "d_vomrak_fxz_bwry", "d_vomrak_tsz", "d_vomrak_yyfx", "d_vomrak_zgcs",
        "d_vomrak_dgxx", "d_vomrak_hzpg", "d_vomrak_ycpg", "d_vomrak_clycpg", "d_vomrak_pjz",
        "d_vomrak_zbhs"};
    std::vector<std::string> lists;
    for (const std::string& statement : log) {
      for (const char* list : kLists) {
        rt::DataStore probe(list);
        // Whole texts are compared, so this works only while the log holds a SELECT exactly as the
        // definition describes it, and while no two lists share the same SELECT.
        if (probe.Describe("DataWindow.Table.Select") == statement) lists.emplace_back(list);
      }
    }
    return lists;
  }

  rt::Value Column(const char* column) { return window_->dw_1->GetItemString(1, column); }
  // Describe answers text, so the colour number is turned into its decimal form before comparing.
  bool Coloured(const char* column) {
    return window_->dw_1->Describe(std::string(column) + ".color") ==
           std::to_string(host::gl_fontcolor3());
  }

  rt::Ref<w_vomrak> window_;
};

TEST_F(SubRecordLoaderTest, DefectReportLoadsItsNineListsInOrder) {
  ShowForm("d_hlqxsb");
  EXPECT_EQ(Load("d_hlqxsb", 1001),
            (std::vector<std::string>{"d_vomrak_hzxx", "d_vomrak_fsz", "d_vomrak_ksrydx",
                                      "d_vomrak_clrydx", "d_vomrak_fsz_bwry", "d_vomrak_fxz",
                                      "d_vomrak_fxz_bwry", "d_vomrak_yyfx", "d_vomrak_zgcs"}));
  for (auto* list : {&window_->ids_hz, &window_->ids_fsz, &window_->ids_ksrydx, &window_->ids_clrydx,
                     &window_->ids_fsz_bwry, &window_->ids_fxz, &window_->ids_fxz_bwry,
                     &window_->ids_yyfx, &window_->ids_zgcs}) {
    EXPECT_TRUE(list->IsValid());
  }
  // The complainants are not among this form's kinds, so their datastore must not have been
  // created.
  EXPECT_FALSE(window_->ids_tsz.IsValid());

  EXPECT_EQ(Column("hzxx"),
            rt::Value("（病案号：00012345_韩建国_男_出生日期：1948-03-12_入院诊断：冠状动脉粥样硬化性心脏病）\r\n"));
  EXPECT_EQ(Column("zgcs"), rt::Value("1. （组织全科学习查对制度并逐人考核）\r\n"
                                      "2. （夜班增加一名护士，高峰时段双人核对）\r\n"));
  // The outside persons follow the staff directly; the staff member whose
  // number left the staff table is still listed.
  const std::string fsz = Column("fsz").AsString();
  EXPECT_TRUE(fsz.ends_with("（实习护士_田小雨_女）\r\n")) << fsz;
  EXPECT_NE(fsz.find("工号：19999"), std::string::npos) << fsz;
  EXPECT_TRUE(Column("fxz").AsString().ends_with("（护理员_冯桂芝_女）\r\n"));
  EXPECT_TRUE(Coloured("hzxx"));
  EXPECT_TRUE(Coloured("fsz"));
}

TEST_F(SubRecordLoaderTest, ComplaintLoadsComplainantsInsteadOfDiscoverers) {
  // A datastore is put here before the load because this form does not load d_vomrak_fxz; the same
  // address afterwards shows that the loader left the member alone instead of clearing it.
  rt::DataStore& earlier = window_->ids_fxz.Create();
  ShowForm("d_hltsjfsb");
  EXPECT_EQ(Load("d_hltsjfsb", 1002),
            (std::vector<std::string>{"d_vomrak_hzxx", "d_vomrak_fsz", "d_vomrak_fsz_bwry",
                                      "d_vomrak_tsz", "d_vomrak_yyfx", "d_vomrak_zgcs"}));
  EXPECT_EQ(window_->ids_fxz.Get(), &earlier);  // kept what it held
  EXPECT_TRUE(window_->ids_tsz.IsValid());
}

struct FormKinds {
  const char* form;
  std::vector<std::string> lists;
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class SubRecordKindsTest : public SubRecordLoaderTest,
                           public ::testing::WithParamInterface<FormKinds> {};

// Record 1001 serves for every form, because the statements are compared and not the rows they
// return.
TEST_P(SubRecordKindsTest, FormLoadsItsKinds) {
  ShowForm(GetParam().form);
  EXPECT_EQ(Load(GetParam().form, 1001), GetParam().lists);
}

const std::vector<std::string> kCommonReportLists = {
    "d_vomrak_hzxx", "d_vomrak_fsz", "d_vomrak_fsz_bwry", "d_vomrak_fxz",
    "d_vomrak_fxz_bwry", "d_vomrak_yyfx", "d_vomrak_zgcs"};

// Fits forms whose own kinds come after the common ones: for d_ywbgsb, seven lists plus two give
// nine. The defect report has its own kinds between the common ones, so its list is written out in
// full.
std::vector<std::string> CommonPlus(std::vector<std::string> more) {
  std::vector<std::string> lists = kCommonReportLists;
  lists.insert(lists.end(), more.begin(), more.end());
  return lists;
}

// The d_hlzlpj forms take none of the common set as a whole: each starts with d_vomrak_pjz, and
// the _zgcs variants load the lists of their plain form followed by d_vomrak_zgcs.
INSTANTIATE_TEST_SUITE_P(
    Forms, SubRecordKindsTest,
    ::testing::Values(
        FormKinds{"d_hljscwsb", kCommonReportLists}, FormKinds{"d_ddzcsb", kCommonReportLists},
        FormKinds{"d_hlsjsb", kCommonReportLists}, FormKinds{"d_other_form", kCommonReportLists},
        FormKinds{"d_ywbgsb", CommonPlus({"d_vomrak_dgxx", "d_vomrak_hzpg"})},
        FormKinds{"d_hlycsb", CommonPlus({"d_vomrak_ycpg", "d_vomrak_clycpg"})},
        FormKinds{"d_hlzlpj_yjjjr", {"d_vomrak_pjz", "d_vomrak_zbhs"}},
        FormKinds{"d_hlzlpj_yjjjr_zgcs", {"d_vomrak_pjz", "d_vomrak_zbhs", "d_vomrak_zgcs"}},
        FormKinds{"d_hlzlpj_bljc", {"d_vomrak_pjz", "d_vomrak_hzxx"}},
        FormKinds{"d_hlzlpj_hlzljc", {"d_vomrak_pjz"}},
        FormKinds{"d_hlzlpj_hlzljc_zgcs", {"d_vomrak_pjz", "d_vomrak_zgcs"}}));

TEST_F(SubRecordLoaderTest, FormNamesAreComparedExactly) {
  // The upper-case name is no defect form: only the common report kinds.
  ShowForm("d_hlqxsb");
  // Only the loader's argument is in upper case; the form shown keeps its real name. The defect
  // report's nine lists shrink to seven, without d_vomrak_ksrydx and d_vomrak_clrydx.
  EXPECT_EQ(Load("D_HLQXSB", 1001), kCommonReportLists);
}

TEST_F(SubRecordLoaderTest, NothingLoadsWithoutARecordOrAForm) {
  ShowForm("d_hlqxsb");
  for (const rt::Value& jlxh : {rt::Value(0), rt::Value(-3), rt::Value::Null(rt::Type::Long)}) {
    EXPECT_TRUE(Load("d_hlqxsb", jlxh).empty()) << rt::DebugString(jlxh);
  }
  EXPECT_TRUE(Load(rt::Value::Null(rt::Type::String), 1001).empty());
  // Checked after all four loads on the same window, so a datastore or text left by one of them
  // would show here.
  EXPECT_FALSE(window_->ids_hz.IsValid());
  EXPECT_TRUE(Column("hzxx").IsNull());
  EXPECT_TRUE(Column("fsz").IsNull());
}

TEST_F(SubRecordLoaderTest, EmptyListsLeaveReplaceColumnsNullButAppendColumnsEmpty) {
  ShowForm("d_hlqxsb");
  Load("d_hlqxsb", 999999);  // no such record: every list is empty
  EXPECT_TRUE(Column("hzxx").IsNull());
  EXPECT_FALSE(Coloured("hzxx"));
  // The inserted row starts with null in this column, so the empty string shows that the loader
  // wrote it even without any rows, and coloured it as well.
  EXPECT_EQ(Column("fsz"), rt::Value(""));
  EXPECT_EQ(Column("fxz"), rt::Value(""));
  EXPECT_TRUE(Coloured("fsz"));
}

TEST_F(SubRecordLoaderTest, ASecondLoadReplacesTheDatastoresAndKeepsTheTexts) {
  ShowForm("d_hlqxsb");
  Load("d_hlqxsb", 1001);
  // This reference must be taken before the second load: it does not keep the datastore alive, and
  // turns invalid once the loader replaces it.
  rt::Ref<rt::DataStore> first = window_->ids_hz.ref();
  const rt::Value hzxx = Column("hzxx");
  const rt::Value fsz = Column("fsz");
  Load("d_hlqxsb", 1001);
  EXPECT_FALSE(first.IsValid());
  EXPECT_TRUE(window_->ids_hz.IsValid());
  EXPECT_EQ(Column("hzxx"), hzxx);
  // fsz is built from two lists, one appended to the other. Had the second load appended to the
  // text of the first, every person would be listed twice.
  EXPECT_EQ(Column("fsz"), fsz);
}

TEST_F(SubRecordLoaderTest, AClosedMainWindowIsANullObjectError) {
  rt::CloseWithoutQuery(*window_);
  nvo_vomrak loader;
  // Caught by hand because the kind of the error is checked too, not just its type.
  try {
    loader.uf_get_vomrakxx("d_hlqxsb", 1001);
    FAIL() << "expected a run-time error";
  } catch (const rt::RuntimeError& error) {
    EXPECT_EQ(error.kind(), rt::ErrorKind::NullObjectReference);
  }
}

}  // namespace
}  // namespace kestrova
