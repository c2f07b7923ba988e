#include "module/evaluation_windows/w_hlzlpj_hlzljccx_select.h"

#include <cctype>
#include <vector>

#include "module/query/condition_join.h"

namespace kestrova {

namespace {

constexpr std::string_view kMarker = "AND 1 = 1";

// The positions of `word` in `text`, compared in upper case, from the left,
// without overlaps.
std::vector<size_t> Occurrences(std::string_view text, std::string_view word) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::vector<size_t> found;
  for (size_t at = upper.find(word); at != std::string::npos; at = upper.find(word, at + word.size())) {
    found.push_back(at);
  }
  return found;
}

// `select` with the condition joined at `position`: the text before it
// taken as a statement that ends there, joined as the list commands join
// it, then the rest of `select`.
std::optional<std::string> JoinAt(std::string_view select, size_t position, std::string_view condition,
                                  std::string* refusal) {
  std::optional<std::string> joined = JoinCondition(select.substr(0, position), condition, refusal);
  if (joined) *joined += select.substr(position);
  return joined;
}

}  // namespace

std::optional<std::string> InspectionQuerySelect(std::string_view stored_select, std::string_view condition,
                                                 std::string* refusal) {
  const std::vector<size_t> markers = Occurrences(stored_select, kMarker);
  if (!markers.empty()) {
    // Every marker gives way to the condition as it is joined in the place
    // of the first one.
    std::optional<std::string> first = JoinAt(stored_select, markers.front(), condition, refusal);
    if (!first) return std::nullopt;
    const std::string joined = first->substr(markers.front(), first->size() - stored_select.size());
    std::string select;
    size_t from = 0;
    for (size_t at : markers) {
      select += stored_select.substr(from, at - from);
      select += joined;
      from = at + kMarker.size();
    }
    select += stored_select.substr(from);
    return select;
  }
  for (std::string_view keyword : {"GROUP BY", "ORDER BY"}) {
    const std::vector<size_t> found = Occurrences(stored_select, keyword);
    if (!found.empty()) return JoinAt(stored_select, found.front(), condition, refusal);
  }
  return JoinAt(stored_select, stored_select.size(), condition, refusal);
}

}  // namespace kestrova
