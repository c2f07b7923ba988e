// The notices of work done: a save, a deletion and an export that went
// through each tell the person so in one notice (the saved record's number
// with it); a refused one tells nothing beside its message box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/qc_records/qc_records_fixture.h"

namespace kestrova {
namespace {

using Notices = std::vector<std::string>;

class NoticesTest : public testing::QcRecordsTest {
 protected:
  int32_t Click(const rt::Ref<host::u_ownbtn>& button) { return button->TriggerEvent("clicked"); }
};

TEST_F(NoticesTest, ASavedReportIsToldWithItsNumberAndARefusedOneIsNot) {
  OpenHeadNurse();
  StartReport(10);
  // Refused by the gate (an occurrence after the server's time), then by
  // the database's COMMIT: a message each, no notice.
  Set("fssj", rt::Value(testing::At(2026, 12, 31, 9, 30, 0)));
  EXPECT_EQ(Save(), -1);
  Set("fssj", rt::Value(testing::At(2026, 12, 30, 8, 0, 0)));
  sqldb::Database::AddFault({.match = "COMMIT"});
  EXPECT_EQ(Save(), -1);
  sqldb::Database::ClearFaults();
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_EQ(person.notices(), Notices{});
  ASSERT_EQ(Save(), 0);
  ASSERT_GT(FormNumber(), 0);
  EXPECT_EQ(person.notices(), Notices{"已保存，记录号 " + std::to_string(FormNumber())});
}

TEST_F(NoticesTest, AListsDeletionIsToldAsWaitingForTheSaveThatIsToldThen) {
  AddDefect(5001, "0101", "2026-02-01");
  OpenHeadNurse();
  person.AnswerMessageBox(2);  // not deleted
  Select(RowOf(5001));
  Click(window->cb_delete);
  EXPECT_EQ(person.notices(), Notices{});
  person.AnswerMessageBox(1);
  Click(window->cb_delete);
  EXPECT_EQ(person.notices(), Notices{"已删除，保存后生效"});
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(person.notices(), (Notices{"已删除，保存后生效", "已保存"}));
}

TEST_F(NoticesTest, AnInspectionDeletedAtOnceIsToldAndAFailedDeletionIsNot) {
  OpenReporter("10001", "0900", "1", {"qx_hlzlpj", "qx_hlzlpj_hlzljc"});
  ClickItem(510);
  for (const bool fails : {true, false}) {
    SCOPED_TRACE(fails ? "refused" : "deleted");
    if (fails) sqldb::Database::AddFault({.match = "DELETE FROM hl_hlzlpj_hlzljc WHERE"});
    Select(RowOf(1007));
    person.AnswerMessageBox(1);
    Click(window->cb_delete);
    sqldb::Database::ClearFaults();
    EXPECT_EQ(person.notices(), fails ? Notices{} : Notices{"已删除"});
  }
  EXPECT_EQ(StoredRows("hl_hlzlpj_hlzljc", 1007), 0);
}

TEST_F(NoticesTest, AnExportIsToldWithItsFileAndACancelledOneIsNot) {
  const std::filesystem::path start = std::filesystem::current_path();
  OpenHeadNurse();
  app->gnv_app().is_apppath = rt::Value(directory.string());
  const std::string workbook = (directory / "list.xlsx").string();
  for (const bool chosen : {false, true}) {
    person.InModal("w_security", [](rt::Window& w) { rt::CloseWithReturn(w, rt::Value("10001")); });
    person.AnswerSaveFile(chosen ? std::optional<std::string>(workbook) : std::nullopt);
    Click(window->cb_export);
    EXPECT_EQ(person.notices(), chosen ? Notices{"已导出：" + workbook} : Notices{}) << chosen;
  }
  EXPECT_TRUE(std::filesystem::exists(workbook));
  std::filesystem::current_path(start);
}

}  // namespace
}  // namespace kestrova
