// The points an evaluation gives the item group of a deduction, which the
// deduction may take away at most.
//
// A deduction column is named by its group's letter ("b021" is in group b).
// The night-and-holiday and medical-record forms caption each group with its
// name and points, in the texts t_xm_<letter> ("基本素质") and t_fz_<letter>
// ("20分"); a quality inspection's groups have the item and the standard
// points of their template rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/datawindow/datawindow_base.h"
#include "runtime/value.h"

namespace kestrova::evaluation {

struct ItemPoints {
  std::string name;    // the group's caption or item, on one line
  rt::Decimal points;  // above 0
};

// The points that the captions of `form` give group `letter`; nullopt when
// the form captions no points above 0 for it.
std::optional<ItemPoints> CaptionedPoints(const rt::DataWindowBase& form, char letter);

// The points of a template row with item `pjxm` and standard points `bzf`;
// nullopt when `bzf` is empty or not above 0. An empty item is named
// `fallback`.
std::optional<ItemPoints> TemplatePoints(const rt::Value& pjxm, const rt::Value& bzf,
                                         std::string_view fallback);

// The refusal of a deduction that takes away more than `item`'s points,
// ending in `tail` (the form's text for a wrong deduction).
std::string TooLargeDeduction(const ItemPoints& item, std::string_view tail);

}  // namespace kestrova::evaluation
