// Rows of a DataWindow and their statuses.
//
// A DataWindow keeps its rows in three buffers: the primary buffer (the rows
// shown), the filter buffer (rows a filter put aside) and the delete buffer
// (rows deleted since the last update, written as DELETEs by the next one).
// Each row holds one value per column, the values as last retrieved or
// saved, and the row's and every column's modification status, which decide
// what Update writes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/value.h"

namespace rt {

enum class DwBuffer { Primary, Filter, Delete };

// Status of a row or of one item.
//   NotModified   retrieved (or saved) and not changed since
//   DataModified  retrieved and changed: Update writes an UPDATE
//   New           inserted and not changed: Update writes nothing
//   NewModified   inserted and changed, or copied in: Update writes an INSERT
// An item (a column of a row) is only NotModified or DataModified.
enum class ItemStatus : uint8_t { NotModified, DataModified, New, NewModified };

namespace dw {

class Row {
 public:
  // A retrieved row: its values are also its original values.
  static Row Retrieved(std::vector<Value> values);
  // A new row: its original values are null.
  static Row Inserted(std::vector<Value> values);

  const std::vector<Value>& values() const { return values_; }
  const Value& value(int column) const { return values_[column]; }
  // The value as last retrieved or saved; null for a row inserted since.
  Value Original(int column) const;

  // Stores `value` (already converted to the column's type) and marks the
  // item and the row modified.
  void Set(int column, Value value);

  ItemStatus status() const { return status_; }
  bool ItemModified(int column) const;
  bool AnyItemModified() const;
  // Sets the row's status by the platform's rules (see SetItemStatus of
  // DataWindowBase); false when the change is not allowed.
  bool SetStatus(ItemStatus status);
  // Sets an item's status: DataModified also marks the row modified,
  // NotModified clears the item alone. False for New or NewModified.
  bool SetItemStatus(int column, ItemStatus status);
  // The row as saved: current values become the original values and every
  // status is NotModified.
  void MarkSaved();
  // The row as copied into another DataWindow: new, every item modified.
  void MarkCopied();

  bool selected() const { return selected_; }
  void set_selected(bool selected) { selected_ = selected; }

 private:
  // How the original values are kept: a retrieved row that was never
  // changed shares them with its current values, so a retrieval stores each
  // value once.
  enum class Originals : uint8_t { SameAsCurrent, AllNull, Stored };
  // What a row carries once it has been changed; a retrieved row that was
  // not changed carries nothing but its values, which keeps a retrieval of
  // thousands of rows small.
  struct Changes {
    std::vector<Value> originals;  // only when Originals::Stored
    std::vector<uint8_t> modified;  // one flag per column, or empty
  };

  Row(std::vector<Value> values, ItemStatus status, Originals originals);
  Changes& MutableChanges();
  void KeepOriginals();
  void MarkItem(int column, bool modified);

  std::vector<Value> values_;
  std::unique_ptr<Changes> changes_;
  ItemStatus status_;
  Originals originals_kind_;
  bool selected_ = false;
};

using RowBuffer = std::vector<Row>;

}  // namespace dw
}  // namespace rt
