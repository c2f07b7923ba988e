// The five evaluation saves: the header row they insert or update, the item
// rows of the form they are given, and what a failing statement or a
// refused deduction leaves: nothing of the save, a rolled-back transaction
// and one report.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/evaluation_records/evaluation_fixture.h"

namespace kestrova {
namespace {

using testing::At;
using testing::Dec;

// One of the five saves, with the form it is given.
struct Member {
  const char* name;
  const char* form;   // the DataWindow object of the form
  bool in_datastore;  // a re-evaluation copy, held in a datastore
  const char* header_table;
  const char* item_table;
  const char* refusal;
  int (w_vomrak::*save)(rt::DataWindowBase&);
  // Group b as its form's captions or its template (demo template 1) give
  // it: its name and its points.
  const char* group_b;
  const char* points_b;
};

const Member kMembers[] = {
    {"Night", "d_hlzlpj_yjjjr", false, "hl_hlzlpj_yjjjr", "hl_hlzlpj_yjjjrmx",
     "请输入准确的扣分值！", &w_vomrak::wf_update_yjjjr, "基本素质", "20"},
    {"NightRectification", "d_hlzlpj_yjjjr_zgcs", false, "hl_hlzlpj_yjjjr", "hl_hlzlpj_yjjjrmx",
     "请输入准确的扣分值！", &w_vomrak::wf_update_yjjjr, "基本素质", "20"},
    {"NightCopy", "d_hlzlpj_yjjjr", true, "hl_hlzlpj_yjjjr_fp", "hl_hlzlpj_yjjjrmx_fp",
     "请输入准确的复评扣分值！", &w_vomrak::wf_update_yjjjr_fp, "基本素质", "20"},
    {"Record", "d_hlzlpj_bljc", false, "hl_hlzlpj_bljc", "hl_hlzlpj_bljcmx", "请输入准确的扣分值！",
     &w_vomrak::wf_update_bljc, "医嘱单", "5"},
    {"Inspection", "d_hlzlpj_hlzljc", false, "hl_hlzlpj_hlzljc", "hl_hlzlpj_hlzljcmx",
     "请输入准确的扣分值！", &w_vomrak::wf_update_hlzljc, "基础护理", "40"},
    {"InspectionRectification", "d_hlzlpj_hlzljc_zgcs", false, "hl_hlzlpj_hlzljc",
     "hl_hlzlpj_hlzljcmx", "请输入准确的扣分值！", &w_vomrak::wf_update_hlzljc, "基础护理", "40"},
    {"InspectionCopy", "d_hlzlpj_hlzljc", true, "hl_hlzlpj_hlzljc_fp", "hl_hlzlpj_hlzljcmx_fp",
     "请输入准确的扣分值！", &w_vomrak::wf_update_hlzljc_fp, "基础护理", "40"},
};

bool IsInspection(const Member& member) {
  return std::string(member.form).starts_with("d_hlzlpj_hlzljc");
}

void PrintTo(const Member& member, std::ostream* os) { *os << member.name; }

class FormSaveTest : public testing::EvaluationTest {
 protected:
  // The member's form with one row: dw_1, or the window's copy datastore.
  rt::DataWindowBase& Form(const Member& member) {
    if (!member.in_datastore) {
      if (window->dw_1->DataObject() != member.form) ShowNewForm(member.form);
      return *window->dw_1;
    }
    rt::Owner<rt::DataStore>& copy =
        IsInspection(member) ? window->ids_hlzlpj_hlzljc_fp : window->ids_hlzlpj_yjjjr_fp;
    if (!copy.IsValid()) NewCopy(copy.Create(member.form), member.form);
    return *copy;
  }

  // Fills the member's form as a person does for record `jlxh`: department,
  // shift or category, date, the template of an inspection, deductions of
  // -2 and -3 and a reason. flag stays as the form holds it.
  void Fill(const Member& member, int jlxh) {
    rt::DataWindowBase& form = Form(member);
    form.SetItem(1, "jlxh", rt::Value(jlxh));
    form.SetItem(1, "ksdm", rt::Value("0101"));
    form.SetItem(1, "pbmc", rt::Value("夜班"));
    form.SetItem(1, "blfl", rt::Value("运行病历"));
    form.SetItem(1, "pjrq", rt::Value(At(2026, 12, 20, 22, 30)));
    if (IsInspection(member)) {
      form.SetItem(1, "mbjlxh", rt::Value(1));
      if (!member.in_datastore) window->wf_set_hlzljcmb(rt::Value(1), form);
    }
    form.SetItem(1, "a011", Dec("-2"));
    form.SetItem(1, "b011", Dec("-3"));
    form.SetItem(1, "a019", rt::Value("物品摆放凌乱"));
  }

  int Save(const Member& member) { return (window.Get()->*member.save)(Form(member)); }

  // The member's two tables as another session sees them.
  std::vector<std::string> Committed(const Member& member) {
    std::vector<std::string> rows = Rows(app->host_session(), member.header_table, "jlxh");
    for (const std::string& row : Rows(app->host_session(), member.item_table, "jlxh, csdm")) {
      rows.push_back(row);
    }
    return rows;
  }
};

class EachMember : public FormSaveTest, public ::testing::WithParamInterface<Member> {};

TEST_P(EachMember, NewFormInsertsItsHeaderAndItsItems) {
  const Member& m = GetParam();
  Fill(m, 7001);
  ASSERT_EQ(Save(m), 0);
  EXPECT_EQ(Number(app->sqlca(), std::string("SELECT count(*) FROM ") + m.header_table +
                                     " WHERE jlxh = 7001 AND ksdm = '0101' AND pjrq IS NOT NULL"),
            1);
  EXPECT_EQ(Item(m.item_table, 7001, "a011"), "'number'|null|-2|null");
  EXPECT_EQ(Item(m.item_table, 7001, "b011"), "'number'|null|-3|null");
  EXPECT_EQ(Item(m.item_table, 7001, "a019"), "'char(1000)'|'物品摆放凌乱'|null|null");
  EXPECT_EQ(Item(m.item_table, 7001, "b019"), std::nullopt);
  EXPECT_TRUE(SqlcaInTransaction());  // nothing is committed by a form save
}

TEST_P(EachMember, StoredFormAndUnknownFlagUpdateTheHeader) {
  const Member& m = GetParam();
  Fill(m, 7001);
  ASSERT_EQ(Save(m), 0);
  for (const rt::Value& flag : {rt::Value(1), rt::Value::Null(rt::Type::Decimal)}) {
    Form(m).SetItem(1, "flag", flag);
    Form(m).SetItem(1, "pjrq", rt::Value(At(2026, 12, 21)));
    Form(m).SetItem(1, "a019", rt::Value(""));
    ASSERT_EQ(Save(m), 0) << rt::DebugString(flag);
    EXPECT_EQ(Number(app->sqlca(),
                     std::string("SELECT count(*) FROM ") + m.header_table + " WHERE jlxh = 7001"),
              1);
    EXPECT_EQ(Number(app->sqlca(), std::string("SELECT count(*) FROM ") + m.header_table +
                                       " WHERE pjrq = TO_DATE('2026-12-21', 'yyyy-mm-dd')"),
              1);
    EXPECT_EQ(Item(m.item_table, 7001, "a019"), std::nullopt);
  }
}

TEST_P(EachMember, DeductionAboveZeroIsRefusedAndNothingOfTheSaveStays) {
  const Member& m = GetParam();
  Fill(m, 7001);
  Form(m).SetItem(1, "b011", Dec("0.5"));
  const std::vector<std::string> before = Committed(m);

  EXPECT_EQ(Save(m), -1);
  ASSERT_EQ(person.message_boxes().size(), 1u);
  EXPECT_EQ(person.message_boxes()[0].request.title, "错误");
  EXPECT_EQ(person.message_boxes()[0].request.text, m.refusal);
  EXPECT_EQ(Form(m).GetColumnName(), "b011");
  EXPECT_FALSE(SqlcaInTransaction());
  EXPECT_EQ(Number(app->sqlca(),
                   std::string("SELECT count(*) FROM ") + m.header_table + " WHERE jlxh = 7001"),
            0);
  EXPECT_EQ(Number(app->sqlca(),
                   std::string("SELECT count(*) FROM ") + m.item_table + " WHERE jlxh = 7001"),
            0);
  EXPECT_EQ(Committed(m), before);
  if (!m.in_datastore) { EXPECT_TRUE(window->GetFocus() == window->dw_1); }

  // Corrected, the same form inserts its header afresh.
  Form(m).SetItem(1, "b011", Dec("-0.5"));
  ASSERT_EQ(Save(m), 0);
  EXPECT_EQ(Item(m.item_table, 7001, "b011"), "'number'|null|-0.5|null");
}

TEST_P(EachMember, DeductionBeyondItsGroupsPointsIsRefusedAsAPositiveOneIs) {
  const Member& m = GetParam();
  Fill(m, 7001);
  const std::string points = m.points_b;
  for (const std::string& beyond : {"-" + points + ".5", std::string("-99999999999")}) {
    const size_t shown = person.message_boxes().size();
    Form(m).SetItem(1, "b011", Dec(beyond.c_str()));
    EXPECT_EQ(Save(m), -1) << beyond;
    ASSERT_EQ(person.message_boxes().size(), shown + 1);
    EXPECT_EQ(person.message_boxes().back().request.title, "错误");
    EXPECT_EQ(person.message_boxes().back().request.text,
              "【" + std::string(m.group_b) + "】扣分值不能超过项目分" + points + "分，" + m.refusal);
    EXPECT_EQ(Form(m).GetColumnName(), "b011");
    EXPECT_FALSE(SqlcaInTransaction());
    EXPECT_EQ(Number(app->sqlca(),
                     std::string("SELECT count(*) FROM ") + m.item_table + " WHERE jlxh = 7001"),
              0);
  }

  // All of the group's points may be taken away.
  Form(m).SetItem(1, "b011", Dec(("-" + points).c_str()));
  ASSERT_EQ(Save(m), 0);
  EXPECT_EQ(Item(m.item_table, 7001, "b011"), "'number'|null|-" + points + "|null");
}

INSTANTIATE_TEST_SUITE_P(Members, EachMember, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// A statement of the save that the database refuses.
struct FailingStatement {
  const char* name;
  const char* match;  // the fault's text; "%" stands for the member's table
  bool header_table;  // "%" is its header table, else its item table
  bool stored;        // the record is stored before (an update), or new
  int skip = 0;
};

void PrintTo(const FailingStatement& statement, std::ostream* os) { *os << statement.name; }

std::vector<std::tuple<Member, FailingStatement>> FailingSaves() {
  const FailingStatement statements[] = {
      {"HeaderInsert", "INSERT INTO % (", true, false},
      {"HeaderUpdate", "UPDATE % SET", true, true},
      {"ItemCount", "NVL(COUNT(*), 0)", false, true},
      {"ItemUpdate", "UPDATE % SET", false, true},
      {"ItemDelete", "DELETE FROM %", false, true},
      {"ThirdItemInsert", "INSERT INTO % (", false, false, 2},
  };
  std::vector<std::tuple<Member, FailingStatement>> saves;
  for (const Member& member : kMembers) {
    for (const FailingStatement& statement : statements) saves.emplace_back(member, statement);
    if (IsInspection(member)) {
      saves.emplace_back(
          member,
          FailingStatement{"TemplateRead", "SELECT pxxh, pjxm, bzf FROM hl_hlzlpj_hlzljcmbmx", false, true});
    }
  }
  return saves;
}

class FailingSave : public FormSaveTest,
                    public ::testing::WithParamInterface<std::tuple<Member, FailingStatement>> {};

TEST_P(FailingSave, RollsBackAndShowsTheDatabasesError) {
  const auto& [m, statement] = GetParam();
  Fill(m, 7001);
  ASSERT_EQ(Save(m), 0);
  ASSERT_EQ(app->sqlca().of_commit(), 0);
  if (statement.stored) {
    Form(m).SetItem(1, "flag", rt::Value(1));
    Form(m).SetItem(1, "a011", Dec("-1"));      // an update
    Form(m).SetItem(1, "a019", rt::Value(""));  // a delete
    Form(m).SetItem(1, "b019", rt::Value("新理由"));
  } else {
    Form(m).SetItem(1, "jlxh", rt::Value(7002));
    Form(m).SetItem(1, "flag", rt::Value(0));
  }
  const std::vector<std::string> before = Committed(m);
  std::string match = statement.match;
  const size_t table = match.find('%');
  if (table != std::string::npos) {
    match.replace(table, 1, statement.header_table ? m.header_table : m.item_table);
  }
  sqldb::Database::AddFault(
      {.match = match, .code = 1, .text = "ORA-00001: 违反唯一约束条件", .skip = statement.skip});
  const auto& shown = WatchDbError();

  EXPECT_EQ(Save(m), -1);
  EXPECT_EQ(person.opened().back(), "w_dberror");
  EXPECT_EQ(shown.first, "数据保存不成功！");
  EXPECT_NE(shown.second.find("ORA-00001: 违反唯一约束条件"), std::string::npos) << shown.second;
  EXPECT_FALSE(SqlcaInTransaction());
  EXPECT_EQ(Committed(m), before);
  EXPECT_TRUE(person.message_boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Statements, FailingSave, ::testing::ValuesIn(FailingSaves()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace kestrova
