// The hidden grid of the custom retrieval and the reset of the current
// record type's stored query.
#include <gtest/gtest.h>

#include "tests/main_window/main_window_fixture.h"

namespace kestrova {
namespace {

// Sets up the window with items 10 and 45 permitted, then calls its functions directly and reads
// the state they leave. The bar's ii_iconid decides which record type wf_dwdataobject and wf_init
// work on, so the tests set it by a click or by hand before each call.
class QueryStateTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    OpenAs("10007", "0101", "2", {"qx_hlqxsb", "qx_hlycsb"});
  }
};

TEST_F(QueryStateTest, CustomRequestBindsTheHiddenGridToTheCurrentList) {
  ClickItem(45);
  // Emptied first, so that the name found below can only come from the call under test.
  window->dw_zdy->SetDataObject("");
  window->wf_dwdataobject("自定义");
  EXPECT_EQ(window->dw_zdy->DataObject(), "d_hlycsbcx");
  EXPECT_EQ(window->GetFocus(), rt::Ref<rt::Control>(window->dw_zdy));

  // An empty text, another word and null must each leave the grid unbound.
  for (const rt::Value& other : {rt::Value(""), rt::Value("过滤"), rt::Value::Null(rt::Type::String)}) {
    window->dw_zdy->SetDataObject("");
    window->wf_dwdataobject(other);
    EXPECT_EQ(window->dw_zdy->DataObject(), "");
  }
  // 50 is the group itself and has no list to bind, even for the right word.
  window->dw_bar->ii_iconid = 50;
  window->wf_dwdataobject("自定义");
  EXPECT_EQ(window->dw_zdy->DataObject(), "");
}

TEST_F(QueryStateTest, ResetForgetsOnlyTheCurrentTypesQuery) {
  // Two types get a query, so that a reset reaching beyond type 501 would show in type 10.
  for (int type : {10, 501}) {
    window->wf_stored_query(type) = {"syntax", "SELECT 1 FROM dual", "caption"};
  }
  window->il_jlxh = 1001;
  window->cb_save->enabled = true;
  window->cb_delete->enabled = true;
  window->dw_bar->ii_iconid = 501;
  window->wf_init();
  EXPECT_TRUE(window->wf_stored_query(501).is_select.empty());
  EXPECT_TRUE(window->wf_stored_query(501).is_tjxx.empty());
  EXPECT_TRUE(window->wf_stored_query(501).is_syntax.empty());
  EXPECT_EQ(window->wf_stored_query(10).is_select, "SELECT 1 FROM dual");
  EXPECT_EQ(window->il_jlxh, 0);
  EXPECT_FALSE(window->cb_save->enabled || window->cb_delete->enabled);
  EXPECT_TRUE(window->dw_1->RedrawOn());

  window->dw_bar->ii_iconid = 50;  // the group keeps no query; the rest is reset all the same
  window->il_jlxh = 7;
  window->wf_init();
  EXPECT_EQ(window->wf_stored_query(10).is_select, "SELECT 1 FROM dual");
  EXPECT_EQ(window->il_jlxh, 0);
}

}  // namespace
}  // namespace kestrova
