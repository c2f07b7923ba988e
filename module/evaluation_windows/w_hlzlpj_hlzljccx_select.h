// The statement of the inspection query's custom retrieval.
//
// The inspection query narrows its list by joining one condition from the
// host's filter dialog into the list's stored SELECT. Where the condition
// goes is the query's own rule, tried in this order: in the place of each
// marker "AND 1 = 1"; else in front of the first "GROUP BY"; else in front
// of the first "ORDER BY"; else at the end. The marker and the keywords are
// found in any letter case, with one blank between their words, the first
// from the left. How the condition goes in is the list commands' join
// (module/query/condition_join.h): whole, between parentheses, behind the
// statement's WHERE clause, and only when it cannot end the statement, open
// a comment or close a parenthesis it did not open; so no condition takes
// away the period or the department scope of the stored SELECT.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// `stored_select` with `condition` joined in by the rules above; nullopt,
// with the reason as the person is told in `refusal`, for a condition the
// join refuses.
std::optional<std::string> InspectionQuerySelect(std::string_view stored_select, std::string_view condition,
                                                 std::string* refusal);

}  // namespace kestrova
