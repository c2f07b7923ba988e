/*
 * Keeps rows cheap by recording changes only once there are some. Set saves the originals before
 * the first overwrite, then flags the item and raises the row status; SetStatus and SetItemStatus
 * move statuses without touching values; MarkSaved and MarkCopied drop the change record and start
 * afresh. originals_kind_ and changes_ must agree: Stored means changes_ holds a full copy of the
 * original values.
 */
#include "runtime/datawindow/buffer.h"

#include <algorithm>

namespace rt::dw {

Row::Row(std::vector<Value> values, ItemStatus status, Originals originals)
    : values_(std::move(values)), status_(status), originals_kind_(originals) {}

Row Row::Retrieved(std::vector<Value> values) {
  return Row(std::move(values), ItemStatus::NotModified, Originals::SameAsCurrent);
}

Row Row::Inserted(std::vector<Value> values) {
  return Row(std::move(values), ItemStatus::New, Originals::AllNull);
}

Row::Changes& Row::MutableChanges() {
  if (!changes_) changes_ = std::make_unique<Changes>();
  return *changes_;
}

Value Row::Original(int column) const {
  switch (originals_kind_) {
    case Originals::SameAsCurrent: return values_[column];
    case Originals::AllNull: return Value::Null(values_[column].type());
    // KeepOriginals sets Stored only after filling changes_, so the pointer is not null here.
    case Originals::Stored: return changes_->originals[column];
  }
  return Value();
}

void Row::KeepOriginals() {
  if (originals_kind_ != Originals::SameAsCurrent) return;
  MutableChanges().originals = values_;
  originals_kind_ = Originals::Stored;
}

void Row::MarkItem(int column, bool modified) {
  // Clearing a flag in a row that has none stops here, so it allocates nothing.
  if (!modified && (!changes_ || changes_->modified.empty())) return;
  std::vector<uint8_t>& flags = MutableChanges().modified;
  if (flags.empty()) flags.assign(values_.size(), 0);
  flags[column] = modified ? 1 : 0;
}

void Row::Set(int column, Value value) {
  // Must run before the overwrite. If a retrieved 5 is set to 7 and then to 9, Original still
  // answers 5, because the second call finds Stored and copies nothing.
  KeepOriginals();
  values_[column] = std::move(value);
  MarkItem(column, true);
  if (status_ == ItemStatus::New) status_ = ItemStatus::NewModified;
  if (status_ == ItemStatus::NotModified) status_ = ItemStatus::DataModified;
}

bool Row::ItemModified(int column) const {
  return changes_ && !changes_->modified.empty() && changes_->modified[column] != 0;
}

bool Row::AnyItemModified() const {
  if (!changes_) return false;
  const std::vector<uint8_t>& flags = changes_->modified;
  return std::any_of(flags.begin(), flags.end(), [](uint8_t m) { return m != 0; });
}

bool Row::SetStatus(ItemStatus status) {
  switch (status_) {
    case ItemStatus::NotModified:
    case ItemStatus::DataModified:
      if (status == ItemStatus::NotModified) {
        // Only the flags go. Values and stored originals stay, so Original answers as before.
        if (changes_) changes_->modified.clear();
      } else if (status == ItemStatus::New && status_ == ItemStatus::DataModified) {
        status = ItemStatus::NewModified;
      }
      break;
    case ItemStatus::New:
      if (status == ItemStatus::NotModified) return false;
      break;
    case ItemStatus::NewModified:
      if (status == ItemStatus::New) return false;
      // An inserted row cannot become NotModified: it falls back to New, and the call still
      // succeeds.
      if (status == ItemStatus::NotModified) {
        if (changes_) changes_->modified.clear();
        status = ItemStatus::New;
      }
      break;
  }
  status_ = status;
  return true;
}

bool Row::SetItemStatus(int column, ItemStatus status) {
  if (status == ItemStatus::New || status == ItemStatus::NewModified) return false;
  if (status == ItemStatus::NotModified) {
    MarkItem(column, false);
    return true;
  }
  MarkItem(column, true);
  if (status_ == ItemStatus::New) status_ = ItemStatus::NewModified;
  if (status_ == ItemStatus::NotModified) status_ = ItemStatus::DataModified;
  return true;
}

void Row::MarkSaved() {
  changes_.reset();
  originals_kind_ = Originals::SameAsCurrent;
  status_ = ItemStatus::NotModified;
}

void Row::MarkCopied() {
  changes_.reset();
  originals_kind_ = Originals::AllNull;
  MutableChanges().modified.assign(values_.size(), 1);
  status_ = ItemStatus::NewModified;
}

}  // namespace rt::dw
