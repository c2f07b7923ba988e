// The host's filter dialog asked for one condition on a list.
#pragma once

#include <string>

#include "runtime/datawindow_control.h"

namespace kestrova {

// Opens the filter dialog over the columns and rows of `grid` and answers
// false when the person cancelled it; else true with the condition the
// dialog built, as SQL, in `condition` and its readable wording in
// `caption`. The message's stringparm is cleared first, so that the answer
// of an earlier dialog never passes for this one's.
bool AskFilterCondition(rt::DataWindowControl& grid, std::string& condition, std::string& caption);

}  // namespace kestrova
