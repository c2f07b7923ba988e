// The post assessment's item rows: one row per deducted template item,
// named by the assessment, the template, the template item, the column 'kf'
// and its type text, written inside the save's transaction.
#include <string>

#include "module/evaluation_windows/w_hlzlpj.h"
#include "module/host/application.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

const char* const kDeleteItem =
    "DELETE FROM hl_hlryjdkhmx_gzgw WHERE jlxh = :al_jlxh AND mbjlxh = :ll_mbjlxh AND mbmxjlxh = :ll_mbmxjlxh AND "
    "csdm ='kf' AND cslx = :ls_cslx";
const char* const kCountItem =
    "SELECT NVL ( COUNT ( *) , 0 ) INTO :li_num FROM hl_hlryjdkhmx_gzgw WHERE jlxh = :al_jlxh AND mbjlxh = "
    ":ll_mbjlxh AND mbmxjlxh = :ll_mbmxjlxh AND csdm ='kf' AND cslx = :ls_cslx";
const char* const kUpdateItem =
    "update hl_hlryjdkhmx_gzgw SET csz2 = :li_csz2 WHERE jlxh = :al_jlxh AND mbjlxh = :ll_mbjlxh AND mbmxjlxh = "
    ":ll_mbmxjlxh AND csdm ='kf' AND cslx = :ls_cslx";
const char* const kInsertItem =
    "INSERT INTO hl_hlryjdkhmx_gzgw ( jlxh , mbjlxh , mbmxjlxh , csdm , cslx , csz1 , csz2 ) VALUES ( :al_jlxh , "
    ":ll_mbjlxh , :ll_mbmxjlxh , 'kf' , :ls_cslx , :ls_csz1 , :li_csz2 )";

}  // namespace

int w_hlzlpj::wf_update_hlrygzgwkh(int32_t al_jlxh, host::u_vst_dw& adw_hlrygzgwkh) {
  host::n_cst_tr& sqlca = host::sqlca();
  const rt::Value ls_cslx(adw_hlrygzgwkh.Describe("kf.coltype"));
  // Only a number column is stored, in csz2.
  if (qc::TextOf(rt::Upper(rt::Left(ls_cslx, rt::Value(4)))) != "NUMB") return 0;
  const rt::Value jlxh = rt::Value::Long(al_jlxh);
  const long li_count = adw_hlrygzgwkh.RowCount();
  for (long i = 1; i <= li_count; ++i) {
    const rt::Value mbjlxh = rt::Long(adw_hlrygzgwkh.GetItemNumber(i, "mbjlxh"));
    const rt::Value mbmxjlxh = rt::Long(adw_hlrygzgwkh.GetItemNumber(i, "jlxh"));
    const rt::Value li_csz2 = rt::Integer(adw_hlrygzgwkh.GetItemNumber(i, "kf"));
    // A delete that meets no row (sqlcode 100) has nothing to take away;
    // a refused delete or count would leave or double a row, and fails the
    // save like a refused write.
    if (li_csz2.IsNull()) {
      if (sqlca.Execute(kDeleteItem, {jlxh, mbjlxh, mbmxjlxh, ls_cslx}) == -1) {
        ShowSaveFailure();
        return -1;
      }
      continue;
    }
    rt::Value li_num = rt::Value::Integer(0);
    if (sqlca.SelectInto(kCountItem, {jlxh, mbjlxh, mbmxjlxh, ls_cslx}, {li_num}) != 0) {
      ShowSaveFailure();
      return -1;
    }
    const bool stored = !li_num.IsNull() && li_num.AsInt() > 0;
    const long outcome =
        stored ? sqlca.Execute(kUpdateItem, {li_csz2, jlxh, mbjlxh, mbmxjlxh, ls_cslx})
               : sqlca.Execute(kInsertItem,
                               {jlxh, mbjlxh, mbmxjlxh, ls_cslx, rt::Value::Null(rt::Type::String), li_csz2});
    if (outcome != 0) {
      ShowSaveFailure();
      return -1;
    }
  }
  return 0;
}

}  // namespace kestrova
