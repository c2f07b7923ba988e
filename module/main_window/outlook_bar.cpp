// The outlook bar of record types: each type appears when the host grants
// its permission, the evaluation types only while their group is open.
#include "module/host/application.h"
#include "module/host/gf_gnqxkz.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/operators.h"

#include <vector>

namespace kestrova {

namespace {

bool Granted(std::string_view code) { return rt::IsTrue(host::gf_gnqxkz(code)); }

// An item of the bar: its record type, and whether it heads a group.
struct BarItem {
  const RecordType* type;
  bool parent = false;
};

// The items the signed-on user's permissions grant, in the bar's order.
std::vector<BarItem> GrantedItems(bool open_group) {
  std::vector<BarItem> items;
  for (const RecordType& type : RecordTypes()) {
    if (!IsReportType(type.code)) continue;
    if (Granted(type.permission)) items.push_back({&type});
  }
  const RecordType& group = *FindRecordType(kEvaluationGroup);
  // The children are tested on their own, even when the parent was refused.
  if (Granted(group.permission)) items.push_back({&group, true});
  if (!open_group) return items;
  for (int code : {501, 505, 510, 515, 520}) {
    const RecordType& type = *FindRecordType(code);
    if (!Granted(type.permission)) continue;
    items.push_back({&type});
    // The newer night-and-holiday form is shown with the older one.
    if (code == 501) items.push_back({FindRecordType(502)});
  }
  return items;
}

}  // namespace

void w_vomrak::wf_setdwbar(const rt::Value& ai_iconid) {
  host::uo_outlookbar& bar = *dw_bar;
  const bool open_group = rt::IsTrue(rt::Eq(ai_iconid, rt::Value(kEvaluationGroup)));
  const std::vector<BarItem> items = GrantedItems(open_group);
  // Permissions that could not be read are no permissions withdrawn: the
  // bar stays as it was, and the loss is told.
  if (host::TellIfConnectionLost(host::kActionNotDone)) return;
  bar.of_clear();
  bar.ii_groupsonbottom = 1;
  if (open_group) bar.ii_groupsontop = 2;
  for (const BarItem& item : items) {
    const RecordType& type = *item.type;
    if (item.parent) {
      bar.of_additem(type.group, type.caption, type.picture, rt::Value(type.code), "PARENT");
    } else {
      bar.of_additem(type.group, type.caption, type.picture, rt::Value(type.code));
    }
  }
  bar.of_paint();
  bar.SetObjectProperty("icontext", "Color",
                        rt::Value("0\tIF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))"));
}

}  // namespace kestrova
