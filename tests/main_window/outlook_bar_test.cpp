// The outlook bar of record types: which items a user's permissions show,
// in which order, when the evaluation group is open, and how often the host
// is asked.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/main_window/w_vomrak.h"
#include "runtime/window.h"
#include "tests/support/module_fixture.h"

namespace kestrova {
namespace {

// Opens w_vomrak for a user with no permissions, then rebuilds its bar under chosen permission
// codes and reads back what it holds. Build grants the codes, empties the permission log and calls
// wf_setdwbar, so that PermissionCalls afterwards counts the questions of that one build. The
// table-driven cases compare both results; the last test checks which group settings a rebuild
// writes and which it leaves alone.
class OutlookBarTest : public testing::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    LogOn("19000", "0101", "2");
    SetPermissions("19000", {});
    window_ = rt::Open("w_vomrak").As<w_vomrak>();
    ASSERT_TRUE(window_.IsValid());
  }

  // Builds the bar for `iconid` with `codes` granted; answers the item ids.
  std::vector<int> Build(const std::vector<std::string>& codes, const rt::Value& iconid) {
    SetPermissions("19000", codes);
    // Must stand between the grant and the build: opening the window in SetUp may have logged
    // questions too.
    app->ClearPermissionLog();
    window_->wf_setdwbar(iconid);
    std::vector<int> ids;
    for (const auto& item : window_->dw_bar->items()) ids.push_back(item.id);
    return ids;
  }

  size_t PermissionCalls() const { return app->permission_log().size(); }

  rt::Ref<w_vomrak> window_;
};

// Thirteen codes for fourteen items, since qx_hlzlpj_yjjjrhl alone shows both 501 and 502.
const std::vector<std::string> kEveryCode = {
    "qx_hlqxsb", "qx_hljscwsb", "qx_ywbgsb", "qx_ddzcsb", "qx_hlsjsb", "qx_hltsjfsb",
    "qx_hlycsb", "qx_hlzlpj", "qx_hlzlpj_yjjjrhl", "qx_hlzlpj_bljc", "qx_hlzlpj_hlzljc",
    "qx_hlzlpj_zxhlzljc", "qx_hlzlpj_hlzljcmb"};

struct BarCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters and digits.
  const char* name;
  std::vector<std::string> codes;
  rt::Value iconid;
  std::vector<int> ids;
  size_t permission_calls;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class OutlookBarCases : public OutlookBarTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(OutlookBarCases, ShowsThePermittedItemsInTableOrder) {
  const BarCase& c = GetParam();
  EXPECT_EQ(Build(c.codes, c.iconid), c.ids);
  EXPECT_EQ(PermissionCalls(), c.permission_calls);
}

// Only iconid 50 opens the group: the 8 top items are asked for, then 5 more codes, 13 in all.
// ParentOnlyOpen still counts 13, as a refused code is asked for as well.
INSTANTIATE_TEST_SUITE_P(
    Permissions, OutlookBarCases,
    ::testing::Values(
        BarCase{"Nothing", {}, rt::Value(10), {}, 8},
        BarCase{"EverythingClosed", kEveryCode, rt::Value(10), {10, 15, 20, 25, 30, 40, 45, 50}, 8},
        BarCase{"EverythingOpen", kEveryCode, rt::Value(50),
                {10, 15, 20, 25, 30, 40, 45, 50, 501, 502, 505, 510, 515, 520}, 13},
        BarCase{"ParentOnlyOpen", {"qx_hlzlpj"}, rt::Value(50), {50}, 13},
        BarCase{"ChildWithoutParent", {"qx_hlzlpj_bljc"}, rt::Value(50), {505}, 13},
        BarCase{"NewerFormGoesWithOlder", {"qx_hlzlpj_yjjjrhl"}, rt::Value(50), {501, 502}, 13},
        BarCase{"OtherCodeKeepsGroupClosed", kEveryCode, rt::Value(501),
                {10, 15, 20, 25, 30, 40, 45, 50}, 8},
        BarCase{"NullCodeKeepsGroupClosed", {"qx_hlycsb", "qx_hlqxsb"},
                rt::Value::Null(rt::Type::Integer), {10, 45}, 8}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST_F(OutlookBarTest, GroupSettingsAndHighlight) {
  // 7 differs from the 1 and 2 a build writes, so a value left untouched can be told from a
  // written one.
  window_->dw_bar->ii_groupsontop = 7;
  window_->dw_bar->ii_groupsonbottom = 7;
  Build(kEveryCode, rt::Value(10));
  EXPECT_EQ(window_->dw_bar->ii_groupsonbottom, 1);
  EXPECT_EQ(window_->dw_bar->ii_groupsontop, 7);  // untouched by a closed build
  Build(kEveryCode, rt::Value(50));
  EXPECT_EQ(window_->dw_bar->ii_groupsontop, 2);
  Build(kEveryCode, rt::Value(10));
  EXPECT_EQ(window_->dw_bar->ii_groupsontop, 2);  // never set back
  EXPECT_EQ(window_->dw_bar->Describe("icontext.color"),
            "0\tIF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))");
}

}  // namespace
}  // namespace kestrova
