// The post assessment's loading: the nurse as she stood on the period's
// reference date, the sheet of the templates valid now, and the deductions
// of her stored assessment of the period.
#include <string>

#include "module/evaluation_records/read_failure.h"
#include "module/evaluation_windows/w_hlzlpj.h"
#include "module/host/application.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"
#include "runtime/environment.h"
#include "runtime/frontend.h"

namespace kestrova {

namespace {

// The reference date of the period, the 28th of the quarter's last month,
// is the same expression in each of the three look-ups.
const char* const kNurse =
    "select xm , uf_get_hlryjbxx ( 'ksdm' , id , TO_DATE ( TO_CHAR ( :ii_khnd , '0000' ) || TO_CHAR ( :ii_khjd *3 , "
    "'00' ) || '28' , 'yyyymmdd' ) ) , uf_get_hlryjbxx ( 'ksmc' , id , TO_DATE ( TO_CHAR ( :ii_khnd , '0000' ) || "
    "TO_CHAR ( :ii_khjd *3 , '00' ) || '28' , 'yyyymmdd' ) ) , xb , uf_get_hlryjbxx ( 'hsjb' , id , TO_DATE ( "
    "TO_CHAR ( :ii_khnd , '0000' ) || TO_CHAR ( :ii_khjd *3 , '00' ) || '28' , 'yyyymmdd' ) ) from hl_hlryjbxx "
    "where id = :is_id";
const char* const kServerTime = "select sysdate from dual";
// The nurse's assessment of the period is its header, whether or not item
// rows were stored under it, so that a second header is never made for it.
const char* const kStoredHeader =
    "SELECT MIN ( a.jlxh ) FROM hl_hlryjdkh a WHERE a.id = :is_id AND a.khnd = :ii_khnd AND a.khjd = :ii_khjd";
const char* const kStoredItems =
    "SELECT a.jlxh , b.mbjlxh , b.mbmxjlxh , b.csdm , b.cslx , b.csz1 , b.csz2 , b.csz3 FROM hl_hlryjdkh a , "
    "hl_hlryjdkhmx_gzgw b WHERE a.jlxh =b.jlxh AND a.id = :is_id AND a.khnd = :ii_khnd AND a.khjd = :ii_khjd";

// The first four letters of a stored type text, upper-cased: "CHAR",
// "NUMB" or "DATE" name the value column; anything else is passed over.
std::string TypeKey(const rt::Value& cslx) { return qc::TextOf(rt::Upper(rt::Left(cslx, rt::Value(4)))); }

}  // namespace

void w_hlzlpj::ShowNurse(const std::string& title) {
  host::n_cst_tr& sqlca = host::sqlca();
  const rt::Value year = rt::Value::Integer(ii_khnd);
  const rt::Value quarter = rt::Value::Integer(ii_khjd);
  rt::Value ls_xm("");
  rt::Value ls_ksdm(is_ksdm);
  rt::Value ls_ksmc("");
  rt::Value ls_xb("");
  rt::Value ls_hsjb(is_hsjb);
  if (sqlca.SelectInto(kNurse, {year, quarter, year, quarter, year, quarter, rt::Value(is_id)},
                       {ls_xm, ls_ksdm, ls_ksmc, ls_xb, ls_hsjb}) == -1) {
    ReadFailed(kNurse);
  }
  is_ksdm = qc::TextOf(ls_ksdm);
  is_hsjb = qc::TextOf(ls_hsjb);
  const std::string name = qc::TextOf(ls_xm);
  dw_1->SetObjectProperty("st_title", "Text", rt::Value(title + "（" + name + "）"));
  dw_1->SetObjectProperty("st_hlryxx", "Text",
                          rt::Value("工号：" + is_id + "  姓名：" + name + "  科室名称：" + qc::TextOf(ls_ksmc)));
}

void w_hlzlpj::RetrieveSheet() {
  rt::Value ldt_rq = rt::Value::Null(rt::Type::DateTime);
  host::sqlca().SelectInto(kServerTime, {}, {ldt_rq});
  dw_1->Retrieve(rt::Value(is_id), ldt_rq, rt::Value("YJJJR"));
  rt::MessageBoxRequest request;
  request.text = std::to_string(dw_1->RowCount());
  rt::Env().frontend().MessageBox(request);
}

void w_hlzlpj::LoadStored() {
  host::n_cst_tr& sqlca = host::sqlca();
  const rt::Value id(is_id);
  const rt::Value year = rt::Value::Integer(ii_khnd);
  const rt::Value quarter = rt::Value::Integer(ii_khjd);
  rt::Value ll_jlxh = rt::Value::Null(rt::Type::Long);
  if (sqlca.SelectInto(kStoredHeader, {id, year, quarter}, {ll_jlxh}) == -1) ReadFailed(kStoredHeader);
  if (!ll_jlxh.IsNull()) il_jlxh = static_cast<int32_t>(ll_jlxh.AsInt());
  ii_flag = il_jlxh <= 0 ? 0 : 1;

  rt::Cursor c1 = sqlca.DeclareCursor(kStoredItems);
  if (c1.Open({id, year, quarter}) == -1) {
    ReadFailed(kStoredItems);
    return;
  }
  rt::Value jlxh = rt::Value::Null(rt::Type::Long);
  rt::Value mbjlxh = rt::Value::Null(rt::Type::Long);
  rt::Value mbmxjlxh = rt::Value::Null(rt::Type::Long);
  rt::Value ls_csdm = rt::Value::Null(rt::Type::String);
  rt::Value ls_cslx = rt::Value::Null(rt::Type::String);
  rt::Value ls_csz1 = rt::Value::Null(rt::Type::String);
  rt::Value ll_csz2 = rt::Value::Null(rt::Type::Long);
  rt::Value ldt_csz3 = rt::Value::Null(rt::Type::DateTime);
  while (c1.Fetch({jlxh, mbjlxh, mbmxjlxh, ls_csdm, ls_cslx, ls_csz1, ll_csz2, ldt_csz3}) == 0) {
    const long row = dw_1->Find("mbjlxh = " + qc::TextOf(rt::String(mbjlxh)) + " and jlxh = " +
                                    qc::TextOf(rt::String(mbmxjlxh)),
                                1, dw_1->RowCount());
    // An item no longer on the sheet keeps its stored row, out of view.
    if (row <= 0 || ls_csdm.IsNull()) continue;
    const std::string kind = TypeKey(ls_cslx);
    if (kind == "CHAR") dw_1->SetItem(row, ls_csdm.AsString(), ls_csz1);
    if (kind == "NUMB") dw_1->SetItem(row, ls_csdm.AsString(), ll_csz2);
    if (kind == "DATE") dw_1->SetItem(row, ls_csdm.AsString(), ldt_csz3);
  }
  if (sqlca.sqlcode() != 100) ReadFailed(kStoredItems);
  c1.Close();
}

void w_hlzlpj::ReadFailed(const std::string& sql) {
  evaluation::ReportReadFailure(sql);
  ib_readfailed = true;
}

}  // namespace kestrova
