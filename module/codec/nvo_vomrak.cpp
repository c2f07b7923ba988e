#include "module/codec/nvo_vomrak.h"

#include <string>
#include <string_view>
#include <vector>

#include "module/codec/nvo_vomrak_xxlr.h"
#include "module/host/application.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/operators.h"

namespace kestrova {

namespace {

// One sub-record kind as the loader handles it: the main window's datastore
// variable, the list's DataWindow object, the form column that shows its
// text and whether the text is appended to the column.
struct SubRecordKind {
  rt::Owner<rt::DataStore> w_vomrak::*datastore;
  std::string_view dataobject;
  std::string_view column;
  int append;
};

constexpr SubRecordKind kHzxx{&w_vomrak::ids_hz, "D_VOMRAK_HZXX", "HZXX", 0};
constexpr SubRecordKind kFsz{&w_vomrak::ids_fsz, "D_VOMRAK_FSZ", "FSZ", 0};
constexpr SubRecordKind kKsrydx{&w_vomrak::ids_ksrydx, "D_VOMRAK_KSRYDX", "KSRYDX", 0};
constexpr SubRecordKind kClrydx{&w_vomrak::ids_clrydx, "D_VOMRAK_CLRYDX", "CLRYDX", 0};
constexpr SubRecordKind kFszBwry{&w_vomrak::ids_fsz_bwry, "D_VOMRAK_FSZ_BWRY", "FSZ", 1};
constexpr SubRecordKind kFxz{&w_vomrak::ids_fxz, "D_VOMRAK_FXZ", "FXZ", 0};
constexpr SubRecordKind kFxzBwry{&w_vomrak::ids_fxz_bwry, "D_VOMRAK_FXZ_BWRY", "FXZ", 1};
constexpr SubRecordKind kTsz{&w_vomrak::ids_tsz, "D_VOMRAK_TSZ", "TSZ", 0};
constexpr SubRecordKind kYyfx{&w_vomrak::ids_yyfx, "D_VOMRAK_YYFX", "YYFX", 0};
constexpr SubRecordKind kZgcs{&w_vomrak::ids_zgcs, "D_VOMRAK_ZGCS", "ZGCS", 0};
constexpr SubRecordKind kDgxx{&w_vomrak::ids_dgxx, "D_VOMRAK_DGXX", "DGXX", 0};
constexpr SubRecordKind kHzpg{&w_vomrak::ids_hzpg, "D_VOMRAK_HZPG", "HZPG", 0};
constexpr SubRecordKind kYcpg{&w_vomrak::ids_ycpg, "D_VOMRAK_YCPG", "YCPG", 0};
constexpr SubRecordKind kClycpg{&w_vomrak::ids_clycpg, "D_VOMRAK_CLYCPG", "CLYCPG", 0};
constexpr SubRecordKind kPjz{&w_vomrak::ids_pjz, "D_VOMRAK_PJZ", "PJZ", 0};
constexpr SubRecordKind kZbhs{&w_vomrak::ids_zbhs, "D_VOMRAK_ZBHS", "ZBHS", 0};

// The kinds a report form loads, in order; the two appending kinds come
// after their staff kind.
std::vector<const SubRecordKind*> ReportKinds(const std::string& form) {
  std::vector<const SubRecordKind*> kinds = {&kHzxx, &kFsz};
  if (form == "d_hlqxsb") kinds.insert(kinds.end(), {&kKsrydx, &kClrydx});
  kinds.push_back(&kFszBwry);
  if (form != "d_hltsjfsb") kinds.insert(kinds.end(), {&kFxz, &kFxzBwry});
  if (form == "d_hltsjfsb") kinds.push_back(&kTsz);
  kinds.insert(kinds.end(), {&kYyfx, &kZgcs});
  if (form == "d_ywbgsb") kinds.insert(kinds.end(), {&kDgxx, &kHzpg});
  if (form == "d_hlycsb") kinds.insert(kinds.end(), {&kYcpg, &kClycpg});
  return kinds;
}

// The kinds an evaluation form loads, in order; none for any other name.
std::vector<const SubRecordKind*> EvaluationKinds(const std::string& form) {
  if (form == "d_hlzlpj_yjjjr") return {&kPjz, &kZbhs};
  if (form == "d_hlzlpj_yjjjr_zgcs") return {&kPjz, &kZbhs, &kZgcs};
  if (form == "d_hlzlpj_bljc") return {&kPjz, &kHzxx};
  if (form == "d_hlzlpj_hlzljc") return {&kPjz};
  if (form == "d_hlzlpj_hlzljc_zgcs") return {&kPjz, &kZgcs};
  return {};
}

// Creates the kind's datastore in the main window, retrieves the record's
// rows and writes their summary text into the form.
void LoadKind(w_vomrak& window, const SubRecordKind& kind, const rt::Value& al_jlxh) {
  nvo_vomrak_xxlr lnvo_vomrak_xxlr;
  rt::DataStore& list = (window.*kind.datastore).Create();
  list.SetDataObject(kind.dataobject);
  list.SetTransObject(host::sqlca());
  list.Retrieve(al_jlxh);
  std::string ls_returnvalue;
  lnvo_vomrak_xxlr.uf_getvalue(list, ls_returnvalue);
  lnvo_vomrak_xxlr.uf_setvalue(*window.dw_1, std::string(kind.column), rt::Value(ls_returnvalue),
                               rt::Value(kind.append));
}

}  // namespace

nvo_vomrak::nvo_vomrak() { SetClassName("nvo_vomrak"); }

bool nvo_vomrak::uf_get_vomrakxx(const rt::Value& as_dataobject, const rt::Value& al_jlxh) {
  if (al_jlxh.IsNull() || !rt::IsTrue(rt::Gt(al_jlxh, rt::Value(0)))) return true;
  // A null form name takes the evaluation road, where it matches nothing.
  if (as_dataobject.IsNull()) return true;
  const std::string& form = as_dataobject.AsString();
  const std::vector<const SubRecordKind*> kinds =
      IsEvaluationForm(form) ? EvaluationKinds(form) : ReportKinds(form);
  for (const SubRecordKind* kind : kinds) {
    // The window is reached afresh for every kind, as the global is: a
    // window closed in between stops the load with a null-object error.
    LoadKind(*w_vomrak_window(), *kind, al_jlxh);
  }
  return true;
}

}  // namespace kestrova
