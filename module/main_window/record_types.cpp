/*
 * Keeps the fixed table of record types and answers look-ups by code and by list object, tests on
 * form names, and the choice of form for a score. Look-ups walk the table from the top and return
 * pointers into static storage, valid for the whole run. The form tests use two separate name
 * lists, which must be kept in step with the table by hand.
 */
#include "module/main_window/record_types.h"

#include <array>

#include "runtime/operators.h"

namespace kestrova {

namespace {

constexpr std::string_view kReportGroup = "质量控制";
constexpr std::string_view kEvaluationGroupText = "护理质量评价";
constexpr std::string_view kItemPicture = "pic\\bmp\\dmwh2.bmp";

// Codes and non-empty list names are unique, so a look-up can stop at its first match. Form names
// are not: 510 and 515 share both their forms, so a form alone does not identify a type.
constexpr std::array<RecordType, 14> kRecordTypes = {{
    {10, "护理缺陷上报", kReportGroup, kItemPicture, "qx_hlqxsb", "d_hlqxsbcx", "d_hlqxsb", ""},
    {15, "护理近似错误上报", kReportGroup, kItemPicture, "qx_hljscwsb", "d_hljscwsbcx", "d_hljscwsb", ""},
    {20, "意外拔管上报", kReportGroup, kItemPicture, "qx_ywbgsb", "d_ywbgsbcx", "d_ywbgsb", ""},
    {25, "跌倒/坠床上报", kReportGroup, kItemPicture, "qx_ddzcsb", "d_ddzcsbcx", "d_ddzcsb", ""},
    {30, "护理事件上报", kReportGroup, kItemPicture, "qx_hlsjsb", "d_hlsjsbcx", "d_hlsjsb", ""},
    {40, "护理投诉纠纷上报", kReportGroup, kItemPicture, "qx_hltsjfsb", "d_hltsjfsbcx", "d_hltsjfsb", ""},
    {45, "护理压疮上报", kReportGroup, kItemPicture, "qx_hlycsb", "d_hlycsbcx", "d_hlycsb", ""},
    {kEvaluationGroup, kEvaluationGroupText, kReportGroup, "pic\\bmp\\dmwh1.bmp", "qx_hlzlpj", "", "", ""},
    {501, "夜间/节假日护理", kEvaluationGroupText, kItemPicture, "qx_hlzlpj_yjjjrhl", "d_hlzlpj_yjjjrcx",
     "d_hlzlpj_yjjjr", "d_hlzlpj_yjjjr_zgcs"},
    {502, "夜间/节假日（新）", kEvaluationGroupText, kItemPicture, "", "d_hlzlpj_yjjjrcx2",
     "d_hlzlpj_yjjjr2", "d_hlzlpj_yjjjr_zgcs2"},
    {505, "病历检查", kEvaluationGroupText, kItemPicture, "qx_hlzlpj_bljc", "d_hlzlpj_bljccx",
     "d_hlzlpj_bljc", ""},
    {510, "护理质量检查", kEvaluationGroupText, kItemPicture, "qx_hlzlpj_hlzljc", "d_hlzlpj_hlzljccx",
     "d_hlzlpj_hlzljc", "d_hlzlpj_hlzljc_zgcs"},
    {515, "专项护理质量检查", kEvaluationGroupText, kItemPicture, "qx_hlzlpj_zxhlzljc",
     "d_hlzlpj_zxhlzljccx", "d_hlzlpj_hlzljc", "d_hlzlpj_hlzljc_zgcs"},
    {520, "护理质量检查模板", kEvaluationGroupText, kItemPicture, "qx_hlzlpj_hlzljcmb",
     "d_hlzlpj_hlzljcmbcx", "d_hlzlpj_hlzljcmbcx", ""},
}};

constexpr std::array<std::string_view, 7> kReportForms = {
    "d_hlqxsb", "d_hljscwsb", "d_ywbgsb", "d_ddzcsb", "d_hlsjsb", "d_hltsjfsb", "d_hlycsb"};

// Covers the forms of 501, 505, 510 and 515; those of 502 and 520 are absent, so IsRecordForm
// answers false for them.
constexpr std::array<std::string_view, 5> kEvaluationForms = {
    "d_hlzlpj_yjjjr", "d_hlzlpj_yjjjr_zgcs", "d_hlzlpj_bljc", "d_hlzlpj_hlzljc",
    "d_hlzlpj_hlzljc_zgcs"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view entry : names) {
    if (entry == name) return true;
  }
  return false;
}

}  // namespace

std::span<const RecordType> RecordTypes() { return kRecordTypes; }

const RecordType* FindRecordType(int code) {
  for (const RecordType& type : kRecordTypes) {
    if (type.code == code) return &type;
  }
  return nullptr;
}

const RecordType* FindRecordTypeByList(std::string_view dataobject) {
  for (const RecordType& type : kRecordTypes) {
    // Type 50 has an empty list, so without the first test an empty name would find it.
    if (!type.list.empty() && type.list == dataobject) return &type;
  }
  return nullptr;
}

// Tests the range, not the table: 35 passes although no type has that code.
bool IsReportType(int code) { return code >= 10 && code <= 45; }

bool IsReportForm(std::string_view dataobject) { return Contains(kReportForms, dataobject); }

bool IsEvaluationForm(std::string_view dataobject) { return Contains(kEvaluationForms, dataobject); }

bool IsRecordForm(std::string_view dataobject) {
  return IsReportForm(dataobject) || IsEvaluationForm(dataobject);
}

std::string_view FormForScore(const RecordType& type, const rt::Value& score) {
  // A null score counts as not below and never reaches the comparison. For type 510 a score of 90
  // gives the rectification form and 91 the plain one; for 505, which has no rectification form,
  // 90 gives the plain form too.
  const bool below = !score.IsNull() && rt::IsTrue(rt::Lt(score, rt::Value(91)));
  if (below && !type.rectification_form.empty()) return type.rectification_form;
  return type.form;
}

}  // namespace kestrova
