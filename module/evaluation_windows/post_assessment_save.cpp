// The post assessment's save: the deductions checked against the points,
// the header row and the item rows written in one transaction on sqlca,
// and the window closed answering the deductions' total.
#include <string>

#include "module/evaluation_windows/w_hlzlpj.h"
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/n_ccu_dberrorattrib.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"
#include "runtime/operators.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

const char* const kNextNumber = "SELECT SEQ_HL_HLRYDA.nextval FROM dual";
const char* const kInsertHeader =
    "INSERT INTO hl_hlryjdkh ( jlxh , id , ksdm , khnd , khjd , hsjb , pyjy , hszqm , hszqmrq , hlbqm , hlbqmrq , "
    "qkyy ) VALUES ( :il_jlxh , :is_id , :is_ksdm , :ii_khnd , :ii_khjd , :is_hsjb , :ls_pyjy , :ls_hszqm , "
    ":ldt_hszqmrq , :ls_hlbqm , :ldt_hlbqmrq , :ls_qkyy )";
// The window edits the deductions only: the comment, the signatures and the
// reason of a stored assessment are someone else's and stay as stored.
const char* const kUpdateHeader = "update hl_hlryjdkh SET ksdm = :is_ksdm , hsjb = :is_hsjb WHERE jlxh = :il_jlxh";

constexpr const char* kNoDeduction = "\r\n【扣分】不能为空，请输入！";

// A number of the sheet as a decimal, null as 0.
rt::Decimal DecimalOf(const rt::Value& value) {
  const std::optional<rt::Decimal> number = value.ToDecimal();
  return number ? *number : rt::Decimal(0);
}

// The system's empty date, which stands in an unsigned signature's time.
rt::Value EmptyDate() {
  return rt::Value(rt::DateTime{*rt::Date::FromYmd(1900, 1, 1), *rt::Time::FromHms(0, 0, 0)});
}

void Refuse(const std::string& text) { host::msg("错误", rt::Value(text), 1, 1, 1); }

}  // namespace

rt::EventResult w_hlzlpj::OnSaveClicked() {
  if (ib_readfailed) {
    host::msg("提示", rt::Value("考核数据读取不成功，不能保存！"), 2, 1, 1);
    return -1;
  }
  if (!DeductionsGiven()) return -1;
  if (!DeductionsValid()) return -1;
  const rt::Value ls_compute_kf = rt::String(dw_1->GetItemNumber(1, "compute_kf"));
  if (!WriteHeader()) return -1;
  if (wf_update_hlrygzgwkh(il_jlxh, *dw_1) < 0) return -1;
  if (host::sqlca().of_commit() < 0) {
    ShowSaveFailure();
    return -1;
  }
  rt::CloseWithReturn(*this, rt::Value(qc::TextOf(ls_compute_kf)));
  return std::nullopt;
}

// The host's required-value check, for the deduction that the person can
// choose: an item of 0 points is protected and never gets one.
bool w_hlzlpj::DeductionsGiven() {
  const int kf = dw_1->ColumnNumber("kf");
  for (long row = 1; row <= dw_1->RowCount(); ++row) {
    if (!dw_1->GetItem(row, kf).IsNull() || !dw_1->IsEditable(row, kf)) continue;
    host::msg("提示", rt::Value(kNoDeduction), 2, 1, 1);
    dw_1->ScrollToRow(row);
    dw_1->SetColumn(kf);
    dw_1->SetFocus();
    return false;
  }
  return true;
}

bool w_hlzlpj::DeductionsValid() {
  const rt::Decimal zero(0);
  for (long row = 1; row <= dw_1->RowCount(); ++row) {
    if (DecimalOf(dw_1->GetItemNumber(row, "compute_df")) < zero) {
      Refuse("得分小计值必须大于等于0，请输入准确的扣分值！");
      FocusDeduction(row);
      return false;
    }
    const rt::Decimal kf = DecimalOf(dw_1->GetItemNumber(row, "kf"));
    const rt::Value bzf = dw_1->GetItemNumber(row, "bzf");
    const rt::Value bzf2 = dw_1->GetItemNumber(row, "bzf2");
    std::string fault;
    if (kf > zero) {
      fault = "扣分值必须小于等于0，请输入准确的扣分值！";
    } else if (DecimalOf(bzf) > zero && kf < -DecimalOf(bzf)) {
      fault = "扣分值必须小于总分" + qc::TextOf(rt::String(bzf, rt::Value("0.0"))) + "，请输入准确的扣分值！";
    } else if (DecimalOf(bzf2) > zero && kf < -DecimalOf(bzf2)) {
      fault = "扣分值必须小于项目分" + qc::TextOf(rt::String(bzf2, rt::Value("0.0"))) + "，请输入准确的扣分值！";
    }
    if (fault.empty()) continue;
    Refuse(fault);
    FocusDeduction(row);
    return false;
  }
  return true;
}

bool w_hlzlpj::WriteHeader() {
  host::n_cst_tr& sqlca = host::sqlca();
  const rt::Value ksdm(is_ksdm);
  const rt::Value hsjb(is_hsjb);
  if (ii_flag != 0) {
    // An update that meets no row has lost the stored assessment: sqlcode 100.
    if (sqlca.Execute(kUpdateHeader, {ksdm, hsjb, rt::Value::Long(il_jlxh)}) != 0) {
      ShowSaveFailure();
      return false;
    }
    return true;
  }
  // A number that cannot be drawn is never replaced by the one held.
  rt::Value number = rt::Value::Null(rt::Type::Long);
  if (sqlca.SelectInto(kNextNumber, {}, {number}) != 0 || number.IsNull()) {
    ShowSaveFailure();
    return false;
  }
  il_jlxh = static_cast<int32_t>(number.AsInt());
  const rt::Value empty("");
  if (sqlca.Execute(kInsertHeader, {rt::Value::Long(il_jlxh), rt::Value(is_id), ksdm, rt::Value::Integer(ii_khnd),
                                    rt::Value::Integer(ii_khjd), hsjb, empty, empty, EmptyDate(), empty,
                                    EmptyDate(), empty}) != 0) {
    ShowSaveFailure();
    return false;
  }
  return true;
}

void w_hlzlpj::ShowSaveFailure() {
  host::n_cst_tr& sqlca = host::sqlca();
  host::n_ccu_dberrorattrib lnv_dberr;
  lnv_dberr.il_sqldbcode = rt::Value::Long(sqlca.sqldbcode());
  lnv_dberr.is_sqlerrtext = rt::Value(sqlca.sqlerrtext());
  lnv_dberr.is_errormsg = rt::Value("数据保存不成功！");
  lnv_dberr.ipo_inerror = rt::Ref<rt::PowerObject>(*dw_1);
  sqlca.of_rollback();
  rt::OpenWithParm("w_dberror", lnv_dberr);
}

void w_hlzlpj::FocusDeduction(long row) {
  dw_1->SetFocus();
  dw_1->ScrollToRow(row);
  dw_1->SetColumn("kf");
}

}  // namespace kestrova
