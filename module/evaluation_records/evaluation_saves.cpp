// The evaluation saves of the main window: an evaluation form, or its
// re-evaluation copy, stored as a header row and one row per item value
// (form_save.h), each kind in its own pair of tables.
#include <array>

#include "module/evaluation_records/form_save.h"
#include "module/main_window/w_vomrak.h"

namespace kestrova {

namespace {

using evaluation::FormStore;
using evaluation::HeaderColumn;
using evaluation::SaveForm;

// The values are bound by position, so this order and both statements of kNight must change
// together: with pjrq moved ahead of pbmc here alone, the date would land in :ls_pbmc.
constexpr std::array<HeaderColumn, 8> kNightHeader = {{
    {"jlxh", rt::Type::Long},
    {"ksdm", rt::Type::String},
    {"pbmc", rt::Type::String},
    {"pjrq", rt::Type::DateTime},
    {"zgksrq", rt::Type::DateTime},
    {"zgjsrq", rt::Type::DateTime},
    {"hszqm", rt::Type::String},
    {"hszqmrq", rt::Type::DateTime},
}};

// The INSERT takes all eight values; the UPDATE takes the seven from ksdm to hszqmrq and then jlxh
// for its WHERE.
constexpr FormStore kNight = {
    "INSERT INTO hl_hlzlpj_yjjjr (jlxh, ksdm, pbmc, pjrq, zgksrq, zgjsrq, hszqm, hszqmrq) "
    "VALUES (:ll_jlxh, :ls_ksdm, :ls_pbmc, :ldt_pjrq, :ldt_zgksrq, :ldt_zgjsrq, :ls_hszqm, "
    ":ldt_hszqmrq)",
    "UPDATE hl_hlzlpj_yjjjr SET ksdm = :ls_ksdm, pbmc = :ls_pbmc, pjrq = :ldt_pjrq, "
    "zgksrq = :ldt_zgksrq, zgjsrq = :ldt_zgjsrq, hszqm = :ls_hszqm, hszqmrq = :ldt_hszqmrq "
    "WHERE jlxh = :ll_jlxh",
    kNightHeader,
    "hl_hlzlpj_yjjjrmx",
    "请输入准确的扣分值！",
    false,
};

// The copy's header has no zgksrq or zgjsrq, so its save leaves out what the form holds in them.
constexpr std::array<HeaderColumn, 6> kNightCopyHeader = {{
    {"jlxh", rt::Type::Long},
    {"ksdm", rt::Type::String},
    {"pbmc", rt::Type::String},
    {"pjrq", rt::Type::DateTime},
    {"hszqm", rt::Type::String},
    {"hszqmrq", rt::Type::DateTime},
}};

// Its own two tables keep the first evaluation's rows untouched under the same jlxh. The score
// shown on loading adds 100 to the csz2 sum of this item table: stored deductions of -3 and -2
// give 95.
constexpr FormStore kNightCopy = {
    "INSERT INTO hl_hlzlpj_yjjjr_fp (jlxh, ksdm, pbmc, pjrq, hszqm, hszqmrq) "
    "VALUES (:ll_jlxh, :ls_ksdm, :ls_pbmc, :ldt_pjrq, :ls_hszqm, :ldt_hszqmrq)",
    "UPDATE hl_hlzlpj_yjjjr_fp SET ksdm = :ls_ksdm, pbmc = :ls_pbmc, pjrq = :ldt_pjrq, "
    "hszqm = :ls_hszqm, hszqmrq = :ldt_hszqmrq WHERE jlxh = :ll_jlxh",
    kNightCopyHeader,
    "hl_hlzlpj_yjjjrmx_fp",
    "请输入准确的复评扣分值！",
    false,
};

constexpr std::array<HeaderColumn, 4> kRecordHeader = {{
    {"jlxh", rt::Type::Long},
    {"ksdm", rt::Type::String},
    {"blfl", rt::Type::String},
    {"pjrq", rt::Type::DateTime},
}};

// A stored record loaded with a jlxh above 0 carries flag 1 and so takes the UPDATE; the INSERT
// needs flag 0.
constexpr FormStore kRecord = {
    "INSERT INTO hl_hlzlpj_bljc (jlxh, ksdm, blfl, pjrq) VALUES (:ll_jlxh, :ls_ksdm, :ls_blfl, "
    ":ldt_pjrq)",
    "UPDATE hl_hlzlpj_bljc SET ksdm = :ls_ksdm, blfl = :ls_blfl, pjrq = :ldt_pjrq WHERE jlxh = "
    ":ll_jlxh",
    kRecordHeader,
    "hl_hlzlpj_bljcmx",
    "请输入准确的扣分值！",
    false,
};

// Shared by kInspection and kInspectionCopy, so a change here touches four statements. mbjlxh
// stands fourth, unlike in the loader's column list, which follows its own SELECT.
constexpr std::array<HeaderColumn, 8> kInspectionHeader = {{
    {"jlxh", rt::Type::Long},
    {"ksdm", rt::Type::String},
    {"pjrq", rt::Type::DateTime},
    {"mbjlxh", rt::Type::Long},
    {"zgksrq", rt::Type::DateTime},
    {"zgjsrq", rt::Type::DateTime},
    {"hszqm", rt::Type::String},
    {"hszqmrq", rt::Type::DateTime},
}};

// With a template of pxxh 1 and 3 the groups are a and c, so a "db_" column whose name begins with
// b has its item row deleted.
constexpr FormStore kInspection = {
    "INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh, zgksrq, zgjsrq, hszqm, hszqmrq) "
    "VALUES (:ll_jlxh, :ls_ksdm, :ldt_pjrq, :ll_mbjlxh, :ldt_zgksrq, :ldt_zgjsrq, :ls_hszqm, "
    ":ldt_hszqmrq)",
    "UPDATE hl_hlzlpj_hlzljc SET ksdm = :ls_ksdm, pjrq = :ldt_pjrq, mbjlxh = :ll_mbjlxh, "
    "zgksrq = :ldt_zgksrq, zgjsrq = :ldt_zgjsrq, hszqm = :ls_hszqm, hszqmrq = :ldt_hszqmrq "
    "WHERE jlxh = :ll_jlxh",
    kInspectionHeader,
    "hl_hlzlpj_hlzljcmx",
    "请输入准确的扣分值！",
    true,
};

constexpr FormStore kInspectionCopy = {
    "INSERT INTO hl_hlzlpj_hlzljc_fp (jlxh, ksdm, pjrq, mbjlxh, zgksrq, zgjsrq, hszqm, hszqmrq) "
    "VALUES (:ll_jlxh, :ls_ksdm, :ldt_pjrq, :ll_mbjlxh, :ldt_zgksrq, :ldt_zgjsrq, :ls_hszqm, "
    ":ldt_hszqmrq)",
    "UPDATE hl_hlzlpj_hlzljc_fp SET ksdm = :ls_ksdm, pjrq = :ldt_pjrq, mbjlxh = :ll_mbjlxh, "
    "zgksrq = :ldt_zgksrq, zgjsrq = :ldt_zgjsrq, hszqm = :ls_hszqm, hszqmrq = :ldt_hszqmrq "
    "WHERE jlxh = :ll_jlxh",
    kInspectionHeader,
    "hl_hlzlpj_hlzljcmx_fp",
    "请输入准确的扣分值！",
    true,
};

}  // namespace

// After 0 the caller still has to commit; after -1 the rollback has also undone whatever the
// caller wrote earlier in the same transaction.
int w_vomrak::wf_update_yjjjr(rt::DataWindowBase& adw_dw) { return SaveForm(adw_dw, kNight); }

int w_vomrak::wf_update_bljc(rt::DataWindowBase& adw_dw) { return SaveForm(adw_dw, kRecord); }

int w_vomrak::wf_update_yjjjr_fp(rt::DataWindowBase& adw_dw) {
  return SaveForm(adw_dw, kNightCopy);
}

int w_vomrak::wf_update_hlzljc(rt::DataWindowBase& adw_dw) { return SaveForm(adw_dw, kInspection); }

// Row 1 must carry the right mbjlxh: one that matches no template rows leaves no groups, and the
// item rows of the "db_" columns are deleted.
int w_vomrak::wf_update_hlzljc_fp(rt::DataWindowBase& adw_dw) {
  return SaveForm(adw_dw, kInspectionCopy);
}

}  // namespace kestrova
