// The replacement of a record's sub-record rows at a save: each list whose
// datastore exists has the record's rows of its table deleted and the
// datastore's rows written in their place, numbered from 1, inside the
// save's transaction. A list whose datastore does not exist stays as stored.
// A deleted record has the rows of every list deleted with it. A list the
// database refuses is rolled back and told in one message that names its
// kind, with the database's reason under it.
#include <array>
#include <string_view>

#include "module/host/application.h"
#include "module/main_window/w_vomrak.h"
#include "module/qc_records/save_steps.h"
#include "runtime/datawindow/caught_db_error.h"

namespace kestrova {

namespace {

// One kind of sub-record list: the window's datastore that holds it, the
// table it is stored in and the message that names it when it fails.
struct SubRecordKind {
  rt::Owner<rt::DataStore> w_vomrak::*datastore;
  std::string_view delete_statement;
  std::string_view failure;
};

// The kinds in the order their statements run, which decides the one
// reported when several would fail.
constexpr std::array<SubRecordKind, 16> kKinds = {{
    {&w_vomrak::ids_hz, "DELETE FROM hl_vomrak_hz WHERE jlxh = :al_jlxh", "\r\n【患者信息】数据保存失败！"},
    {&w_vomrak::ids_fsz, "DELETE FROM hl_vomrak_fsz WHERE jlxh = :al_jlxh", "\r\n【发生者】数据保存失败！"},
    {&w_vomrak::ids_fsz_bwry, "DELETE FROM hl_vomrak_fsz_bwry WHERE jlxh = :al_jlxh",
     "\r\n【发生者_编外人员】数据保存失败！"},
    {&w_vomrak::ids_fxz, "DELETE FROM hl_vomrak_fxz WHERE jlxh = :al_jlxh", "\r\n【发现者】数据保存失败！"},
    {&w_vomrak::ids_fxz_bwry, "DELETE FROM hl_vomrak_fxz_bwry WHERE jlxh = :al_jlxh",
     "\r\n【发现者_编外人员】数据保存失败！"},
    {&w_vomrak::ids_tsz, "DELETE FROM hl_vomrak_tsz WHERE jlxh = :al_jlxh", "\r\n【投诉者】数据保存失败！"},
    {&w_vomrak::ids_yyfx, "DELETE FROM hl_vomrak_yyfx WHERE jlxh = :al_jlxh",
     "\r\n【原因分析】数据保存失败！"},
    {&w_vomrak::ids_zgcs, "DELETE FROM hl_vomrak_zgcs WHERE jlxh = :al_jlxh",
     "\r\n【整改措施】数据保存失败！"},
    {&w_vomrak::ids_dgxx, "DELETE FROM hl_vomrak_dg WHERE jlxh = :al_jlxh", "\r\n【导管信息】数据保存失败！"},
    {&w_vomrak::ids_hzpg, "DELETE FROM hl_vomrak_hzpg WHERE jlxh = :al_jlxh",
     "\r\n【患者评估】数据保存失败！"},
    {&w_vomrak::ids_pjz, "DELETE FROM hl_vomrak_pjz WHERE jlxh = :al_jlxh", "\r\n【评价者】数据保存失败！"},
    {&w_vomrak::ids_zbhs, "DELETE FROM hl_vomrak_zbhs WHERE jlxh = :al_jlxh",
     "\r\n【值班护士】数据保存失败！"},
    {&w_vomrak::ids_ycpg, "DELETE FROM hl_vomrak_ycpg WHERE jlxh = :al_jlxh",
     "\r\n【压疮评估】数据保存失败！"},
    {&w_vomrak::ids_pjz_fp, "DELETE FROM hl_vomrak_pjz_fp WHERE jlxh = :al_jlxh",
     "\r\n【评价者复评】数据保存失败！"},
    {&w_vomrak::ids_zbhs_fp, "DELETE FROM hl_vomrak_zbhs_fp WHERE jlxh = :al_jlxh",
     "\r\n【值班护士复评】数据保存失败！"},
    {&w_vomrak::ids_kfly, "DELETE FROM hl_vomrak_kfly WHERE jlxh = :al_jlxh",
     "\r\n【扣分理由】数据保存失败！"},
}};

}  // namespace

bool w_vomrak::wf_xmcl(int32_t al_jlxh) {
  host::n_cst_tr& sqlca = host::sqlca();
  for (const SubRecordKind& kind : kKinds) {
    rt::Owner<rt::DataStore>& datastore = this->*kind.datastore;
    if (!datastore.IsValid()) continue;
    // A DELETE that meets no row (the first save of a record) is no failure.
    if (sqlca.Execute(kind.delete_statement, {rt::Value(al_jlxh)}) < 0) {
      qc::SqlcaRefused(kind.failure);
      return false;
    }
    // The datastore's refusal is told once, in the kind's message.
    const rt::CaughtDbError caught(*datastore);
    if (!wf_updatedatastore(*datastore, al_jlxh)) {
      qc::CaughtRefused(kind.failure, caught.error());
      return false;
    }
  }
  return true;
}

namespace qc {

bool DeleteRecordLists(int32_t jlxh) {
  host::n_cst_tr& sqlca = host::sqlca();
  for (const SubRecordKind& kind : kKinds) {
    // A list the record never had meets no row, which is no failure.
    if (sqlca.Execute(kind.delete_statement, {rt::Value(jlxh)}) >= 0) continue;
    SqlcaRefused(kind.failure);
    return false;
  }
  return true;
}

}  // namespace qc

bool w_vomrak::wf_updatedatastore(rt::DataStore& ads_datastore, int32_t al_jlxh) {
  const long rows = ads_datastore.RowCount();
  for (long row = 1; row <= rows; ++row) {
    ads_datastore.SetItem(row, "jlxh", rt::Value(al_jlxh));
    // The position is the platform's 16-bit counter.
    ads_datastore.SetItem(row, "pxxh", rt::Value::Integer(row));
  }
  // The DELETE before has taken every stored row of the list away, also
  // rows this datastore read from the table and left unchanged: each row is
  // written as a new one, and rows deleted from the datastore have nothing
  // left to delete. After a rolled-back save the rows are still new, so the
  // next save writes them again.
  ads_datastore.ResetUpdate();
  for (long row = 1; row <= rows; ++row) {
    ads_datastore.SetItemStatus(row, 0, rt::DwBuffer::Primary, rt::ItemStatus::NewModified);
  }
  // Every write of a save runs in the save's one transaction, whoever made
  // the datastore.
  ads_datastore.SetTransObject(host::sqlca());
  if (ads_datastore.Update(true, false) == 1) return true;
  host::sqlca().Rollback();
  return false;
}

}  // namespace kestrova
