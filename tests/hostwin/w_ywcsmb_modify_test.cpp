// The template editor w_ywcsmb_modify opened as New and the template list
// open it, a person's part played by the scripted front end, saving into the
// real embedded database (failures injected into it).

#include "module/host/w_ywcsmb_modify.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/w_dberror.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/support/module_fixture.h"

namespace {

using host::w_ywcsmb_modify;
using rt::Value;

std::string CellText(const sqldb::Cell& cell) {
  if (cell.IsNull()) return "<null>";
  if (cell.IsInt()) return std::to_string(cell.AsInt());
  if (cell.IsReal()) return rt::Decimal::FromDouble(cell.AsReal()).ToString();
  return cell.AsText();
}

class WYwcsmbModifyTest : public kestrova::testing::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    rt::DateTime moment{*rt::Date::FromYmd(2026, 3, 5), *rt::Time::FromHms(9, 30, 0)};
    sqldb::Database::SetServerTime(moment.ToJulian());
  }
  void TearDown() override {
    sqldb::Database::SetServerTime(std::nullopt);
    ModuleTest::TearDown();
  }

  // Opens the editor with `number`, as New (0) and the template list do.
  void OpenEditor(double number, std::function<void(w_ywcsmb_modify&)> act) {
    person.InModal("w_ywcsmb_modify",
                   [act](rt::Window& window) { act(dynamic_cast<w_ywcsmb_modify&>(window)); });
    rt::OpenWithParm("w_ywcsmb_modify", Value(number));
  }

  double Answer() { return host::message().doubleparm.AsReal(); }

  // Rows of a query as "a|b|c" texts, read on a session of the test's own,
  // which sees only what was committed.
  std::vector<std::string> Rows(const std::string& sql) {
    sqldb::Error error;
    auto db = sqldb::Database::Open(database, false, &error);
    EXPECT_NE(db, nullptr) << error.text;
    auto statement = db->Prepare(sql, &error);
    EXPECT_NE(statement, nullptr) << error.text;
    std::vector<std::string> rows;
    if (statement == nullptr) return rows;
    while (statement->Step(&error)) {
      std::string row;
      for (int i = 0; i < statement->ColumnCount(); ++i) {
        row += (i > 0 ? "|" : "") + CellText(statement->Column(i));
      }
      rows.push_back(row);
    }
    EXPECT_TRUE(error.ok()) << error.text;
    return rows;
  }

  std::vector<std::string> Templates() {
    return Rows(
        "SELECT jlxh, TO_CHAR(kssj, 'yyyy-mm-dd'), jcfl, jcmc FROM hl_hlzlpj_hlzljcmb "
        "ORDER BY jlxh");
  }
  std::vector<std::string> Items(int jlxh) {
    return Rows("SELECT pxxh, pjxm, pjys, bzf FROM hl_hlzlpj_hlzljcmbmx WHERE jlxh = " +
                std::to_string(jlxh) + " ORDER BY pxxh");
  }

  // Fills a new template of two items.
  static void FillNew(w_ywcsmb_modify& editor) {
    EXPECT_EQ(editor.TypeHead("jcmc", "夜间专项检查"), 1);
    EXPECT_EQ(editor.TypeHead("jcfl", "专项护理质量检查"), 1);
    EXPECT_EQ(editor.AddItem(), 1);
    EXPECT_EQ(editor.TypeItem(1, "pjxm", "病区管理"), 1);
    EXPECT_EQ(editor.TypeItem(1, "pjys", "物品定位放置"), 1);
    EXPECT_EQ(editor.TypeItem(1, "bzf", "12.5"), 1);
    EXPECT_EQ(editor.AddItem(), 2);
    EXPECT_EQ(editor.TypeItem(2, "pjxm", "基础护理"), 1);
    EXPECT_EQ(editor.TypeItem(2, "pjys", "卧位舒适"), 1);
    EXPECT_EQ(editor.TypeItem(2, "bzf", "87.5"), 1);
  }

  const std::vector<std::string> kDemoTemplate = {"1|2026-01-01|护理质量检查|病区护理质量综合检查"};
};

TEST_F(WYwcsmbModifyTest, ANewTemplateIsSavedUnderTheNextNumberAndAnswered) {
  OpenEditor(0, [](w_ywcsmb_modify& editor) {
    EXPECT_EQ(editor.TemplateNumber(), 0);
    EXPECT_EQ(editor.dw_head->GetItemString(1, "kssj").AsString(), "2026-03-05 00:00:00");
    EXPECT_EQ(editor.dw_head->GetItemString(1, "jcfl").AsString(), "护理质量检查");
    EXPECT_EQ(editor.dw_items->RowCount(), 0);
    FillNew(editor);
    EXPECT_TRUE(rt::PersonClick(editor, "cb_ok"));
  });
  EXPECT_EQ(Answer(), 2);
  EXPECT_EQ(Templates(), (std::vector<std::string>{kDemoTemplate[0],
                                                   "2|2026-03-05|专项护理质量检查|夜间专项检查"}));
  EXPECT_EQ(Items(2),
            (std::vector<std::string>{"1|病区管理|物品定位放置|12.5", "2|基础护理|卧位舒适|87.5"}));
  EXPECT_TRUE(person.message_boxes().empty());
}

TEST_F(WYwcsmbModifyTest, AStoredTemplateIsEditedInPlace) {
  OpenEditor(1, [](w_ywcsmb_modify& editor) {
    EXPECT_EQ(editor.TemplateNumber(), 1);
    EXPECT_EQ(editor.dw_head->GetItemString(1, "jcmc").AsString(), "病区护理质量综合检查");
    ASSERT_EQ(editor.dw_items->RowCount(), 3);
    EXPECT_EQ(editor.TypeHead("kssj", "2026-02-01"), 1);
    EXPECT_EQ(editor.TypeItem(2, "pjys", "患者清洁"), 1);
    EXPECT_EQ(editor.DeleteItem(3), 1);
    const long added = editor.AddItem();
    EXPECT_EQ(editor.dw_items->GetItemNumber(added, "pxxh").ToDecimal()->Truncated(), 3);
    editor.TypeItem(added, "pxxh", "5");
    editor.TypeItem(added, "pjxm", "健康教育");
    editor.TypeItem(added, "pjys", "宣教到位");
    editor.TypeItem(added, "bzf", "40");
    EXPECT_EQ(editor.Save(), 1);
  });
  EXPECT_EQ(Answer(), 1);
  EXPECT_EQ(Templates(),
            std::vector<std::string>{"1|2026-02-01|护理质量检查|病区护理质量综合检查"});
  EXPECT_EQ(Items(1),
            (std::vector<std::string>{"1|病区管理|病区整洁，物品定位放置，标识清楚|20",
                                      "2|基础护理|患者清洁|40", "5|健康教育|宣教到位|40"}));
}

TEST_F(WYwcsmbModifyTest, FaultyValuesAreRefusedAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::function<void(w_ywcsmb_modify&)> spoil;
    const char* notice;
  };
  const std::vector<Case> cases = {
      {"no name", [](w_ywcsmb_modify& e) { e.TypeHead("jcmc", ""); },
       "\r\n【检查名称】不能为空，请输入！"},
      {"no elements", [](w_ywcsmb_modify& e) { e.TypeItem(2, "pjys", ""); },
       "\r\n【评价要素】不能为空，请输入！"},
      {"another category", [](w_ywcsmb_modify& e) { e.TypeHead("jcfl", "其他检查"); },
       "检查分类只能是“护理质量检查”或“专项护理质量检查”！"},
      {"order number 11", [](w_ywcsmb_modify& e) { e.TypeItem(2, "pxxh", "11"); },
       "排序序号必须在1到10之间！"},
      {"order number 0", [](w_ywcsmb_modify& e) { e.TypeItem(1, "pxxh", "0"); },
       "排序序号必须在1到10之间！"},
      {"order number twice", [](w_ywcsmb_modify& e) { e.TypeItem(2, "pxxh", "1"); },
       "排序序号1重复！"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const size_t notices = person.message_boxes().size();
    OpenEditor(0, [&](w_ywcsmb_modify& editor) {
      FillNew(editor);
      test.spoil(editor);
      EXPECT_EQ(editor.Save(), -1);
      EXPECT_EQ(editor.state(), rt::Window::State::Open);
      editor.Cancel();
    });
    ASSERT_EQ(person.message_boxes().size(), notices + 1);
    EXPECT_EQ(person.message_boxes().back().request.text, test.notice);
    EXPECT_EQ(Answer(), 0);
  }
  EXPECT_EQ(Templates(), kDemoTemplate);
}

TEST_F(WYwcsmbModifyTest, ATemplateHoldsTenItemsAtMost) {
  OpenEditor(0, [](w_ywcsmb_modify& editor) {
    for (int i = 1; i <= w_ywcsmb_modify::kMaxItems; ++i) EXPECT_EQ(editor.AddItem(), i);
    EXPECT_EQ(editor.AddItem(), -1);
    EXPECT_EQ(editor.dw_items->RowCount(), w_ywcsmb_modify::kMaxItems);
    editor.Cancel();
  });
  ASSERT_EQ(person.message_boxes().size(), 1u);
  EXPECT_EQ(person.message_boxes()[0].request.text, "一个检查模板最多有10个项目！");
}

TEST_F(WYwcsmbModifyTest, AFailedSaveIsRolledBackShownAndMayBeSavedAgain) {
  struct Case {
    const char* name;
    const char* match;
  };
  const std::vector<Case> cases = {{"an item", "INSERT INTO hl_hlzlpj_hlzljcmbmx"},
                                   {"the commit", "COMMIT"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    sqldb::Fault fault;
    fault.match = test.match;
    fault.code = 1;
    fault.text = "ORA-00001: unique constraint violated";
    std::string shown;
    person.InModal("w_dberror", [&](rt::Window& window) {
      auto& error = dynamic_cast<host::w_dberror&>(window);
      shown = error.st_message->text + "\n" + error.st_detail->text;
      rt::PersonPressEscape(window);
    });
    OpenEditor(0, [&](w_ywcsmb_modify& editor) {
      FillNew(editor);
      sqldb::Database::AddFault(fault);
      EXPECT_EQ(editor.Save(), -1);
      EXPECT_EQ(editor.state(), rt::Window::State::Open);
      EXPECT_EQ(editor.TemplateNumber(), 0);
      // Nothing of the failed save stays: not the header written first.
      EXPECT_EQ(Templates(), kDemoTemplate);
      EXPECT_FALSE(app->sqlca().Session()->InTransaction());
      EXPECT_EQ(editor.Save(), 1);
    });
    EXPECT_EQ(shown, "数据保存不成功！\n错误代码：1\r\nORA-00001: unique constraint violated");
    EXPECT_EQ(Answer(), 2);
    EXPECT_EQ(Items(2).size(), 2u);
    Exec("DELETE FROM hl_hlzlpj_hlzljcmbmx WHERE jlxh = 2");
    Exec("DELETE FROM hl_hlzlpj_hlzljcmb WHERE jlxh = 2");
  }
}

TEST_F(WYwcsmbModifyTest, LeavingWithoutSavingAnswersZeroAndWritesNothing) {
  const std::vector<std::function<void(w_ywcsmb_modify&)>> ways = {
      [](w_ywcsmb_modify& editor) { EXPECT_TRUE(rt::PersonClick(editor, "cb_cancel")); },
      [](w_ywcsmb_modify& editor) { EXPECT_TRUE(rt::PersonPressEscape(editor)); },
      [](w_ywcsmb_modify& editor) { EXPECT_EQ(rt::Close(editor), 1); },
      [](w_ywcsmb_modify&) {},
  };
  for (size_t i = 0; i < ways.size(); ++i) {
    SCOPED_TRACE(i);
    OpenEditor(1, [&](w_ywcsmb_modify& editor) {
      editor.TypeHead("jcmc", "改过的名称");
      editor.DeleteItem(1);
      ways[i](editor);
    });
    EXPECT_EQ(Answer(), 0);
  }
  EXPECT_EQ(Templates(), kDemoTemplate);
  EXPECT_EQ(Items(1).size(), 3u);
}

TEST_F(WYwcsmbModifyTest, ANumberThatNamesNoTemplateIsRefused) {
  host::message().doubleparm = Value(99.0);
  rt::OpenWithParm("w_ywcsmb_modify", Value(99.0));
  EXPECT_EQ(Answer(), 0);
  ASSERT_EQ(person.message_boxes().size(), 1u);
  EXPECT_EQ(person.message_boxes()[0].request.text, "该检查模板不存在！");
  EXPECT_TRUE(person.unanswered().empty());
}

}  // namespace
