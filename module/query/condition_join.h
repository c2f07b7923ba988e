// The join of a list condition into a list's SELECT.
//
// The filter and custom retrieval commands narrow a list by joining one
// condition, which a person made in the host's filter dialog or typed, into
// the list's SELECT. The join is what keeps the list's own scope: the
// condition goes in whole, between parentheses, behind the statement's
// WHERE clause (" AND (" + condition + ") ") or as the WHERE clause of a
// statement that has none (" WHERE (" + condition + ") "), and only a
// condition that stays inside those parentheses is joined at all: one that
// closes more parentheses than it opens, leaves a quoted text or name open,
// ends the statement or opens a comment is refused. So no condition can
// take away the period or the department condition the statement already
// has; it can only narrow what they give.
//
// The statement then goes into the list between double quotes, with the
// escapes of the DataWindow's Modify text, so that a quote in a condition
// stays part of the statement and cannot close it or set another property.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// Why a condition was refused, as the person is told; "" when it may be
// joined.
std::string ConditionRefusal(std::string_view condition);

// The statement `select` with `condition` joined in front of its first
// "GROUP BY" or else its first "ORDER BY" (each written so, in upper case,
// outside parentheses and quotes), or at its end when it has neither; with
// " AND (" when the statement has a WHERE clause of its own there, else with
// " WHERE (". nullopt, with the reason in `refusal`, for a condition that
// ConditionRefusal refuses.
std::optional<std::string> JoinCondition(std::string_view select, std::string_view condition,
                                         std::string* refusal);

// The Modify text that makes `select` a DataWindow's SELECT:
// DataWindow.Table.Select = "<select>", with the statement's double quotes
// and tildes escaped so that Modify reads it back unchanged.
std::string SelectModification(std::string_view select);

}  // namespace kestrova
