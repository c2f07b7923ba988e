// The layout of an inspection template onto a quality-inspection form.
//
// Item group k (1 = a ... 10 = j) of the form has its item pjxm_<g>, its
// elements pjys_<g>, its standard points bzf_<g>, a deduction <g>011 and a
// reason <g>019. The template's item row with pxxh k fills group k; a group
// without a row stays closed: out of the tab order and empty, its deduction
// neither required nor counted, so that it can be neither entered nor stored
// and the score shown is the score stored. The template is read whole before
// the form is touched, so that a failed read never leaves a form laid out as
// if the template had no items.
#include <string>
#include <vector>

#include "module/evaluation_records/read_failure.h"
#include "module/host/application.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

constexpr std::string_view kTemplateItems =
    "SELECT a.pxxh , a.pjxm , a.pjys , a.bzf FROM hl_hlzlpj_hlzljcmbmx a WHERE a.jlxh = :al_mbjlxh";

constexpr std::string_view kGroups = "abcdefghij";

// One item row of a template, as fetched.
struct TemplateItem {
  rt::Value pxxh = rt::Value::Null(rt::Type::Integer);
  rt::Value pjxm = rt::Value::Null(rt::Type::String);
  rt::Value pjys = rt::Value::Null(rt::Type::String);
  rt::Value bzf = rt::Value::Null(rt::Type::Decimal);
};

// The item rows of template al_mbjlxh in the order the database gives
// them; false when the read failed.
bool ReadTemplateItems(const rt::Value& al_mbjlxh, std::vector<TemplateItem>& items) {
  host::n_cst_tr& sqlca = host::sqlca();
  rt::Cursor cursor = sqlca.DeclareCursor(std::string(kTemplateItems));
  cursor.Open({rt::Long(al_mbjlxh)});
  TemplateItem item;
  while (cursor.Fetch({item.pxxh, item.pjxm, item.pjys, item.bzf}) == 0) items.push_back(item);
  if (sqlca.sqlcode() != 100) return false;
  cursor.Close();
  return true;
}

// Closes a group: out of the tab order, without texts and points, and with
// no deduction that is required or counted, since the save stores nothing of
// a closed group and nobody can type into it.
void CloseGroup(rt::DataWindowBase& form, char group) {
  const std::string g(1, group);
  form.SetItem(1, "pjxm_" + g, rt::Value::Null(rt::Type::String));
  form.SetItem(1, "pjys_" + g, rt::Value::Null(rt::Type::String));
  form.SetItem(1, "bzf_" + g, rt::Value::Null(rt::Type::Decimal));
  form.SetItem(1, g + "011", rt::Value::Null(rt::Type::Decimal));
  form.Modify(g + "011.tag = ''");
  form.Modify(g + "011.tabsequence = 0");
  form.Modify(g + "019.tabsequence = 0");
}

// Opens group k (1 to 10) with the template row's texts and points and a
// required deduction of 0, back at its designed place in the tab order.
void OpenGroup(rt::DataWindowBase& form, int k, const TemplateItem& item) {
  const std::string g(1, kGroups[k - 1]);
  form.SetItem(1, "pjxm_" + g, item.pjxm);
  form.SetItem(1, "pjys_" + g, item.pjys);
  form.SetItem(1, "bzf_" + g, item.bzf);
  form.SetItem(1, g + "011", rt::Value(0));
  form.Modify(g + "011.tag = 'NOTNULL'");
  form.Modify(g + "011.tabsequence = " + std::to_string(10 + 20 * k));
  form.Modify(g + "019.tabsequence = " + std::to_string(20 + 20 * k));
}

}  // namespace

bool w_vomrak::wf_set_hlzljcmb(const rt::Value& al_mbjlxh, rt::DataWindowBase& adw_1) {
  std::vector<TemplateItem> items;
  if (!ReadTemplateItems(al_mbjlxh, items)) {
    evaluation::ReportReadFailure(kTemplateItems);
    return false;
  }
  for (char group : kGroups) CloseGroup(adw_1, group);
  // Rows are placed by their order number; of two rows with one number the
  // later one stays.
  for (const TemplateItem& item : items) {
    if (item.pxxh.IsNull() || item.pxxh.AsInt() < 1 || item.pxxh.AsInt() > 10) continue;
    OpenGroup(adw_1, static_cast<int>(item.pxxh.AsInt()), item);
  }
  adw_1.AcceptText();
  return true;
}

}  // namespace kestrova
