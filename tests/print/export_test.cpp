// The spreadsheet export: the grid as shown written to the .xlsx file the
// person chose, and the exports that are cancelled or cannot be made.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "module/host/uf_save_dw_as_excel.h"
#include "print_fixture.h"
#include "xlsx_sheet.h"

namespace {

using print_test::ReadSheet;
using print_test::SheetRows;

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

class ExportTest : public print_test::PrintTest {
 protected:
  std::unique_ptr<rt::DataStore> InspectionList() {
    Exec(kInspectionTable);
    Exec(
        "INSERT INTO export_patient VALUES (1, '张三', '1', 85.5, "
        "TO_DATE('2024-03-05', 'yyyy-mm-dd'), '备注', 7)");
    Exec(
        "INSERT INTO export_patient VALUES (2, '李四', '2', 90, "
        "TO_DATE('2024-03-06', 'yyyy-mm-dd'), NULL, 8)");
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
  ASSERT_EQ(list->SetItem(2, "xm", rt::Value("李四（改）")), 1) << "an unsaved edit";
  frontend.AnswerSaveFile(Workbook());
  ASSERT_EQ(host::uf_save_dw_as_excel(*list), 1);
  ASSERT_EQ(frontend.save_files().size(), 1u);
  EXPECT_EQ(frontend.save_files()[0].request.file_name, "d_export_list.xlsx");
  EXPECT_EQ(frontend.save_files()[0].request.extension, "xlsx");
  EXPECT_TRUE(frontend.message_boxes().empty());

  SheetRows rows = ReadSheet(Workbook());
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(Texts(rows[0]),
            (std::vector<std::string>{"序号", "姓名", "性别", "得分", "检查\n日期"}));
  EXPECT_EQ(Texts(rows[1]), (std::vector<std::string>{"1", "张三", "男", "85.5", "2024-03-05"}));
  EXPECT_EQ(Texts(rows[2]),
            (std::vector<std::string>{"2", "李四（改）", "女", "90", "2024-03-06"}));
  EXPECT_EQ(Texts(rows[3]), (std::vector<std::string>{"3", "王五"})) << "nulls: empty cells";
  EXPECT_TRUE(rows[1][0].number);
  EXPECT_TRUE(rows[1][3].number) << "a number is written as a number, not as its display text";
  EXPECT_FALSE(rows[1][2].number) << "a code table's display";
  EXPECT_FALSE(rows[1][4].number);
  EXPECT_NE(print_test::XlsxPart(Workbook(), "xl/workbook.xml").find("name=\"d_export_list\""),
            std::string::npos);
}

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
  EXPECT_EQ(Texts(rows[0]), (std::vector<std::string>{"a", "b", "c"})) << "labels: the names";
  EXPECT_EQ(Texts(rows[1]), (std::vector<std::string>{"甲", "乙", "丙"}));
}

TEST_F(ExportTest, ACancelledChoiceWritesNothing) {
  std::unique_ptr<rt::DataStore> list = InspectionList();
  frontend.AnswerSaveFile(std::nullopt);
  EXPECT_EQ(host::uf_save_dw_as_excel(*list), 0);
  EXPECT_EQ(host::uf_save_dw_as_excel(*list), 0) << "no answer queued: the dialog is cancelled";
  EXPECT_EQ(frontend.save_files().size(), 2u);
  EXPECT_TRUE(frontend.message_boxes().empty());
  EXPECT_FALSE(std::filesystem::exists(Workbook()));
}

TEST_F(ExportTest, AGridWithoutRowsIsRefusedBeforeAFileIsChosen) {
  Exec(kInspectionTable);
  std::unique_ptr<rt::DataStore> list = Store(kInspectionList);
  ASSERT_EQ(list->Retrieve(), 0);
  frontend.AnswerSaveFile(Workbook());
  EXPECT_EQ(host::uf_save_dw_as_excel(*list), -1);
  EXPECT_TRUE(frontend.save_files().empty());
  ASSERT_EQ(frontend.message_boxes().size(), 1u);
  EXPECT_EQ(frontend.message_boxes()[0].request.text, "没有可导出的数据！");
  EXPECT_FALSE(std::filesystem::exists(Workbook()));
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReported) {
  std::unique_ptr<rt::DataStore> list = InspectionList();
  const std::string blocker = (root() / "a-file").string();
  std::FILE* file = std::fopen(blocker.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  frontend.AnswerSaveFile(blocker + "/导出.xlsx");
  EXPECT_EQ(host::uf_save_dw_as_excel(*list), -1);
  ASSERT_EQ(frontend.message_boxes().size(), 1u);
  EXPECT_EQ(frontend.message_boxes()[0].request.text.rfind("导出不成功：", 0), 0u)
      << frontend.message_boxes()[0].request.text;
  EXPECT_FALSE(std::filesystem::exists(blocker + "/导出.xlsx"));
}

}  // namespace
