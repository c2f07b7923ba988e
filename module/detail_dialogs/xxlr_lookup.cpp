// The detail dialog's look-up, dw_1's ue_getgydm(as_srm, as_columntext,
// as_columnname, ai_updatesycs): a code column is filled with the code name
// a person picks from the common code table, the case number with a patient
// picked from the patient table, which fills six columns of the row at once.
#include <string>

#include "module/detail_dialogs/code_lookup.h"
#include "module/form_editing/pick_list_statement.h"
#include "module/form_editing/use_count.h"
#include "module/detail_dialogs/w_vomrak_xxlr.h"
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/struct_call.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

// The patients whose case number ends with the typed number written with
// leading zeros to eight digits; the eighth column, the patient number, is
// the answer and is not shown.
std::string PatientListSql(const std::string& typed) {
  return "SELECT brfl, bah, brxm, xb, TO_CHAR(csrq, 'yyyy-mm-dd'), TO_CHAR(ryrq, 'yyyy-mm-dd'), "
         "ryzd, brxh FROM hl_patient WHERE bah LIKE '%' || LPAD(" +
         SqlLiteral(typed) + ", 8, '0') ORDER BY bah ASC, brxm ASC, ryrq DESC";
}

// The statement of a code list whose category depends on the value chosen
// for its parent column in the row; none (null) while the parent is empty.
rt::Value DependentList(const rt::DataWindowControl& dw, long row, const char* category,
                        const std::string& typed, const char* parent_column) {
  const rt::Value parent = dw.GetItemString(row, parent_column);
  if (parent.IsNull()) return rt::Value::Null(rt::Type::String);
  return rt::Value(DependentCodeListSql(category, typed, parent.AsString()));
}

// A text with its line feeds and carriage returns taken out.
rt::Value OneLine(const rt::Value& text) {
  if (text.IsNull()) return text;
  std::string line;
  for (char c : text.AsString()) {
    if (c != '\n' && c != '\r') line += c;
  }
  return rt::Value(line);
}

}  // namespace

void w_vomrak_xxlr::OnGetGydm(const rt::EventArgs& args) {
  const LookupGrid grid = ReadLookupGrid(*dw_1);
  const std::string as_srm = args.String(0);  // a null text counts as ""
  const std::string as_columntext = args.String(1);
  const std::string as_columnname = args.String(2);
  const rt::Value& ai_updatesycs = args.value(3);

  host::struct_call ss_call;
  if (as_columnname == "DGSM") {
    ss_call.sql = DependentList(*dw_1, grid.row, "DGSM", as_srm, "DGFL");
  } else if (as_columnname == "PGZ") {
    ss_call.sql = DependentList(*dw_1, grid.row, "PGZ", as_srm, "PGFL");
  } else if (as_columnname == "BAH") {
    ss_call.sql = rt::Value(PatientListSql(as_srm));
    ss_call.title = rt::Value(" 分类, 病案号, 病人姓名, 性别, 出生日期, 入院日期, 入院诊断 ");
    ss_call.displayfields = rt::Value("8,10,10,4,10,10,20");
    ss_call.returnfield = rt::Value::Integer(8);
  } else {
    ss_call.sql = rt::Value(CodeListSql(rt::Upper(rt::Value(as_columnname)).AsString(), as_srm));
  }
  ss_call.sql = WithCodeOrder(ss_call.sql, ai_updatesycs);
  if (ss_call.displayfields.AsString().empty()) ss_call.displayfields = rt::Value("6,30");
  if (ss_call.title.AsString().empty()) ss_call.title = rt::Value(" 输入码, " + as_columntext);
  if (ss_call.returnfield.AsInt() <= 0) ss_call.returnfield = rt::Value::Integer(2);
  ss_call.row = rt::Value::Integer(1);

  // From a picture button the list appears by the field's label, else by
  // the field itself.
  const std::string anchor = ib_picbutton ? as_columnname + "_t" : as_columnname;
  ss_call.x = rt::Value::Integer(PickListX(*this, *dw_1, DescribeWhole(*dw_1, anchor + ".x"), grid.zoom));
  ss_call.y = rt::Value::Integer(WorkSpaceY() + dw_1->y + DescribeWhole(*dw_1, anchor + ".y") +
                                 host::gi_toolbarheight() + grid.header_height + 30);

  const rt::Value ls_return = AskPickList(ss_call);
  if (!ls_return.IsNull() && !ls_return.AsString().empty()) {
    if (as_columnname != "BAH") {
      // A code name that does not fit the column is refused by the grid;
      // the pick still counts as a change of the list.
      dw_1->SetItem(grid.row, as_columnname, ls_return);
      cb_ok->enabled = true;
    } else if (WritePatient(grid.row, ls_return)) {
      cb_ok->enabled = true;
    }
  }
  if (CountsUse(ai_updatesycs)) RaiseUseCount(as_columnname, ls_return);
}

bool w_vomrak_xxlr::WritePatient(long row, const rt::Value& brxh) {
  rt::Value bah = rt::Value::Null(rt::Type::String);
  rt::Value brxm = rt::Value::Null(rt::Type::String);
  rt::Value xb = rt::Value::Null(rt::Type::String);
  rt::Value csrq = rt::Value::Null(rt::Type::DateTime);
  rt::Value ryzd = rt::Value::Null(rt::Type::String);
  host::n_cst_tr& sqlca = host::sqlca();
  sqlca.SelectInto("SELECT bah, brxm, xb, csrq, ryzd FROM hl_patient WHERE brxh = :ls_return",
                   {brxh}, {bah, brxm, xb, csrq, ryzd});
  if (sqlca.sqlcode() == 100) {
    host::msg("提示", rt::Value("\r\n没有找到这位病人的信息，请重新选择！"), 2, 1, 1);
    return false;
  }
  if (sqlca.sqlcode() != 0) {
    host::msg("错误", rt::Value("\r\n病人信息读取失败！\r\n" + sqlca.sqlerrtext()), 1, 1, 1);
    return false;
  }
  dw_1->SetItem(row, "bah", bah);
  dw_1->SetItem(row, "brxh", brxh);
  dw_1->SetItem(row, "xm", brxm);
  dw_1->SetItem(row, "xb", xb);
  dw_1->SetItem(row, "csrq", csrq);
  dw_1->SetItem(row, "ryzd", OneLine(ryzd));
  return true;
}

}  // namespace kestrova
