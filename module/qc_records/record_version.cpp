// The version of a stored record: its header table, its read at the load and
// its raise at the save.
#include "module/qc_records/record_version.h"

#include <array>
#include <string>

#include "module/host/application.h"
#include "module/qc_records/save_steps.h"

namespace kestrova::qc {

namespace {

struct VersionedForm {
  std::string_view form;
  std::string_view table;
};

// The report forms and the evaluation forms with the header table each
// stores its record in; a rectification form stores the record of its
// evaluation.
constexpr std::array<VersionedForm, 12> kVersionedForms = {{
    {"d_hlqxsb", "hl_hlqxsb"},
    {"d_hljscwsb", "hl_hljscwsb"},
    {"d_ywbgsb", "hl_ywbgsb"},
    {"d_ddzcsb", "hl_ddzcsb"},
    {"d_hlsjsb", "hl_hlsjsb"},
    {"d_hltsjfsb", "hl_hltsjfsb"},
    {"d_hlycsb", "hl_hlycsb"},
    {"d_hlzlpj_yjjjr", "hl_hlzlpj_yjjjr"},
    {"d_hlzlpj_yjjjr_zgcs", "hl_hlzlpj_yjjjr"},
    {"d_hlzlpj_bljc", "hl_hlzlpj_bljc"},
    {"d_hlzlpj_hlzljc", "hl_hlzlpj_hlzljc"},
    {"d_hlzlpj_hlzljc_zgcs", "hl_hlzlpj_hlzljc"},
}};

}  // namespace

std::string_view VersionTable(std::string_view form) {
  for (const VersionedForm& versioned : kVersionedForms) {
    if (versioned.form == form) return versioned.table;
  }
  return {};
}

void ReadRecordVersion(w_vomrak& window, std::string_view form, const rt::Value& jlxh) {
  window.il_bbh = -1;
  const std::string_view table = VersionTable(form);
  if (table.empty()) return;
  rt::Value bbh = rt::Value::Null(rt::Type::Long);
  const long sqlcode = host::sqlca().SelectInto(
      "SELECT bbh FROM " + std::string(table) + " WHERE jlxh = :al_jlxh", {jlxh}, {bbh});
  // A record that is gone or unreadable keeps -1: its save is refused.
  if (sqlcode != 0 || bbh.IsNull()) return;
  window.il_bbh = static_cast<int32_t>(bbh.AsInt());
}

bool ClaimRecordVersion(const w_vomrak& window, std::string_view form, int32_t jlxh) {
  const std::string_view table = VersionTable(form);
  if (table.empty()) return true;
  host::n_cst_tr& sqlca = host::sqlca();
  const long sqlcode = sqlca.Execute(
      "UPDATE " + std::string(table) + " SET bbh = bbh + 1 WHERE jlxh = :al_jlxh AND bbh = :al_bbh",
      {rt::Value(jlxh), rt::Value(window.il_bbh)});
  if (sqlcode == 0) return true;
  if (sqlcode != 100) {
    SqlcaRefused(kSaveFailed);
    return false;
  }
  sqlca.Rollback();
  SaveRefused(kChangedElsewhere);
  return false;
}

void KeepSavedVersion(w_vomrak& window, bool inserted) {
  window.il_bbh = inserted ? 0 : window.il_bbh + 1;
}

}  // namespace kestrova::qc
