// The outlook bar of record types: each type appears when the host grants
// its permission, the evaluation types only while their group is open.
#include "module/host/gf_gnqxkz.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/operators.h"

namespace kestrova {

namespace {

bool Granted(std::string_view code) { return rt::IsTrue(host::gf_gnqxkz(code)); }

void AddItem(host::uo_outlookbar& bar, const RecordType& type) {
  bar.of_additem(type.group, type.caption, type.picture, rt::Value(type.code));
}

}  // namespace

void w_vomrak::wf_setdwbar(const rt::Value& ai_iconid) {
  host::uo_outlookbar& bar = *dw_bar;
  const bool open_group = rt::IsTrue(rt::Eq(ai_iconid, rt::Value(kEvaluationGroup)));
  bar.of_clear();
  bar.ii_groupsonbottom = 1;
  for (const RecordType& type : RecordTypes()) {
    if (!IsReportType(type.code)) continue;
    if (Granted(type.permission)) AddItem(bar, type);
  }
  const RecordType& group = *FindRecordType(kEvaluationGroup);
  // The children are tested on their own, even when the parent was refused.
  if (Granted(group.permission)) {
    bar.of_additem(group.group, group.caption, group.picture, rt::Value(group.code), "PARENT");
  }
  if (open_group) {
    bar.ii_groupsontop = 2;
    for (int code : {501, 505, 510, 515, 520}) {
      const RecordType& type = *FindRecordType(code);
      if (!Granted(type.permission)) continue;
      AddItem(bar, type);
      // The newer night-and-holiday form is shown with the older one.
      if (code == 501) AddItem(bar, *FindRecordType(502));
    }
  }
  bar.of_paint();
  bar.SetObjectProperty("icontext", "Color",
                        rt::Value("0\tIF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))"));
}

}  // namespace kestrova
