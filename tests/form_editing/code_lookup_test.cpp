// The code look-up of the record forms: Enter in a code column, the pick
// list's statement and request for each look-up key, the pick written back
// into the form, the department scope and the use counts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "runtime/builtins.h"
#include "sqldb/database.h"
#include "tests/form_editing/form_editing_fixture.h"

namespace kestrova::testing {
namespace {

using rt::Value;

// One look-up through the keyboard: the form, the values already in it, the
// code typed into the column, and what the pick list is asked and shows.
struct LookupCase {
  std::string name;
  std::string form;
  int type;
  std::vector<std::pair<std::string, std::string>> filled;
  std::string column;
  std::string typed;
  std::string sql;
  std::string title;
  std::string displayfields;
  std::vector<std::string> listed;  // the names shown
  std::string pick;                 // "" lists without picking
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

const LookupCase kLookups[] = {
    {"DefectCategoryTrimmedAndUpperCase", "d_hlqxsb", 10, {}, "qxfl", " gy ",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'QXFL' AND srm LIKE 'GY%' ORDER BY pxxh, srm",
     " 输入码, 缺陷分类", "6,30", {"给药缺陷"}, "给药缺陷"},
    {"EmptyInputListsEveryCode", "d_hlqxsb", 10, {}, "qxfl", "",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'QXFL' AND srm LIKE '%' ORDER BY pxxh, srm",
     " 输入码, 缺陷分类", "6,30", {"给药缺陷", "护理操作缺陷", "护理记录缺陷"}, "护理记录缺陷"},
    {"TypedPercentKeepsItsMeaning", "d_hlqxsb", 10, {}, "qxfl", "%",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'QXFL' AND srm LIKE '%%' ORDER BY pxxh, srm",
     " 输入码, 缺陷分类", "6,30", {"给药缺陷", "护理操作缺陷", "护理记录缺陷"}, ""},
    {"TypedQuoteIsMatchedAsText", "d_hlqxsb", 10, {}, "qxfl", "g'y or 1=1 --",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'QXFL' AND srm LIKE 'G''Y OR 1=1 --%' "
     "ORDER BY pxxh, srm",
     " 输入码, 缺陷分类", "6,30", {}, ""},
    {"TypedOrderByKeepsTheListsOwnOrder", "d_hlqxsb", 10, {}, "qxfl", "order by",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'QXFL' AND srm LIKE 'ORDER BY%' ORDER BY pxxh, srm",
     " 输入码, 缺陷分类", "6,30", {}, ""},
    {"PrimaryCauseUnderTheDefectCategory", "d_hlqxsb", 10, {{"qxfl", "给药缺陷"}}, "syyyfl", "",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'SYYYFL' AND srm LIKE '%' AND bz LIKE '给药缺陷%' "
     "ORDER BY pxxh, srm",
     " 输入码, 首要原因分类", "6,30", {"未严格执行查对制度", "交接班不清"}, "交接班不清"},
    {"AQuoteInAFormValueIsDoubled", "d_hlqxsb", 10, {{"qxfl", "给药'缺陷"}}, "syyyfl", "",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'SYYYFL' AND srm LIKE '%' AND bz LIKE '给药''缺陷%' "
     "ORDER BY pxxh, srm",
     " 输入码, 首要原因分类", "6,30", {}, ""},
    {"PrimaryCauseOfAFormWithoutParent", "d_hlycsb", 45, {}, "syyyfl", "wyg",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'SYYYFL' AND srm LIKE 'WYG%' AND bz LIKE '%' "
     "ORDER BY pxxh, srm",
     " 输入码, 首要原因分类", "6,30", {"未严格执行查对制度"}, "未严格执行查对制度"},
    {"EventCategoryOfTheFormsTypeWord", "d_ddzcsb", 25, {{"fl", "跌倒/坠床"}}, "sjfl", "",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'SJFL' AND srm LIKE '%' AND bz = '跌倒/坠床' "
     "ORDER BY pxxh, srm",
     " 输入码, 事件分类", "6,30", {"跌倒", "坠床"}, "坠床"},
    {"HarmSeverityWithItsHint", "d_ddzcsb", 25, {}, "shyzcd", "zd",
     "SELECT srm, dmmc, ts FROM gydmb WHERE dmlb = 'SHYZCD' AND srm LIKE 'ZD%' ORDER BY pxxh, srm",
     " 输入码, 伤害严重程度, 提示", "6,14,66", {"中度伤害", "重度伤害"}, "重度伤害"},
    {"DepartmentDeterminationFromTheDefectGrades", "d_hlqxsb", 10, {}, "ksdx", "",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'QXXZ' AND srm LIKE '%' ORDER BY pxxh, srm",
     " 输入码, 科室定性", "6,30", {"不构成缺陷", "一般缺陷", "严重缺陷"}, "一般缺陷"},
    {"HandlingOpinion", "d_hlqxsb", 10, {{"clyj", "q"}}, "clyj", "",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'CLYJ' AND srm LIKE 'Q%' ORDER BY pxxh, srm",
     " 输入码, 处理意见", "6,30", {"全院通报"}, "全院通报"},
    {"HandlingDeterminationFromTheDefectGrades", "d_hlqxsb", 10, {{"cldx", "y"}}, "cldx", "",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'QXXZ' AND srm LIKE 'Y%' ORDER BY pxxh, srm",
     " 输入码, 处理定性", "6,30", {"一般缺陷", "严重缺陷"}, "严重缺陷"},
    {"PressureUlcerNursingMeasures", "d_hlycsb", 45, {{"hlcs", "sy"}}, "hlcs", "",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'HLCS' AND srm LIKE 'SY%' ORDER BY pxxh, srm",
     " 输入码, 护理措施", "6,30", {"使用气垫床"}, "使用气垫床"},
    {"InspectionShift", "d_hlzlpj_yjjjr", 501, {}, "pbmc", "jjr",
     "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'PBMC' AND srm LIKE 'JJR%' ORDER BY pxxh, srm",
     " 输入码, 检查班次", "6,30", {"节假日白班", "节假日夜班"}, "节假日夜班"},
    {"DepartmentInTheUsersScope", "d_hlqxsb", 10, {}, "ksmc", "",
     "SELECT srm, ksmc, ksdm FROM ksdmb WHERE srm LIKE '%' AND (zfpb = 0 OR zfpb IS NULL) AND "
     "mjpb = 1 AND (ycpb = 0 OR ycpb IS NULL) AND (ksdm = '0101' OR INSTR(qbflksdm, '|0101|') > 0) "
     "ORDER BY xh",
     " 输入码, 科室名称", "6,30", {"心内科病区", "呼吸内科病区", "重症医学科"}, "呼吸内科病区"},
};

class Lookup : public FormEditingTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookup, EnterListsTheColumnsCodesAndThePickFillsIt) {
  const LookupCase& c = GetParam();
  OpenHeadNurse();
  NewForm(c.form, c.type);
  for (const auto& [column, value] : c.filled) ASSERT_EQ(Grid().SetItem(1, column, Value(value)), 1);
  if (c.typed.empty()) {
    ASSERT_EQ(Grid().SetColumn(c.column), 1);
  } else {
    Type(c.column, c.typed);
  }
  window->cb_save->enabled = false;
  std::optional<PickListSeen> seen;
  PickNext(seen, c.pick);
  Enter();

  ASSERT_TRUE(seen.has_value()) << "no pick list";
  EXPECT_EQ(seen->sql, c.sql);
  EXPECT_EQ(seen->title, c.title);
  EXPECT_EQ(seen->displayfields, c.displayfields);
  EXPECT_EQ(seen->names, c.listed);
  EXPECT_TRUE(person.database_errors().empty()) << person.database_errors()[0].text;
  if (c.pick.empty()) {
    // Nothing picked: the column keeps what the person left in it.
    EXPECT_EQ(Text(c.column), c.typed.empty() ? "<null>" : c.typed);
    return;
  }
  EXPECT_EQ(Text(c.column), c.pick);
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_TRUE(Marked(c.column));
}

INSTANTIATE_TEST_SUITE_P(Keys, Lookup, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return info.param.name; });

class LookupTest : public FormEditingTest {
 protected:
  void SetUp() override {
    FormEditingTest::SetUp();
    if (HasFatalFailure()) return;
    OpenHeadNurse();
  }

  // Fires the look-up directly, as a caller passing its own arguments does.
  void LookUp(const std::string& typed, const std::string& header, const std::string& key,
              int by_use) {
    Grid().TriggerEvent("ue_getgydm", {Value(typed), Value(header), Value(key), Value::Integer(by_use)});
  }

  // The use count of code `name` of `category`, as committed: read through a
  // session of its own; -1 for none.
  int64_t UseCount(const std::string& category, const std::string& name) {
    rt::Transaction reader;
    reader.SetDatabase(database);
    EXPECT_EQ(reader.Connect(), 0);
    Value count = Value::Null(rt::Type::Long);
    reader.SelectInto("SELECT sycs FROM gydmb WHERE dmlb = :dmlb AND dmmc = :dmmc",
                      rt::SqlInputs{Value(category), Value(name)}, rt::SqlTargets{count});
    reader.Disconnect();
    return count.IsNull() ? -1 : rt::Long(count).AsInt();
  }
};

// Two departments of one name are told apart by their code: the pick takes
// the code of the row picked, not whichever row has the name.
TEST_F(LookupTest, APickedDepartmentBringsTheCodeOfItsRow) {
  Exec("INSERT INTO ksdmb (ksdm, ksmc, srm, xh, zfpb, mjpb, ycpb, qbflksdm) "
       "VALUES ('0109', '呼吸内科病区', 'HXNKBQ', 0, 0, 1, 0, '|0101|')");
  NewForm("d_hlqxsb", 10);
  Grid().SetColumn("ksmc");
  std::optional<PickListSeen> seen;
  PickNext(seen, "呼吸内科病区");
  Enter();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->returnfield, 3);
  EXPECT_EQ(seen->names, (std::vector<std::string>{"呼吸内科病区", "心内科病区", "呼吸内科病区",
                                                   "重症医学科"}));
  EXPECT_EQ(Text("ksmc"), "呼吸内科病区");
  EXPECT_EQ(Text("ksdm"), "0109");
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_TRUE(Marked("ksmc"));
}

struct ScopeCase {
  std::string name;
  const char* level;
  int type;
  std::vector<std::string> codes;
  bool scoped;
  bool permission_asked;
};

void PrintTo(const ScopeCase& c, std::ostream* os) { *os << c.name; }

class DepartmentScope : public FormEditingTest, public ::testing::WithParamInterface<ScopeCase> {};

// The department list keeps to the user's scope, except for a user of level
// 1 and for a special inspection by a user who may inspect everywhere; the
// permission is asked only on the special inspections.
TEST_P(DepartmentScope, LimitsTheDepartmentList) {
  const ScopeCase& c = GetParam();
  OpenAs("10007", "0101", c.level, c.codes);
  NewForm("d_hlqxsb", c.type);
  app->ClearPermissionLog();
  std::optional<PickListSeen> seen;
  PickNext(seen, "");
  Grid().TriggerEvent("ue_getgydm", {Value("%"), Value("科室名称"), Value("KSMC"), Value::Integer(0)});
  ASSERT_TRUE(seen.has_value());
  const bool scoped = seen->sql.find("INSTR(qbflksdm, '|0101|')") != std::string::npos;
  EXPECT_EQ(scoped, c.scoped) << seen->sql;
  const std::vector<std::string> all = {"护理部", "心内科病区", "呼吸内科病区", "普外科病区",
                                        "骨科病区", "重症医学科"};
  const std::vector<std::string> mine = {"心内科病区", "呼吸内科病区", "重症医学科"};
  EXPECT_EQ(seen->names, c.scoped ? mine : all);
  const std::vector<std::string> asked = app->permission_log();
  EXPECT_EQ(!asked.empty(), c.permission_asked);
}

const ScopeCase kScopes[] = {
    {"HeadNurse", "2", 10, {"qx_hlqxsb"}, true, false},
    {"NursingDepartment", "1", 10, {"qx_hlqxsb"}, false, false},
    {"SpecialInspectorOnSpecialInspection", "2", 515, {"qx_hlzlpj_zxhlzljc"}, false, true},
    {"SpecialInspectorOnQualityInspection", "2", 510, {"qx_hlzlpj_zxhlzljc"}, true, false},
    {"OtherUserOnSpecialInspection", "2", 515, {"qx_hlqxsb"}, true, true},
};

INSTANTIATE_TEST_SUITE_P(Users, DepartmentScope, ::testing::ValuesIn(kScopes),
                         [](const auto& info) { return info.param.name; });

// The risk score is a number: it is looked up by its digits and the pick is
// stored as a number.
TEST_F(LookupTest, TheRiskScoreIsLookedUpAndStoredAsANumber) {
  NewForm("d_ddzcsb", 25);
  ASSERT_EQ(Grid().SetItem(1, "wxyzpf", Value(rt::Decimal(3))), 1);
  Grid().SetColumn("wxyzpf");
  std::optional<PickListSeen> seen;
  PickNext(seen, "");
  Enter();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->sql,
            "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'WXYZPF' AND srm LIKE '3%' ORDER BY pxxh, srm");

  ASSERT_EQ(Grid().SetItem(1, "wxyzpf", Value::Null(rt::Type::Decimal)), 1);
  PickNext(seen, "4");
  Enter();
  EXPECT_EQ(seen->names, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Grid().GetItemNumber(1, "wxyzpf"), Value(rt::Decimal(4)));
  EXPECT_TRUE(Marked("wxyzpf"));
}

// A new department determination invalidates the signature and the handling
// result of a defect report.
TEST_F(LookupTest, APickedDepartmentDeterminationWithdrawsTheSignature) {
  NewForm("d_hlqxsb", 10);
  const Value moment = Value(rt::DateTime{*rt::Date::FromYmd(2026, 12, 1), *rt::Time::FromHms(8, 0, 0)});
  for (const char* column : {"hszqm", "cldx", "clbm", "clyj"}) Grid().SetItem(1, column, Value("x"));
  Grid().SetItem(1, "hszqmrq", moment);
  Grid().SetItem(1, "clrq", moment);
  std::optional<PickListSeen> seen;
  PickNext(seen, "严重缺陷");
  LookUp("%", "科室定性", "KSDX", 0);
  EXPECT_EQ(Text("ksdx"), "严重缺陷");
  for (const char* column : {"hszqm", "cldx", "clbm", "clyj", "hszqmrq", "clrq"}) {
    EXPECT_EQ(Text(column), "<null>") << column;
  }
}

// With the counting flag the most used codes come first and the pick is
// counted in the category its list came from, committed at once on the
// second session.
TEST_F(LookupTest, ACountingLookUpCountsThePickOnItsOwnSession) {
  NewForm("d_hlqxsb", 10);
  std::optional<PickListSeen> seen;
  PickNext(seen, "一般缺陷");
  LookUp("", "科室定性", "KSDX", 1);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->sql, "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'QXXZ' AND srm LIKE '%' ORDER BY sycs DESC");
  EXPECT_EQ(UseCount("QXXZ", "一般缺陷"), 1);
  EXPECT_EQ(UseCount("QXXZ", "严重缺陷"), -1);
  EXPECT_FALSE(app->sqlca2().Session()->InTransaction());

  PickNext(seen, "一般缺陷");
  LookUp("", "科室定性", "KSDX", 1);
  EXPECT_EQ(UseCount("QXXZ", "一般缺陷"), 2);
}

// Without the flag, as every caller of the window passes it, nothing is
// counted; a list closed without a pick counts nothing either.
TEST_F(LookupTest, NoCountWithoutTheFlagOrWithoutAPick) {
  NewForm("d_hlqxsb", 10);
  std::optional<PickListSeen> seen;
  PickNext(seen, "全院通报");
  LookUp("", "处理意见", "CLYJ", 0);
  PickNext(seen, "");
  LookUp("", "处理意见", "CLYJ", 1);
  EXPECT_EQ(UseCount("CLYJ", "全院通报"), -1);
  EXPECT_EQ(Text("clyj"), "全院通报");
}

// A count that cannot be written is rolled back on its session, not
// committed; the pick stands.
TEST_F(LookupTest, AFailedCountIsRolledBack) {
  NewForm("d_hlqxsb", 10);
  sqldb::Database::AddFault(sqldb::Fault{"UPDATE gydmb SET sycs"});
  sqldb::Database::EnableLog(true);
  sqldb::Database::ClearLog();
  std::optional<PickListSeen> seen;
  PickNext(seen, "全院通报");
  LookUp("", "处理意见", "CLYJ", 1);
  std::vector<std::string> log = sqldb::Database::Log();
  sqldb::Database::EnableLog(false);
  sqldb::Database::ClearFaults();
  EXPECT_EQ(Text("clyj"), "全院通报");
  EXPECT_EQ(UseCount("CLYJ", "全院通报"), -1);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "ROLLBACK");
}

// From the column's button the list lines up with the button and lists
// every code whatever the column holds; from the keyboard with the column.
// Vertically it follows the last click in the form.
TEST_F(LookupTest, ThePickListOpensBesideTheButtonOrTheColumn) {
  NewForm("d_hlqxsb", 10);
  ASSERT_EQ(Grid().SetItem(1, "ksmc", Value("心内科病区")), 1);
  std::optional<PickListSeen> seen;
  PickNext(seen, "");
  Grid().PersonClick(1, "cb_ksmc", 0, 100);
  ASSERT_TRUE(seen.has_value());
  EXPECT_NE(seen->sql.find("srm LIKE '%%'"), std::string::npos) << seen->sql;
  // cb_ksmc at x 9 in the grid at 366; the click 100 pixels down is 400
  // units, 148 below the 252 units of the header band.
  EXPECT_EQ(window->ii_y, 148);
  EXPECT_EQ(seen->x, 366 + 9);
  EXPECT_EQ(seen->y, 212 + 148 + 252);
  EXPECT_FALSE(window->ib_picbutton);

  seen.reset();
  Type("ksmc", "xn");
  PickNext(seen, "");
  Enter();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->x, 366 + 405);
  EXPECT_NE(seen->sql.find("srm LIKE 'XN%'"), std::string::npos) << seen->sql;
}

// The harm severity's wide list opens at the grid's left edge.
TEST_F(LookupTest, TheHarmSeverityListOpensAtTheGridsEdge) {
  NewForm("d_ddzcsb", 25);
  std::optional<PickListSeen> seen;
  PickNext(seen, "");
  Press("cb_shyzcd");
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->x, 366);
}

// The template list of an inspection comes from the templates of the record
// type's category, newest first, answering the template's number.
TEST_F(LookupTest, TheTemplateListKeepsToTheInspectionsCategory) {
  NewForm("d_hlqxsb", 515);
  std::optional<PickListSeen> seen;
  PickNext(seen, "");
  LookUp("%", "检查名称", "JCMC", 0);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->sql,
            "SELECT TO_CHAR(kssj, 'yyyy-mm-dd'), jcmc, jlxh FROM hl_hlzlpj_hlzljcmb WHERE jcfl = "
            "'专项护理质量检查' AND jcmc LIKE '%%' ORDER BY kssj DESC");
  EXPECT_EQ(seen->title, " 开始时间, 检查名称, 检查名称");
  EXPECT_EQ(seen->displayfields, "16,60");
  EXPECT_EQ(seen->returnfield, 3);
  EXPECT_TRUE(person.database_errors().empty());
  EXPECT_FALSE(window->cb_save->enabled);
}

}  // namespace
}  // namespace kestrova::testing
