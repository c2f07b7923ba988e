// Printing a DataWindow: the pages of a list and of a form written as PDF
// files into the print folder, page() and pageCount() on every page, the
// printer set-up, and the prints that cannot be made.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "print_fixture.h"
#include "runtime/print/print_setup.h"
#include "runtime/runtime_error.h"

namespace {

using print_test::PdfPageCount;
using print_test::PdfPageText;
using print_test::Unspaced;

// Sixty patients, one line each. In the host's layout units an A4 page
// leaves 4298 units for the bands: header 120 and footer 64 leave 4114, so
// 20 rows of 200 fill a page and 60 rows take three, the summary (100)
// fitting after the last.
constexpr const char* kPatientTable =
    "CREATE TABLE print_patient (xh NUMBER(10), xm VARCHAR2(40), fs NUMBER(5,1), rq DATE)";

// The last page has little to spare: 20 rows and the summary take 4000 + 100 = 4100 of the 4114
// units. Raising a band by more than 14 units moves the summary to a fourth page, and the page
// numbers in the tests below then no longer hold.
constexpr const char* kPatientList = R"json({
  "name": "d_print_list",
  "processing": "tabular",
  "select": "SELECT xh, xm, fs, rq FROM print_patient ORDER BY xh",
  "bands": {"header": {"height": 120}, "detail": {"height": 200},
            "summary": {"height": 100}, "footer": {"height": 64}},
  "columns": [
    {"name": "xh", "dbname": "xh", "type": "long", "x": 10, "y": 10, "width": 300, "height": 80},
    {"name": "xm", "dbname": "xm", "type": "char(40)", "x": 320, "y": 10, "width": 600, "height": 80},
    {"name": "fs", "dbname": "fs", "type": "number", "format": "0.0",
     "x": 930, "y": 10, "width": 300, "height": 80},
    {"name": "rq", "dbname": "rq", "type": "datetime", "format": "yyyy年mm月dd日",
     "x": 1240, "y": 10, "width": 800, "height": 80}
  ],
  "texts": [
    {"name": "st_title", "text": "护理质量检查记录", "band": "header",
     "x": 10, "y": 10, "width": 2000, "height": 100, "font": {"height": -12, "weight": 700}},
    {"name": "xm_t", "text": "姓名", "band": "header", "x": 2100, "y": 10, "width": 400, "height": 100}
  ],
  "computes": [
    {"name": "compute_1", "band": "footer", "expression": "'共 ' + pageCount() + ' 页'",
     "format": "[GENERAL]", "x": 10, "y": 0, "width": 800, "height": 64},
    {"name": "compute_2", "band": "footer", "expression": "page() + '/' + pageCount()",
     "x": 1000, "y": 0, "width": 800, "height": 64},
    {"name": "compute_3", "band": "summary", "expression": "'合计 ' + count(xh for all) + ' 人'",
     "x": 10, "y": 10, "width": 1000, "height": 80}
  ],
  "lines": [
    {"name": "l_1", "band": "header", "x1": 0, "y1": 116, "x2": 3000, "y2": 116}
  ]
})json";

// A record form: one row of fields at their places, with Chinese texts, a
// code table and a date-time format.
constexpr const char* kDefectForm = R"json({
  "name": "d_print_form",
  "processing": "freeform",
  "bands": {"header": {"height": 252}, "detail": {"height": 800}, "footer": {"height": 64}},
  "columns": [
    {"name": "ksmc", "type": "char(30)", "x": 405, "y": 16, "width": 711, "height": 72, "border": 5},
    {"name": "fssj", "type": "datetime", "format": "yyyy-mm-dd    hh:mm",
     "x": 1524, "y": 16, "width": 900, "height": 72},
    {"name": "qxfl", "type": "char(2)", "values": [{"display": "给药错误", "data": "01"},
                                                 {"display": "跌倒", "data": "02"}],
     "x": 405, "y": 100, "width": 711, "height": 72},
    {"name": "fsjg", "type": "char(200)", "edit": {"multiline": true},
     "x": 405, "y": 200, "width": 2950, "height": 300},
    {"name": "jlxh", "type": "long"}
  ],
  "texts": [
    {"name": "st_title", "text": "护理缺陷上报", "band": "header", "x": 9, "y": 124,
     "width": 3346, "height": 108, "alignment": 2, "font": {"face": "楷体_GB2312", "height": -18, "weight": 700}},
    {"name": "ksmc_t", "text": "科室名称", "x": 9, "y": 16, "width": 384, "height": 72, "alignment": 2},
    {"name": "fsjg_t", "text": "经过\r\n说明", "x": 9, "y": 200, "width": 384, "height": 300},
    {"name": "t_hidden", "text": "不应打印", "visible": 0, "x": 9, "y": 600, "width": 384, "height": 72}
  ],
  "buttons": [
    {"name": "cb_ksmc", "text": "按钮文字", "x": 9, "y": 700, "width": 384, "height": 72}
  ],
  "computes": [
    {"name": "compute_1", "band": "footer", "expression": "'共 ' + pageCount() + ' 页'",
     "format": "[GENERAL]", "x": 2446, "y": 4, "width": 909, "height": 56, "alignment": 1}
  ]
})json";

// Builds the two datastores to print, a list that runs over three pages and a form that fits on
// one. Both are bound to the fixture's sqlca and print into its temporary folder.
class DataWindowPrintTest : public print_test::PrintTest {
 protected:
  // The list with its sixty patients retrieved from the database.
  std::unique_ptr<rt::DataStore> PatientList() {
    // The table is created in the test's own database, so a test can call this once; a second call
    // would fail on the existing table.
    Exec(kPatientTable);
    for (int n = 1; n <= 60; ++n) {
      char number[8];
      // Two digits for each number give the names one length, so that a search for one patient
      // cannot match the beginning of another's name.
      std::snprintf(number, sizeof number, "%02d", n);
      // The score ends in .5 and follows the last digit of n: patient 1 has 81.5 and patient 10
      // has 80.5.
      Exec("INSERT INTO print_patient VALUES (" + std::to_string(n) + ", '病人" + number + "', " +
           std::to_string(80 + n % 10) + ".5, TO_DATE('2024-03-05', 'yyyy-mm-dd'))");
    }
    std::unique_ptr<rt::DataStore> list = Store(kPatientList);
    // The select orders by xh, so row n is patient n. The page tests rely on this when they look
    // for patients 20, 21 and 41 at the page breaks.
    EXPECT_EQ(list->Retrieve(), 60);
    return list;
  }

  // The form with one row filled in by hand; its definition has no select, so no table is needed.
  // jlxh stays unset.
  std::unique_ptr<rt::DataStore> DefectForm() {
    std::unique_ptr<rt::DataStore> form = Store(kDefectForm);
    EXPECT_EQ(form->InsertRow(0), 1);
    form->SetItem(1, "ksmc", rt::Value("内科一病区"));
    // Both factories return something to dereference, which is sound here because the date and the
    // time are valid constants.
    form->SetItem(
        1, "fssj",
        rt::Value(rt::DateTime{*rt::Date::FromYmd(2024, 3, 5), *rt::Time::FromHms(14, 30, 0)}));
    // The stored code, not the text: the code table of qxfl displays 02 as 跌倒.
    form->SetItem(1, "qxfl", rt::Value("02"));
    form->SetItem(1, "fsjg", rt::Value("患者夜间如厕时跌倒，右膝擦伤。"));
    return form;
  }
};

TEST_F(DataWindowPrintTest, AListFlowsOverPagesAndEveryFooterCountsThem) {
  std::unique_ptr<rt::DataStore> list = PatientList();
  ASSERT_EQ(list->Print(), 1);
  // A copy of the path, which the checks below use to read the file back through the PDF tools.
  const std::string file = list->PrintedFile();
  EXPECT_EQ(std::filesystem::path(file).parent_path(), PrintFolder());
  EXPECT_EQ(std::filesystem::path(file).extension(), ".pdf");
  EXPECT_EQ(list->PageCount(), 3);
  // The count is checked twice, as the datastore reports it and as pdfinfo finds it in the file. A
  // wrong count in the file ends the test, since the loop asks for pages 1 to 3.
  ASSERT_EQ(PdfPageCount(file), 3);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    std::string text = PdfPageText(file, page);
    // PdfPageText drops the blanks, so the footer drawn as "共 3 页" is looked for as "共3页".
    EXPECT_NE(text.find("共3页"), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(page) + "/3"), std::string::npos) << text;
    EXPECT_NE(text.find("护理质量检查记录"), std::string::npos) << "the header on every page";
    EXPECT_EQ(text.find("合计"), page == 3 ? text.find("合计60人") : std::string::npos)
        << "the summary after the last row only";
  }
  std::string first = PdfPageText(file, 1);
  EXPECT_NE(first.find("病人01"), std::string::npos);
  // Twenty rows fill a page, so patient 20 closes the first page and 21 must be absent from it.
  // The third page accordingly begins with patient 41.
  EXPECT_NE(first.find("病人20"), std::string::npos);
  EXPECT_EQ(first.find("病人21"), std::string::npos);
  EXPECT_NE(first.find("81.5"), std::string::npos) << "the display format of a number";
  EXPECT_NE(first.find("2024年03月05日"), std::string::npos) << "the display format of a date";
  std::string last = PdfPageText(file, 3);
  EXPECT_NE(last.find("病人41"), std::string::npos);
  EXPECT_NE(last.find("病人60"), std::string::npos);
}

TEST_F(DataWindowPrintTest, PageAndPageCountAnswerThePrintedPagesAfterwards) {
  std::unique_ptr<rt::DataStore> list = PatientList();
  // Without a print the plan is a single page, and pageCount() inside a computed field answers
  // from it.
  EXPECT_EQ(list->GetItemString(1, "compute_1").AsString(), "共 1 页") << "before any print";
  ASSERT_EQ(list->Print(), 1);
  EXPECT_EQ(list->Evaluate("pagecount()", 1)->AsInt(), 3);
  // Row 45 comes after the 40 rows of the first two pages, so it is on page 3.
  EXPECT_EQ(list->Evaluate("page()", 45)->AsInt(), 3);
  EXPECT_EQ(list->GetItemString(1, "compute_1").AsString(), "共 3 页");
  // Rows 20 and 21 lie on either side of the first page break. They differ because the page being
  // drawn no longer applies once the print is over; otherwise each row would answer that one page.
  EXPECT_EQ(list->GetItemString(20, "compute_2").AsString(), "1/3");
  EXPECT_EQ(list->GetItemString(21, "compute_2").AsString(), "2/3");
  EXPECT_EQ(list->GetItemString(60, "compute_2").AsString(), "3/3");
}

TEST_F(DataWindowPrintTest, AChineseFormPrintsItsTextsFieldsAndCodeTableDisplay) {
  std::unique_ptr<rt::DataStore> form = DefectForm();
  ASSERT_EQ(form->Print(), 1);
  ASSERT_EQ(PdfPageCount(form->PrintedFile()), 1);
  std::string text = PdfPageText(form->PrintedFile(), 1);
  // The long remark is looked for by its beginning and the two-line label by its halves, so the
  // places where lines break do not matter.
  for (const char* shown : {"护理缺陷上报", "科室名称", "内科一病区", "2024-03-05    14:30", "跌倒",
                            "患者夜间如厕时跌倒", "经过", "说明", "共 1 页"}) {
    // The expected text loses its blanks as the page's text did: the four between date and time
    // would otherwise never match.
    EXPECT_NE(text.find(Unspaced(shown)), std::string::npos) << shown << "\n" << text;
  }
  // t_hidden has visible set to 0 in the definition.
  EXPECT_EQ(text.find("不应打印"), std::string::npos) << "a hidden text";
  EXPECT_EQ(text.find("按钮文字"), std::string::npos) << "a button";
}

TEST_F(DataWindowPrintTest, EachPrintWritesAFileOfItsOwn) {
  std::unique_ptr<rt::DataStore> form = DefectForm();
  ASSERT_EQ(form->Print(), 1);
  // The path has to be copied before the second print, after which PrintedFile() names the new
  // file.
  const std::string first = form->PrintedFile();
  ASSERT_EQ(form->Print(), 1);
  EXPECT_NE(form->PrintedFile(), first);
  EXPECT_TRUE(std::filesystem::exists(first));
  // Counting the folder's files also shows that a print leaves nothing there besides its PDF.
  EXPECT_EQ(PrintedFiles().size(), 2u);
}

TEST_F(DataWindowPrintTest, WhatCannotBePrintedWritesNothing) {
  rt::DataStore without_definition;
  // Both refusals, for a missing definition and for a missing row, come back as -1 alone. They
  // differ from a failed write, which also shows a message box.
  EXPECT_EQ(without_definition.Print(), -1);
  std::unique_ptr<rt::DataStore> empty = Store(kDefectForm);
  EXPECT_EQ(empty->Print(), -1) << "no row";
  // PrintedFiles() also returns an empty list when the folder does not exist, so this holds
  // whether or not the folder was made.
  EXPECT_TRUE(PrintedFiles().empty());
  EXPECT_TRUE(frontend.message_boxes().empty()) << "nothing to tell the person";
}

TEST_F(DataWindowPrintTest, AFolderThatCannotBeMadeIsReportedAndKeepsTheLastPages) {
  std::unique_ptr<rt::DataStore> list = PatientList();
  // A regular file stands where the print folder's parent would have to be, so the folder cannot
  // be created under it.
  const std::string blocker = (root() / "a-file").string();
  std::FILE* file = std::fopen(blocker.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  // Set after the fixture has named its own folder, and undone by TearDown, which brings back the
  // default.
  rt::SetPrintFolder(blocker + "/prints");
  EXPECT_EQ(list->Print(), -1);
  EXPECT_EQ(list->PrintedFile(), "");
  // The list would take three pages; 1 is the answer from before the print.
  EXPECT_EQ(list->PageCount(), 1) << "the pages of a print that was not written do not count";
  // Has to hold before the lines below index the first message box.
  ASSERT_EQ(frontend.message_boxes().size(), 1u);
  EXPECT_EQ(frontend.message_boxes()[0].request.title, "打印");
  // rfind from position 0 tests for a prefix, which leaves the reason after the colon open.
  EXPECT_EQ(frontend.message_boxes()[0].request.text.rfind("打印不成功：", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(blocker + "/prints"));
}

TEST_F(DataWindowPrintTest, AComputedFieldThatFailsStopsThePrintWithItsError) {
  std::string json = kDefectForm;
  const std::string footer = "'共 ' + pageCount() + ' 页'";
  // The footer text must match kDefectForm to the letter: if find misses it, replace throws and
  // the test fails before it prints.
  json.replace(json.find(footer), footer.size(), "jlxh / 0");
  std::unique_ptr<rt::DataStore> form = Store(json);
  form->InsertRow(0);
  // jlxh has no field on the form, so its value reaches the print through the footer expression
  // alone, as 7 / 0.
  form->SetItem(1, "jlxh", rt::Value(int32_t{7}));
  // An error in an expression leaves Print() as an exception, unlike a folder that cannot be made,
  // which returns -1. No partly written file may remain.
  EXPECT_THROW(form->Print(), rt::RuntimeError);
  EXPECT_TRUE(PrintedFiles().empty());
  EXPECT_EQ(form->PageCount(), 1);
}

TEST_F(DataWindowPrintTest, PrintSetupAsksThePersonAboutThePrintFolder) {
  // The answers are queued and used in order: the first call is accepted and returns 1, the second
  // is declined and returns -1.
  frontend.AnswerPrintSetup(true);
  frontend.AnswerPrintSetup(false);
  EXPECT_EQ(rt::PrintSetup(), 1);
  EXPECT_EQ(rt::PrintSetup(), -1);
  // A declined request is recorded as well, hence two.
  ASSERT_EQ(frontend.print_setups().size(), 2u);
  EXPECT_EQ(frontend.print_setups()[0].request.folder, PrintFolder());
}

// Needs no fixture, since it neither prints nor opens a database. The folder is a setting shared
// by the whole process, so ending on the empty name also leaves the default in place for tests
// that run later.
TEST(PrintFolderTest, TheHostNamesTheFolderAndEmptyBringsBackTheDefault) {
  rt::SetPrintFolder("/srv/prints");
  EXPECT_EQ(rt::PrintFolder(), "/srv/prints");
  rt::SetPrintFolder("");
  EXPECT_EQ(rt::PrintFolder(),
            (std::filesystem::temp_directory_path() / "kestrova-print").string());
}

}  // namespace
