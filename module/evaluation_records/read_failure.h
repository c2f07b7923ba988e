// The report of a read of an evaluation or a template that the database
// refused: a form is never built from what a failed read left, and the
// person learns why.
#pragma once

#include <string_view>

namespace kestrova::evaluation {

// Reports the failure that sqlca holds now (its database code and text)
// for statement `sql` through the front end's database error report.
void ReportReadFailure(std::string_view sql);

}  // namespace kestrova::evaluation
