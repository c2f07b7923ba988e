// Injected failures: chosen statements fail with a chosen error (test hook).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sqldb/database.h"

namespace sqldb {

// The armed faults, in the order they were added. Thread-safe.
class FaultList {
 public:
  void Add(Fault fault);
  void Clear();
  // For a statement about to be prepared (`at_prepare`) or run: the error of
  // the first armed fault of that stage whose match the text contains, after
  // counting the statement against that fault's skip and count.
  // Faults that cut a connection are left to TakeCut.
  [[nodiscard]] std::optional<Error> Take(std::string_view oracle_text, bool at_prepare);
  // For a statement about to run on a server connection: the cut of the
  // first armed fault that cuts one and whose match the text contains,
  // counted as Take counts; kNone when none applies.
  Fault::Cut TakeCut(std::string_view oracle_text);

 private:
  // The first armed fault that `applies` to and whose match the text
  // contains, counted against its skip and count.
  template <typename Applies>
  std::optional<Fault> TakeFirst(std::string_view oracle_text, Applies applies);

  struct Armed {
    Fault fault;
    std::string folded_match;
  };
  std::mutex mutex_;
  std::vector<Armed> armed_;
};

// Lower-cases ASCII letters and folds each run of blanks into one space,
// trimming both ends: how fault matches compare with statement texts.
std::string FoldForMatch(std::string_view text);

}  // namespace sqldb
