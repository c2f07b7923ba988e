// The loader's list mode: the query controls, the list's scope and add
// right, the retrieval and the re-selection of the record opened last.
#include <array>
#include <string>

#include "module/host/application.h"
#include "module/host/gf_gnqxkz.h"
#include "module/main_window/load_state.h"
#include "runtime/operators.h"

namespace kestrova {

namespace {

// What a list's permission decides: the hospital-wide query of a report
// list (the level becomes 1) or the add right of an evaluation list.
struct ListRight {
  std::string_view list;
  std::string_view code;
  bool widens_scope;  // else it sets the new button
};

constexpr std::array<ListRight, 11> kListRights = {{
    {"d_hlqxsbcx", "qx_hlqxsbcx_qycx", true},
    {"d_hljscwsbcx", "qx_hljscwsbcx_qycx", true},
    {"d_ywbgsbcx", "qx_ywbgsbcx_qycx", true},
    {"d_ddzcsbcx", "qx_ddzcsbcx_qycx", true},
    {"d_hlsjsbcx", "qx_hlsjsbcx_qycx", true},
    {"d_hltsjfsbcx", "qx_hltsjfsbcx_qycx", true},
    {"d_hlycsbcx", "qx_hlycsbcx_qycx", true},
    {"d_hlzlpj_yjjjrcx", "qx_hlzlpj_yjjjrhl_new", false},
    {"d_hlzlpj_bljccx", "qx_hlzlpj_bljc_new", false},
    {"d_hlzlpj_hlzljccx", "qx_hlzlpj_hlzljc_new", false},
    {"d_hlzlpj_zxhlzljccx", "qx_hlzlpj_zxhlzljc", false},
}};

const ListRight* FindListRight(std::string_view list) {
  for (const ListRight& right : kListRights) {
    if (right.list == list) return &right;
  }
  return nullptr;
}

}  // namespace

void w_vomrak::LoadList(LoadState& state) {
  cb_js->enabled = true;
  cb_zdyjs->enabled = true;
  cb_filter->enabled = true;
  cb_find->enabled = true;
  uo_1->enabled = true;

  if (const ListRight* right = FindListRight(dw_1->DataObject())) {
    const bool granted = rt::IsTrue(host::gf_gnqxkz(right->code));
    if (right->widens_scope) {
      if (granted) state.ldec_yhzdj = rt::Value(rt::Decimal(1));
    } else {
      cb_new->enabled = granted;
    }
  } else {
    // The list of 502 and the template list take new records without a test.
    cb_new->enabled = true;
  }

  const host::str_login& login = host::login();
  dw_1->Retrieve(std::vector<rt::Value>{rt::Value(0), state.ldec_yhzdj, login.ksdm,
                                        state.ldt_begintime, state.ldt_endtime, login.userid});
  const long row = dw_1->Find("jlxh = " + std::to_string(il_jlxh), 1, dw_1->RowCount());
  if (row > 0) {
    dw_1->ScrollToRow(row);
    dw_1->SelectRow(0, false);
    dw_1->SelectRow(row, true);
    cb_delete->enabled = true;
  }
}

}  // namespace kestrova
