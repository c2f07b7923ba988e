// The printed and exported lists of the main window: each list the outlook
// bar shows prints every column it shows, its headings and date-times
// whole, within the page's margins; and its export is proposed under the
// list's caption and the day, with every column it shows and its dates as
// dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "module/main_window/record_types.h"
#include "runtime/builtins.h"
#include "runtime/print/print_setup.h"
#include "runtime/window.h"
#include "tests/print/print_fixture.h"
#include "tests/print/xlsx_sheet.h"
#include "tests/qc_records/qc_records_fixture.h"

namespace kestrova {
namespace {

using print_test::PdfWord;

constexpr int kMargin = 18;  // points: a quarter inch

// Opens the window with the rights to the evaluation lists and with a record in lists that would
// be empty, so that a test can walk RecordTypes() and print or export what each item shows.
// Headings and ShownColumnsOf read the expected content from the data window itself, so the tests
// follow a changed layout without edits.
class ListOutputTest : public testing::QcRecordsTest {
 protected:
  void SetUp() override {
    QcRecordsTest::SetUp();
    if (HasFatalFailure()) return;
    // The print folder is a setting of the runtime, not of this fixture, which is why TearDown
    // resets it.
    rt::SetPrintFolder((directory / "prints").string());
    AddRecordsTheDemoLacks();
    // Collects the permissions of the types that have one and are not reports. Without them the
    // window would open without the rights to those lists.
    std::vector<std::string> evaluations;
    for (const RecordType& type : RecordTypes()) {
      if (!type.permission.empty() && !IsReportType(type.code)) {
        evaluations.push_back(std::string(type.permission));
      }
    }
    OpenNursingDepartment(evaluations);
  }
  void TearDown() override {
    rt::SetPrintFolder("");
    QcRecordsTest::TearDown();
  }

  // A record in each list the demo database leaves empty: a near miss, an
  // incident, a post assessment, a medical-record inspection and a special
  // inspection.
  void AddRecordsTheDemoLacks() {
    // The numbers 5100 to 5105 tie the rows together: a main row and its detail rows share one
    // jlxh, so a changed number has to be changed in both.
    Exec("INSERT INTO hl_hljscwsb (jlxh, ksdm, fssj, fxsj, jscwfl, clbm, clrq) VALUES (5100, '0101', "
         "TO_DATE('2026-08-11 23:40:00', 'yyyy-mm-dd hh24:mi:ss'), "
         "TO_DATE('2026-08-11 23:55:00', 'yyyy-mm-dd hh24:mi:ss'), '给药', '护理部', "
         "TO_DATE('2026-08-13 11:00:00', 'yyyy-mm-dd hh24:mi:ss'))");
    Exec("INSERT INTO hl_hlsjsb (jlxh, ksdm, fssj, fxsj, sjfl, hszqm, hszqmrq) VALUES (5101, '0101', "
         "TO_DATE('2026-09-01 10:20:00', 'yyyy-mm-dd hh24:mi:ss'), "
         "TO_DATE('2026-09-01 10:45:00', 'yyyy-mm-dd hh24:mi:ss'), '设备故障', '陈丽华', "
         "TO_DATE('2026-09-02 09:05:00', 'yyyy-mm-dd hh24:mi:ss'))");
    Exec("INSERT INTO hl_hlryjdkh (jlxh, id, ksdm, khnd, khjd, hsjb) VALUES (5102, '10007', '0101', 2026, 3, "
         "'护师')");
    // An assessment is a main row and a detail row, joined here by 5102.
    Exec("INSERT INTO hl_hlryjdkhmx_gzgw (jlxh, mbjlxh, mbmxjlxh, csdm, cslx, csz2) VALUES (5102, 9001, "
         "90011, 'a011', 'number', -1)");
    Exec("INSERT INTO hl_hlzlpj_bljc (jlxh, ksdm, blfl, pjrq) VALUES (5103, '0101', '运行病历', "
         "TO_DATE('2026-10-08 15:00:00', 'yyyy-mm-dd hh24:mi:ss'))");
    Exec("INSERT INTO hl_hlzlpj_bljcmx (jlxh, csdm, cslx, csz2) VALUES (5103, 'a011', 'number', -2)");
    // The special inspection needs a chain of four rows: template 5104, its item, inspection 5105
    // that names the template in mbjlxh, and the detail of 5105. The template comes first because
    // the inspection refers to it.
    Exec("INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES (5104, "
         "TO_DATE('2026-01-01', 'yyyy-mm-dd'), '专项护理质量检查', '静脉治疗专项检查')");
    Exec("INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (5104, 1, '静脉治疗', "
         "'穿刺部位观察记录及时', 100)");
    Exec("INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh) VALUES (5105, '0101', "
         "TO_DATE('2026-11-20 14:00:00', 'yyyy-mm-dd hh24:mi:ss'), 5104)");
    Exec("INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz2) VALUES (5105, 'a011', 'number', -1)");
  }

  // The headings the list shows: its visible texts in the header band.
  std::vector<std::string> Headings() {
    std::vector<std::string> headings;
    // Describe returns the object names in one string, separated by tabs.
    const std::string names = window->dw_1->Describe("DataWindow.Objects");
    size_t start = 0;
    while (start < names.size()) {
      // The last name has no tab after it; min turns the npos of the failed search into the end of
      // the string. For "a\tb" the ends are 1 and 3, and start becomes 2 and then 4, which ends
      // the loop.
      size_t end = std::min(names.find('\t', start), names.size());
      const std::string name = names.substr(start, end - start);
      start = end + 1;
      // Visibility is evaluated for row 1 instead of described, since the property may be an
      // expression.
      if (window->dw_1->Describe(name + ".type") != "text" ||
          window->dw_1->Describe(name + ".band") != "header" ||
          window->dw_1->EvaluateProperty(name, "visible", 1) == "0") {
        continue;
      }
      std::string text = window->dw_1->EvaluateProperty(name, "text", 1);
      // A heading may be broken over lines or spaced out for its column. Without breaks and blanks
      // it can be searched for as one run of characters; a heading of nothing else is dropped.
      std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == ' '; });
      if (!text.empty()) headings.push_back(text);
    }
    return headings;
  }

  // The list's shown columns of `type` ("datetime", "date").
  std::vector<std::string> ShownColumnsOf(const std::string& type) {
    std::vector<std::string> names;
    // Columns are numbered from 1, and "#n" addresses a column by that number.
    for (int c = 1; c <= window->dw_1->ColumnCount(); ++c) {
      const std::string name = window->dw_1->Describe("#" + std::to_string(c) + ".name");
      // The type must match exactly, so "date" does not pick up "datetime" columns. A column can
      // be hidden by its visible property or by a width of 0, and both are left out.
      if (window->dw_1->Describe(name + ".coltype") == type &&
          window->dw_1->EvaluateProperty(name, "visible", 1) != "0" &&
          window->dw_1->Describe(name + ".width") != "0") {
        names.push_back(name);
      }
    }
    return names;
  }

  // What the list's shown date-time columns show on row 1.
  std::vector<std::string> DateTimesOfRowOne() {
    std::vector<std::string> shown;
    for (const std::string& name : ShownColumnsOf("datetime")) {
      // The displayed text is taken, not the value, because it is what the page has to show. Empty
      // cells have nothing to look for.
      const std::string text = window->dw_1->DisplayText(1, name);
      if (!text.empty()) shown.push_back(text);
    }
    return shown;
  }
};

// Whether two words lie on one line of the page and overlap across it.
bool Overlap(const PdfWord& a, const PdfWord& b) {
  // Both measures are negative when the words lie apart. Words from 0 to 10 and from 4 to 14 share
  // a height of 6, more than half of 10, and so lie on one line. The limit of 0.5 across lets
  // neighbours touch without counting as overlapping. The height is measured against that of the
  // first word.
  const double common_height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  const double common_width = std::min(a.right, b.right) - std::max(a.left, b.left);
  return common_height > 0.5 * (a.bottom - a.top) && common_width > 0.5;
}

TEST_F(ListOutputTest, EveryListPrintsEveryShownColumnWholeWithinTheMargins) {
  int printed = 0;
  for (const RecordType& type : RecordTypes()) {
    // Types without a list have nothing to print and do not count towards the total.
    if (type.list.empty()) continue;
    SCOPED_TRACE(std::string(type.caption));
    ClickItem(type.code);
    ASSERT_EQ(window->dw_1->DataObject(), type.list);
    // An empty list would make the checks of row 1 pass without looking at anything.
    ASSERT_GT(window->dw_1->RowCount(), 0);
    ASSERT_EQ(window->dw_1->Print(), 1);
    ++printed;
    const std::string file = window->dw_1->PrintedFile();
    const std::string text = print_test::PdfPageText(file, 1);
    for (const std::string& heading : Headings()) {
      EXPECT_NE(text.find(heading), std::string::npos) << heading << "\n" << text;
    }
    const std::vector<PdfWord> words = print_test::PdfPageWords(file, 1);
    for (const std::string& moment : DateTimesOfRowOne()) {
      // Each part of a date-time is a word of its own: a cut one runs into
      // the next cell's word.
      size_t from = 0;
      while (from < moment.size()) {
        // Splits at blanks in the way Headings splits at tabs. A text such as "2026-08-11 23:40"
        // gives two parts, and a part must equal a whole word of the page: a cut or merged one
        // does not match.
        size_t blank = std::min(moment.find(' ', from), moment.size());
        const std::string part = moment.substr(from, blank - from);
        from = blank + 1;
        if (part.empty()) continue;
        EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                [&](const PdfWord& word) { return word.text == part; }))
            << moment << ": " << part;
      }
    }
    // Compares each pair of words of page 1 once. Text too wide for its column shows up here even
    // if it is no date-time.
    for (size_t i = 0; i < words.size(); ++i) {
      for (size_t j = i + 1; j < words.size(); ++j) {
        EXPECT_FALSE(Overlap(words[i], words[j])) << words[i].text << " / " << words[j].text;
      }
    }
    // The margins are checked on all pages, while the words above come from the first.
    for (int page = 1; page <= print_test::PdfPageCount(file); ++page) {
      EXPECT_EQ(print_test::InkInMargins(file, page, kMargin), 0) << "page " << page;
    }
  }
  // The total keeps the test from passing when the loop skips lists, for example after a type has
  // lost its list name. It has to be changed along with the number of lists.
  EXPECT_EQ(printed, 13);
}

TEST_F(ListOutputTest, EveryListExportsUnderItsCaptionWithEveryShownColumnAndItsDates) {
  app->gnv_app().is_apppath = rt::Value(directory.string());
  int exported = 0;
  for (const RecordType& type : RecordTypes()) {
    if (type.list.empty()) continue;
    SCOPED_TRACE(std::string(type.caption));
    ClickItem(type.code);
    ASSERT_GT(window->dw_1->RowCount(), 0);
    const std::string workbook = (directory / (std::string(type.list) + ".xlsx")).string();
    // The answers to the w_security window and the file dialog are set up before the click,
    // because the export asks for both while the click is being handled.
    person.InModal("w_security", [](rt::Window& w) { rt::CloseWithReturn(w, rt::Value("10001")); });
    person.AnswerSaveFile(workbook);
    // Remembering the number of dialogs shows that this click asked exactly once, and that the
    // last request read below belongs to this list.
    const size_t asked = person.save_files().size();
    // The day is taken before and after the click: if midnight passes in between, the proposed
    // name may hold either one.
    const std::string before = rt::String(rt::Today(), rt::Value("yyyy-mm-dd")).AsString();
    window->cb_export->TriggerEvent("clicked");
    const std::string after = rt::String(rt::Today(), rt::Value("yyyy-mm-dd")).AsString();
    ASSERT_EQ(person.save_files().size(), asked + 1);
    ++exported;

    std::string caption = window->dw_1->Describe("st_title.text");
    // A slash cannot stand in a file name, so the proposal is expected to have an underscore in
    // its place.
    std::replace(caption.begin(), caption.end(), '/', '_');
    const std::string proposed = person.save_files().back().request.file_name;
    EXPECT_TRUE(proposed == caption + "_" + before + ".xlsx" || proposed == caption + "_" + after + ".xlsx")
        << proposed;

    const print_test::SheetRows sheet = print_test::ReadSheet(workbook);
    // One row of headings and one for each record. This has to be fatal, since the code below
    // indexes the sheet by row number.
    ASSERT_EQ(static_cast<long>(sheet.size()), window->dw_1->RowCount() + 1);
    std::vector<std::string> labels;
    for (const print_test::SheetCell& cell : sheet[0]) {
      // Breaks and blanks are removed as in Headings, so that both sides compare alike.
      std::string label = cell.text;
      std::erase_if(label, [](char c) { return c == '\n' || c == ' '; });
      labels.push_back(label);
    }
    for (const std::string& heading : Headings()) {
      EXPECT_NE(std::find(labels.begin(), labels.end(), heading), labels.end()) << heading;
    }
    for (const char* kind : {"datetime", "date"}) {
      for (const std::string& name : ShownColumnsOf(kind)) {
        // The heading of a column is the text object named after it with "_t" added; its text
        // leads to the position in the sheet.
        std::string label = window->dw_1->Describe(name + "_t.text");
        std::erase_if(label, [](char c) { return c == '\r' || c == '\n' || c == ' '; });
        auto column = std::find(labels.begin(), labels.end(), label);
        ASSERT_NE(column, labels.end()) << name;
        const size_t c = static_cast<size_t>(column - labels.begin());
        // Row 0 of the sheet holds the headings, so record n of the list, counted from 1, is
        // sheet[n] without any shift.
        for (long row = 1; row <= window->dw_1->RowCount(); ++row) {
          if (window->dw_1->GetItem(row, name).IsNull()) continue;
          // A sheet row may hold fewer cells than the heading row, so the position is checked
          // before it is used.
          ASSERT_LT(c, sheet[row].size()) << name;
          // A date counts as exported when its cell is a number with a date format, not a text
          // that looks like one. Searching backwards from position 0 finds "yyyy" at the very
          // start of the format or not at all.
          EXPECT_TRUE(sheet[row][c].number) << name << " " << sheet[row][c].text;
          EXPECT_EQ(sheet[row][c].format.rfind("yyyy", 0), 0u) << name << " " << sheet[row][c].format;
        }
      }
    }
  }
  EXPECT_EQ(exported, 13);
}

}  // namespace
}  // namespace kestrova
