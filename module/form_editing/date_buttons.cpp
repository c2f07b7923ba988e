// The date buttons of the record forms, named "calendar_" and their column:
// the host's date window opens beside the column's label and the date chosen
// becomes the column's value (a date-time column takes the day at 00:00).
#include <string>

#include "module/form_editing/change_mark.h"
#include "module/form_editing/field_placement.h"
#include "module/host/application.h"
#include "module/host/str_calendar.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace kestrova {

// The "CAL" branch: the date goes into row al_row. 0.
rt::EventResult w_vomrak::OnDateButton(long al_row, const std::string& button) {
  const FieldPlacement placement = PlacementOf(*this);
  // The label is named after the text that follows the nine characters of
  // "calendar_"; the column is what follows the button name's first "_".
  const std::string label = rt::Mid(rt::Value(button), rt::Value(10)).AsString() + "_t";
  host::str_calendar request;
  request.x = rt::Value::Long(PlaceX(placement, DescribedNumber(*dw_1, label + ".x")));
  request.y = rt::Value::Long(
      PlaceY(placement, DescribedNumber(*dw_1, label + ".y"), kDateWindowLift));
  // A window that closes without an answer must not leave an earlier one.
  host::message().stringparm = rt::Value("");
  rt::OpenWithParm("w_date", request);

  const rt::Value answer = host::message().stringparm;
  if (answer.IsNull() || answer.AsString().empty()) return 0;
  // An answer that is no date is no choice.
  const rt::Value date = rt::ToDate(answer);
  if (date.IsNull()) return 0;
  const size_t underscore = button.find('_');
  const std::string column = underscore == std::string::npos ? "" : button.substr(underscore + 1);
  dw_1->SetItem(al_row, column, date);
  cb_save->enabled = true;
  MarkChanged(*dw_1, column);
  return 0;
}

}  // namespace kestrova
