// The use count of a common code (gydmb.sycs).
//
// A counting look-up raises the count of the code picked, so that the most
// used codes come first next time. The count is written on sqlca2, the
// host's second session, and committed there at once: it must neither
// commit nor roll back the form's unsaved work on sqlca.
#pragma once

#include <string_view>

#include "runtime/value.h"

namespace kestrova {

// Raises by one (a null count counting as 0) the use count of the codes of
// `category` named `name`, and commits it on sqlca2; a failed update is
// rolled back there instead; the count is a convenience of the next pick
// list, so its failure is not reported and the pick stands. A null or empty
// name changes nothing.
void RaiseUseCount(std::string_view category, const rt::Value& name);

}  // namespace kestrova
