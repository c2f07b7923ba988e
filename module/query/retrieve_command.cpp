// The retrieve command: the view of dw_1 loaded again from the database,
// with the stored query of the record type forgotten.
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "module/main_window/w_vomrak.h"

namespace kestrova {

namespace {

// The record forms whose record the command opens again, in upper case.
// The forms of the newer night-and-holiday evaluation are not among them:
// with one of them shown, the command shows the list of its type.
constexpr std::array<std::string_view, 12> kReopenedForms = {
    "D_HLQXSB",       "D_HLJSCWSB",          "D_YWBGSB",     "D_DDZCSB",
    "D_HLSJSB",       "D_HLTSJFSB",          "D_HLYCSB",     "D_HLZLPJ_YJJJR",
    "D_HLZLPJ_YJJJR_ZGCS", "D_HLZLPJ_BLJC", "D_HLZLPJ_HLZLJC", "D_HLZLPJ_HLZLJC_ZGCS",
};

bool IsReopenedForm(std::string_view dataobject) {
  std::string upper;
  for (char c : dataobject) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::string_view form : kReopenedForms) {
    if (form == upper) return true;
  }
  return false;
}

}  // namespace

rt::EventResult w_vomrak::OnRetrieveClicked() {
  wf_init();
  const std::string dataobject = dw_1->DataObject();
  // A form without its row (the record went elsewhere) has no record to
  // open again: the type's list is shown instead.
  const bool reopen = IsReopenedForm(dataobject) && dw_1->RowCount() > 0;
  dw_bar->TriggerEvent("ue_itemclicked",
                       {rt::Value(1), rt::Value(static_cast<int32_t>(dw_bar->ii_iconid)),
                        rt::Value(reopen ? dataobject : std::string()), rt::Value(""), rt::Value("")});
  return std::nullopt;
}

}  // namespace kestrova
