// The inspection query's retrieval: the period, the reload of the list's
// definition, the retrieval and the read-only pass that every retrieval of
// the window makes.
#include <cstdlib>

#include "module/evaluation_windows/w_hlzlpj_hlzljccx.h"
#include "module/host/application.h"
#include "module/host/n_ccu_publicfunction.h"
#include "runtime/operators.h"

namespace kestrova {

void w_hlzlpj_hlzljccx::wf_jsxx() {
  host::n_ccu_publicfunction inv_function;
  const std::optional<Period> period = ReadPeriod();
  if (!period) return;
  inv_function.openbox("setup.avi", "系统正在检索数据，请稍候......");
  dw_1->SetRedraw(false);
  dw_zdy->SetDataObject(dw_1->DataObject());
  is_oldselect = dw_zdy->Describe("DataWindow.Table.Select");
  ReloadList();
  // A refused retrieval is reported by the grid itself and leaves no rows.
  RetrieveList(*period);
  dw_1->TriggerEvent("ue_init");
  ProtectColumns();
  dw_1->SetRedraw(true);
  inv_function.delbox();
}

std::optional<w_hlzlpj_hlzljccx::Period> w_hlzlpj_hlzljccx::ReadPeriod() const {
  // Of the server's now, its day and its now again, only the first is used:
  // the calendar gives the period.
  rt::Value ldt_sysdate = rt::Value::Null(rt::Type::DateTime);
  rt::Value ldt_day = rt::Value::Null(rt::Type::DateTime);
  rt::Value ldt_now = rt::Value::Null(rt::Type::DateTime);
  host::sqlca().SelectInto("SELECT sysdate , TRUNC ( sysdate ) , sysdate FROM dual", {},
                           {ldt_sysdate, ldt_day, ldt_now});
  // Without the server there is nothing to retrieve: the loss is told,
  // not the period.
  if (host::sqlca().ConnectionLost() && host::TellIfConnectionLost(host::kActionNotDone)) return std::nullopt;
  Period period;
  if (!uo_1->uf_getperiod(period.start, period.end)) return std::nullopt;
  // A period reaches no further than the server's now.
  if (rt::IsTrue(rt::Gt(period.end, ldt_sysdate))) period.end = ldt_sysdate;
  return period;
}

std::vector<rt::Value> w_hlzlpj_hlzljccx::RetrievalArguments(const Period& period) {
  // The first argument, a record number, is not used by the SELECT; the
  // staff number counts the user's own prints of each inspection.
  const host::str_login& login = host::login();
  return {rt::Value(0), login.yhzdj, login.ksdm, period.start, period.end, login.userid};
}

long w_hlzlpj_hlzljccx::RetrieveList(const Period& period) {
  return dw_1->Retrieve(RetrievalArguments(period));
}

void w_hlzlpj_hlzljccx::ReloadList() {
  dw_1->visible = false;
  const std::string list = dw_1->DataObject();  // a copy: the load replaces the name
  dw_1->SetDataObject(list);
  dw_1->visible = true;
  dw_1->of_settransobject(host::sqlca());
}

void w_hlzlpj_hlzljccx::ProtectColumns() {
  // Counted after the retrieval, so that the crosstab's built item columns
  // are protected too.
  const int count = std::atoi(dw_1->Describe("DataWindow.Column.Count").c_str());
  for (int i = 1; i <= count; ++i) dw_1->Modify("#" + std::to_string(i) + ".Protect = 1");
}

}  // namespace kestrova
