// The spreadsheet export: the grid as shown written to the .xlsx file the
// person chose, and the exports that are cancelled or cannot be made.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "module/host/sheet_date_format.h"
#include "module/host/uf_save_dw_as_excel.h"
#include "runtime/builtins.h"
#include "print_fixture.h"
#include "xlsx_sheet.h"

namespace {

using print_test::ReadSheet;
using print_test::SheetRows;

// Exports data stores to a real .xlsx file and reads the file back to compare its cells, number
// formats and names. Each test builds a store from a JSON definition, fills it from the database
// or by hand, queues the person's answer to the save dialog and calls uf_save_dw_as_excel. The
// result is 1 for a written file, 0 for a cancelled choice and -1 for a refusal or failure, the
// last with a message box. The date format conversion is also tested on its own, without a store.
constexpr const char* kInspectionTable =
    "CREATE TABLE export_patient (xh NUMBER(10), xm VARCHAR2(40), xb VARCHAR2(1), "
    "fs NUMBER(5,1), rq DATE, bz VARCHAR2(100), jlxh NUMBER(10))";

// Columns are defined in another order than they are shown; one is hidden
// and one has no field.
constexpr const char* kInspectionList = R"json({
  "name": "d_export_list",
  "processing": "grid",
  "select": "SELECT xh, fs, xm, xb, rq, bz, jlxh FROM export_patient ORDER BY xh",
  "bands": {"header": {"height": 100}, "detail": {"height": 80}},
  "columns": [
    {"name": "xh", "dbname": "xh", "type": "long", "x": 10, "y": 4, "width": 200, "height": 72},
    {"name": "fs", "dbname": "fs", "type": "number", "format": "0.0分",
     "x": 900, "y": 4, "width": 200, "height": 72},
    {"name": "xm", "dbname": "xm", "type": "char(40)", "x": 220, "y": 4, "width": 300, "height": 72},
    {"name": "xb", "dbname": "xb", "type": "char(1)",
     "values": [{"display": "男", "data": "1"}, {"display": "女", "data": "2"}],
     "x": 600, "y": 4, "width": 200, "height": 72},
    {"name": "rq", "dbname": "rq", "type": "datetime", "format": "yyyy-mm-dd",
     "x": 1200, "y": 4, "width": 300, "height": 72},
    {"name": "bz", "dbname": "bz", "type": "char(100)", "visible": 0,
     "x": 1600, "y": 4, "width": 300, "height": 72},
    {"name": "jlxh", "dbname": "jlxh", "type": "long"}
  ],
  "texts": [
    {"name": "xh_t", "text": "序号", "band": "header"},
    {"name": "xm_t", "text": "姓名", "band": "header"},
    {"name": "xb_t", "text": "性别", "band": "header"},
    {"name": "fs_t", "text": "得分", "band": "header"},
    {"name": "rq_t", "text": "检查\r\n日期", "band": "header"}
  ]
})json";

// A form whose fields stand on two lines, the first two a little apart in
// height.
constexpr const char* kTwoLineForm = R"json({
  "name": "d_export_form",
  "processing": "freeform",
  "bands": {"detail": {"height": 400}},
  "columns": [
    {"name": "c", "type": "char(10)", "x": 10, "y": 100, "width": 300, "height": 72},
    {"name": "b", "type": "char(10)", "x": 1000, "y": 16, "width": 300, "height": 72},
    {"name": "a", "type": "char(10)", "x": 10, "y": 20, "width": 300, "height": 72}
  ]
})json";

// Supplies the filled list, the target path and the cell texts for comparison; root() and the
// frontend that takes the queued answers come from the base fixture.
class ExportTest : public print_test::PrintTest {
 protected:
  // Creates the table as well, so it can be called once per test. The caller owns the store, which
  // holds three rows.
  std::unique_ptr<rt::DataStore> InspectionList() {
    Exec(kInspectionTable);
    // bz is filled here although its column is hidden, so an export that ignored visibility would
    // show an extra text.
    Exec(
        "INSERT INTO export_patient VALUES (1, '张三', '1', 85.5, "
        "TO_DATE('2024-03-05', 'yyyy-mm-dd'), '备注', 7)");
    Exec(
        "INSERT INTO export_patient VALUES (2, '李四', '2', 90, "
        "TO_DATE('2024-03-06', 'yyyy-mm-dd'), NULL, 8)");
    // Leaves xb, fs and rq null, for the empty cells at a row's end.
    Exec("INSERT INTO export_patient (xh, xm) VALUES (3, '王五')");
    std::unique_ptr<rt::DataStore> list = Store(kInspectionList);
    EXPECT_EQ(list->Retrieve(), 3);
    return list;
  }

  std::string Workbook() const { return (root() / "导出.xlsx").string(); }

  // Texts of a sheet row's cells.
  static std::vector<std::string> Texts(const std::vector<print_test::SheetCell>& row) {
    std::vector<std::string> texts;
    for (const print_test::SheetCell& cell : row) texts.push_back(cell.text);
    return texts;
  }
};

TEST_F(ExportTest, WritesTheShownColumnsAndEveryRowAsShown) {
  std::unique_ptr<rt::DataStore> list = InspectionList();
  // Changes the store but not the database: the export has to take its rows from the store, not
  // retrieve them anew.
  ASSERT_EQ(list->SetItem(2, "xm", rt::Value("李四（改）")), 1) << "an unsaved edit";
  // The dialog takes its answer from a queue, so the path must be there before the export runs.
  frontend.AnswerSaveFile(Workbook());
  ASSERT_EQ(host::uf_save_dw_as_excel(*list), 1);
  ASSERT_EQ(frontend.save_files().size(), 1u);
  // rfind from position 0 tests for a prefix. It stops at the century, so the test does not depend
  // on the day it runs.
  EXPECT_EQ(frontend.save_files()[0].request.file_name.rfind("d_export_list_20", 0), 0u)
      << "a grid without a title: its object's name and the day";
  EXPECT_EQ(frontend.save_files()[0].request.extension, "xlsx");
  EXPECT_TRUE(frontend.message_boxes().empty());

  SheetRows rows = ReadSheet(Workbook());
  // One heading row and three data rows.
  ASSERT_EQ(rows.size(), 4u);
  // Order follows x (10, 220, 600, 900, 1200), not the definition, where fs comes second. bz is
  // hidden and jlxh has no position, so neither appears; the heading's \r\n becomes a single \n.
  EXPECT_EQ(Texts(rows[0]),
            (std::vector<std::string>{"序号", "姓名", "性别", "得分", "检查\n日期"}));
  // A date is the spreadsheet's day number: 45356 is 2024-03-05.
  EXPECT_EQ(Texts(rows[1]), (std::vector<std::string>{"1", "张三", "男", "85.5", "45356"}));
  EXPECT_EQ(Texts(rows[2]),
            (std::vector<std::string>{"2", "李四（改）", "女", "90", "45357"}));
  // Only two cells are read back: trailing nulls add none, not even empty texts.
  EXPECT_EQ(Texts(rows[3]), (std::vector<std::string>{"3", "王五"})) << "nulls: empty cells";
  EXPECT_TRUE(rows[1][0].number);
  // The column's format would show 85.5分; the cell holds the bare 85.5, which a spreadsheet can
  // sum.
  EXPECT_TRUE(rows[1][3].number) << "a number is written as a number, not as its display text";
  // xb stores 1 and shows 男; the export writes the shown text, so this cell is no number although
  // its data looks like one.
  EXPECT_FALSE(rows[1][2].number) << "a code table's display";
  EXPECT_TRUE(rows[1][4].number) << "a date is written as a date";
  EXPECT_EQ(rows[1][4].format, "yyyy-mm-dd");
  // The sheet inside the workbook is named after the store's object too.
  EXPECT_NE(print_test::XlsxPart(Workbook(), "xl/workbook.xml").find("name=\"d_export_list\""),
            std::string::npos);
}

// A list as the report lists are made: a title, a moment in a format of
// its own, a column without a heading of its name and the printed mark, a
// computed field under a heading that stands at its x.
constexpr const char* kTitledList = R"json({
  "name": "d_export_titled",
  "processing": "grid",
  "bands": {"header": {"height": 532}, "detail": {"height": 116}},
  "columns": [
    {"name": "fssj", "type": "datetime", "format": "yyyy年mm月dd日 hh:mm",
     "x": 9, "y": 0, "width": 420, "height": 112},
    {"name": "clrq", "type": "date", "x": 438, "y": 0, "width": 300, "height": 112},
    {"name": "dycs", "type": "number", "x": 747, "y": 0, "width": 220, "height": 112}
  ],
  "texts": [
    {"name": "st_title", "text": " 跌倒/坠床上报查询 ", "band": "foreground",
     "x": 9, "y": 112, "width": 3346, "height": 108},
    {"name": "fssj_t", "text": "发生时间", "band": "header", "x": 9, "y": 416, "width": 420, "height": 112},
    {"name": "clrq_t", "text": "处理日期", "band": "header", "x": 438, "y": 416, "width": 300, "height": 112},
    {"name": "dycs_t", "text": "打印次数", "band": "header", "x": 747, "y": 416, "width": 220, "height": 112},
    {"name": "dy_mark", "text": "打印", "band": "header", "x": 976, "y": 416, "width": 200, "height": 112}
  ],
  "computes": [
    {"name": "compute_dy", "expression": "if(dycs > 0,'已打印','')", "band": "detail",
     "x": 976, "y": 0, "width": 200, "height": 112},
    {"name": "compute_2", "band": "foreground", "expression": "'合计记录数：' + rowcount()",
     "x": 9, "y": 356, "width": 3346, "height": 56}
  ]
})json";

// Checks the proposed name, the headings found by position, the day numbers and a column's width
// on one list filled by hand.
TEST_F(ExportTest, AListIsProposedByItsCaptionAndDayAndWritesItsMarksAndDates) {
  std::unique_ptr<rt::DataStore> list = Store(kTitledList);
  ASSERT_EQ(list->InsertRow(0), 1);
  list->SetItem(1, "fssj",
                rt::Value(rt::DateTime{*rt::Date::FromYmd(2026, 3, 8), *rt::Time::FromHms(2, 30, 0)}));
  list->SetItem(1, "clrq", rt::Value(*rt::Date::FromYmd(2026, 3, 12)));
  // 2 makes compute_dy give 已打印; the 0 in the second row makes it give an empty text.
  list->SetItem(1, "dycs", rt::Value(2));
  ASSERT_EQ(list->InsertRow(0), 2);
  list->SetItem(2, "dycs", rt::Value(0));
  frontend.AnswerSaveFile(Workbook());
  // The day is read before and after the export and either is accepted, so a run across midnight
  // does not fail.
  const std::string before = rt::String(rt::Today(), rt::Value("yyyy-mm-dd")).AsString();
  ASSERT_EQ(host::uf_save_dw_as_excel(*list), 1);
  const std::string after = rt::String(rt::Today(), rt::Value("yyyy-mm-dd")).AsString();
  ASSERT_EQ(frontend.save_files().size(), 1u);
  const std::string proposed = frontend.save_files()[0].request.file_name;
  // The title loses its outer spaces, and its slash, which would split a file name, becomes an
  // underscore.
  EXPECT_TRUE(proposed == "跌倒_坠床上报查询_" + before + ".xlsx" ||
              proposed == "跌倒_坠床上报查询_" + after + ".xlsx")
      << proposed;

  SheetRows rows = ReadSheet(Workbook());
  // A heading row and two data rows; the record count of compute_2, in the foreground band, adds
  // no row.
  ASSERT_EQ(rows.size(), 3u);
  // No text is named after compute_dy; its heading is dy_mark, which shares its x of 976.
  EXPECT_EQ(Texts(rows[0]), (std::vector<std::string>{"发生时间", "处理日期", "打印次数", "打印"}));
  // 46089.104166... is 2026-03-08 02:30; 46093 is 2026-03-12.
  ASSERT_EQ(rows[1].size(), 4u);
  EXPECT_TRUE(rows[1][0].number);
  // 02:30 is 2.5 / 24 = 0.104166... of a day. Eleven characters keep five decimals and leave out
  // the digits where rounding could differ.
  EXPECT_EQ(rows[1][0].text.substr(0, 11), "46089.10416");
  // The characters between the date parts are put in quotes, so that a spreadsheet takes them as
  // plain text and not as format codes.
  EXPECT_EQ(rows[1][0].format, "yyyy\"年\"mm\"月\"dd\"日\" hh:mm");
  EXPECT_TRUE(rows[1][1].number);
  EXPECT_EQ(rows[1][1].text, "46093");
  EXPECT_EQ(rows[1][1].format, "yyyy-mm-dd") << "a date without a format";
  EXPECT_EQ(rows[1][3].text, "已打印");
  // The missing dates come back as empty texts because dycs follows them; the empty mark at the
  // end gives no cell at all.
  EXPECT_EQ(Texts(rows[2]), (std::vector<std::string>{"", "", "0"})) << "no dates, no mark";
  // The column of moments is made wide enough to show "2026年03月08日 02:30"
  // (20 character widths, and 2 of room).
  const std::string sheet = print_test::XlsxPart(Workbook(), "xl/worksheets/sheet1.xml");
  // The text is 8 digits, three double-width characters, a space and 5 for the time: 8 + 6 + 1 + 5
  // = 20, plus 2. The match ends at the point, so any fraction passes.
  EXPECT_NE(sheet.find("<col min=\"1\" max=\"1\" width=\"22."), std::string::npos) << sheet;
}

TEST(SheetDateFormatTest, TheDisplayFormatBecomesTheSheetsNumberFormat) {
  struct Case {
    const char* display;
    // Matters when the display format is empty or general: the default then has hours, minutes and
    // seconds if true, the day alone if false.
    bool with_time;
    const char* sheet;
  };
  // Upper case is lowered, fractions fff become 000, runs of spaces stay, and a format without any
  // date part, such as ?, falls back to the default.
  const Case cases[] = {
      {"yyyy-mm-dd", false, "yyyy-mm-dd"},
      {"yyyy-mm-dd hh:mm", true, "yyyy-mm-dd hh:mm"},
      {"yyyy-mm-dd    hh:mm:ss", true, "yyyy-mm-dd    hh:mm:ss"},
      {"yyyy年mm月dd日", false, "yyyy\"年\"mm\"月\"dd\"日\""},
      {"hh:mm:ss.fff", true, "hh:mm:ss.000"},
      {"YYYY/MM/DD", false, "yyyy/mm/dd"},
      {"[general]", false, "yyyy-mm-dd"},
      {"[General]", true, "yyyy-mm-dd hh:mm:ss"},
      {"", true, "yyyy-mm-dd hh:mm:ss"},
      {"?", false, "yyyy-mm-dd"},
      {"至\"yyyy\"", false, "\"至\"yyyy"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::SheetDateFormat(c.display, c.with_time), c.sheet) << c.display;
  }
}

// b lies at y 16 and a at y 20, so sorting by y alone would give b, a, c. The 4 units count as one
// line, where x decides: a at 10, b at 1000, then c on the line at 100.
TEST_F(ExportTest, AFormIsWrittenInTheReadingOrderOfItsFields) {
  std::unique_ptr<rt::DataStore> form = Store(kTwoLineForm);
  form->InsertRow(0);
  form->SetItem(1, "a", rt::Value("甲"));
  form->SetItem(1, "b", rt::Value("乙"));
  form->SetItem(1, "c", rt::Value("丙"));
  frontend.AnswerSaveFile(Workbook());
  ASSERT_EQ(host::uf_save_dw_as_excel(*form), 1);
  SheetRows rows = ReadSheet(Workbook());
  ASSERT_EQ(rows.size(), 2u);
  // The form defines no texts, so the column names serve as headings.
  EXPECT_EQ(Texts(rows[0]), (std::vector<std::string>{"a", "b", "c"})) << "labels: the names";
  EXPECT_EQ(Texts(rows[1]), (std::vector<std::string>{"甲", "乙", "丙"}));
}

TEST_F(ExportTest, ACancelledChoiceWritesNothing) {
  std::unique_ptr<rt::DataStore> list = InspectionList();
  // An empty answer stands for a dialog closed without a choice. The first call uses it up, so the
  // second finds the queue empty and must end the same way.
  frontend.AnswerSaveFile(std::nullopt);
  EXPECT_EQ(host::uf_save_dw_as_excel(*list), 0);
  EXPECT_EQ(host::uf_save_dw_as_excel(*list), 0) << "no answer queued: the dialog is cancelled";
  // Both calls reached the dialog, and neither showed a message: cancelling is not treated as an
  // error.
  EXPECT_EQ(frontend.save_files().size(), 2u);
  EXPECT_TRUE(frontend.message_boxes().empty());
  EXPECT_FALSE(std::filesystem::exists(Workbook()));
}

TEST_F(ExportTest, AGridWithoutRowsIsRefusedBeforeAFileIsChosen) {
  Exec(kInspectionTable);
  std::unique_ptr<rt::DataStore> list = Store(kInspectionList);
  ASSERT_EQ(list->Retrieve(), 0);
  // Queued though it should stay unused: if the dialog did open, a file would be written and the
  // checks below would fail.
  frontend.AnswerSaveFile(Workbook());
  EXPECT_EQ(host::uf_save_dw_as_excel(*list), -1);
  EXPECT_TRUE(frontend.save_files().empty());
  ASSERT_EQ(frontend.message_boxes().size(), 1u);
  EXPECT_EQ(frontend.message_boxes()[0].request.text, "没有可导出的数据！");
  EXPECT_FALSE(std::filesystem::exists(Workbook()));
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReported) {
  std::unique_ptr<rt::DataStore> list = InspectionList();
  // A plain file takes the place of a folder in the target path, so nothing can be created beneath
  // it.
  const std::string blocker = (root() / "a-file").string();
  std::FILE* file = std::fopen(blocker.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  frontend.AnswerSaveFile(blocker + "/导出.xlsx");
  ::testing::internal::CaptureStderr();
  // EXPECT and not ASSERT: leaving the test here would keep the capture of the error stream
  // running.
  EXPECT_EQ(host::uf_save_dw_as_excel(*list), -1);
  // The reason in the program's words, and nothing of a library's own.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(frontend.message_boxes().size(), 1u);
  EXPECT_EQ(frontend.message_boxes()[0].request.text,
            "导出不成功：" + blocker + "/导出.xlsx（文件不能建立：路径中有一段不是文件夹）");
  // exists answers false, without throwing, for a path that leads through a plain file.
  EXPECT_FALSE(std::filesystem::exists(blocker + "/导出.xlsx"));
}

}  // namespace
