// Loading a stored evaluation into its form in the main window's dw_1.
//
// The evaluation forms have no SELECT of their own: their one row is built
// by script from the header row (with the department's name and, for a
// quality inspection, the template's name) and the item value rows of the
// record. A quality inspection is laid out from its template first, so that
// the stored deductions replace the 0 the layout writes. A rectification
// form also shows the re-evaluation score: 100 (night and holiday) or the
// template's standard points (inspection) plus the copy's deductions, empty
// while the record has no copy rows.
#pragma once

#include <string_view>

#include "module/main_window/w_vomrak.h"
#include "runtime/value.h"

namespace kestrova::evaluation {

// Fills dw_1 of `window`, which holds evaluation form `form` (one of the
// five; any other name changes nothing) without rows, with record
// al_jlxh: one row with flag 1 (0 when al_jlxh is not above 0). A record
// without a header row, and one whose header, template or items the
// database would not give (reported), leaves dw_1 without rows, so that no
// partial form can be saved over the stored one. A re-evaluation score
// that cannot be read is reported and shown empty.
void LoadEvaluationForm(w_vomrak& window, std::string_view form, const rt::Value& al_jlxh);

}  // namespace kestrova::evaluation
