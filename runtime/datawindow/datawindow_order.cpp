// Find, sort and filter: the expressions that pick and order rows.
#include <algorithm>
#include <numeric>

#include "runtime/datawindow/datawindow_base.h"
#include "runtime/datawindow/datawindow_context.h"
#include "runtime/datawindow/sort_criteria.h"
#include "runtime/datawindow/value_order.h"
#include "runtime/runtime_error.h"

namespace rt {
namespace {

// A condition holds only when it is a non-null TRUE.
bool Holds(const Value& value) {
  // The type is tested first, so a number such as 1 does not count as true and AsBool is only
  // called on a non-null boolean.
  return value.type() == Type::Boolean && !value.IsNull() && value.AsBool();
}

}  // namespace

// Returns the first matching row, 0 when none matches, or -1 when the expression does not parse or
// fails on a row. Parsing comes before the test for an empty buffer, so a bad expression gives -1
// even without rows.
long DataWindowBase::Find(std::string_view expression, long start, long end) const {
  std::optional<dw::Expression> parsed = dw::Expression::Parse(expression);
  if (!parsed) return -1;
  const long n = RowCount();
  if (n == 0) return 0;
  Context context(*this);
  try {
    // The order of start and end sets the direction, and both are cut to the existing rows. With
    // 10 rows, 11 to 20 searches nothing and gives 0, while 99 down to 1 begins at row 10.
    if (start <= end) {
      for (long r = std::max(start, 1L); r <= std::min(end, n); ++r) {
        if (Holds(parsed->Evaluate(context, r))) return r;
      }
    } else {
      for (long r = std::min(start, n); r >= std::max(end, 1L); --r) {
        if (Holds(parsed->Evaluate(context, r))) return r;
      }
    }
  } catch (const RuntimeError&) {
    return -1;  // the expression cannot be evaluated on these rows
  }
  return 0;
}

// Turns sort criteria into keys, each holding either a column index or an expression. One bad
// criterion refuses the whole list.
std::optional<std::vector<DataWindowBase::SortKey>> DataWindowBase::ParseSort(
    std::string_view criteria) const {
  std::optional<std::vector<dw::SortCriterion>> criteria_list = dw::SplitSortCriteria(criteria);
  if (!criteria_list) return std::nullopt;
  std::vector<SortKey> keys;
  for (const dw::SortCriterion& criterion : *criteria_list) {
    std::string_view text = criterion.expression;
    SortKey key;
    key.descending = criterion.descending;
    if (text.front() == '#' || dw::IsPlainName(text)) {
      const dw::LayoutObject* object = FindObject(text);
      // A column's value can be read straight from the row, so its index is kept and no expression
      // is needed. A negative index is what later sends Sort to the expression.
      if (object != nullptr && object->kind == dw::ObjectKind::Column) key.column = object->column;
      if (key.column < 0) {
        auto it = names_.find(text);
        bool computed = it != names_.end() && (it->second.kind == Slot::Kind::Compute ||
                                               it->second.kind == Slot::Kind::Total);
        if (!computed) return std::nullopt;  // no such column or computed field
        key.expression = dw::Expression::Parse(text);
      }
    } else {
      key.expression = dw::Expression::Parse(text);
      if (!key.expression) return std::nullopt;
    }
    keys.push_back(std::move(key));
  }
  return keys;
}

// Only records the criteria; rows move when Sort is called. A refused text leaves the earlier sort
// in force.
int DataWindowBase::SetSort(std::string_view criteria) {
  std::optional<std::vector<SortKey>> keys = ParseSort(criteria);
  if (!keys) return -1;
  sort_ = std::move(*keys);
  sort_text_ = std::string(dw::TrimBlanks(criteria));
  return 1;
}

int DataWindowBase::Sort() {
  // With nothing to order this still counts as success, and OnRowsChanged is not called.
  if (sort_.empty() || primary_.size() < 2) return 1;
  // The keys of every row first, evaluated in the present order.
  Context context(*this);
  const size_t n = primary_.size();
  std::vector<std::vector<Value>> keys(n);
  for (size_t r = 0; r < n; ++r) {
    for (const SortKey& key : sort_) {
      keys[r].push_back(key.column >= 0 ? primary_[r].value(key.column)
                                        : key.expression->Evaluate(context, static_cast<long>(r) + 1));
    }
  }
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  // The first key that differs decides, and rows equal on all keys keep their present order. With
  // the first key ascending and the second descending, (B,1), (A,1), (A,2) becomes (A,2), (A,1),
  // (B,1).
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (size_t k = 0; k < sort_.size(); ++k) {
      int c = dw::CompareValues(keys[a][k], keys[b][k]);
      if (c != 0) return sort_[k].descending ? c > 0 : c < 0;
    }
    return false;
  });
  dw::RowBuffer sorted;
  sorted.reserve(n);
  for (size_t i : order) sorted.push_back(std::move(primary_[i]));
  primary_ = std::move(sorted);
  OnRowsChanged();
  return 1;
}

// Only records the filter, which takes effect at the next call of Filter. Blank text removes it,
// and text that does not parse keeps the old one.
int DataWindowBase::SetFilter(std::string_view expression) {
  std::string_view text = dw::TrimBlanks(expression);
  if (text.empty()) {
    filter_.reset();
    filter_text_.clear();
    return 1;
  }
  std::optional<dw::Expression> parsed = dw::Expression::Parse(text);
  if (!parsed) return -1;
  filter_ = std::move(parsed);
  filter_text_ = std::string(text);
  return 1;
}

// Without a filter every row is shown again, but rows that had been hidden stay at the end: hiding
// row 2 of 1, 2, 3 and then clearing the filter gives 1, 3, 2 until a Sort.
int DataWindowBase::Filter() {
  // The filtered rows join the end of the primary buffer, then every row is
  // tested where it stands.
  for (dw::Row& row : filtered_) primary_.push_back(std::move(row));
  filtered_.clear();
  if (filter_) {
    Context context(*this);
    std::vector<bool> keep(primary_.size());
    // All rows are judged before any is moved, because the expression reads primary_ while it is
    // evaluated and would otherwise meet rows already emptied.
    for (size_t r = 0; r < primary_.size(); ++r) {
      try {
        keep[r] = Holds(filter_->Evaluate(context, static_cast<long>(r) + 1));
      } catch (const RuntimeError&) {
        keep[r] = false;  // a row the filter cannot judge is not shown
      }
    }
    dw::RowBuffer shown;
    for (size_t r = 0; r < primary_.size(); ++r) {
      (keep[r] ? shown : filtered_).push_back(std::move(primary_[r]));
    }
    primary_ = std::move(shown);
  }
  // The buffer may have become shorter, so the current row is brought back into range before
  // OnRowsChanged runs.
  ClampCurrentRow();
  OnRowsChanged();
  return 1;
}

}  // namespace rt
