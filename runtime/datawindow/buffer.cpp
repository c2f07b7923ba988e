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

Value Row::Original(int column) const {
  switch (originals_kind_) {
    case Originals::SameAsCurrent: return values_[column];
    case Originals::AllNull: return Value::Null(values_[column].type());
    case Originals::Stored: return originals_[column];
  }
  return Value();
}

void Row::KeepOriginals() {
  if (originals_kind_ != Originals::SameAsCurrent) return;
  originals_ = values_;
  originals_kind_ = Originals::Stored;
}

void Row::Set(int column, Value value) {
  KeepOriginals();
  values_[column] = std::move(value);
  if (modified_.empty()) modified_.assign(values_.size(), 0);
  modified_[column] = 1;
  if (status_ == ItemStatus::New) status_ = ItemStatus::NewModified;
  if (status_ == ItemStatus::NotModified) status_ = ItemStatus::DataModified;
}

bool Row::ItemModified(int column) const {
  return !modified_.empty() && modified_[column] != 0;
}

bool Row::AnyItemModified() const {
  return std::any_of(modified_.begin(), modified_.end(), [](uint8_t m) { return m != 0; });
}

bool Row::SetStatus(ItemStatus status) {
  switch (status_) {
    case ItemStatus::NotModified:
    case ItemStatus::DataModified:
      if (status == ItemStatus::NotModified) {
        modified_.clear();
      } else if (status == ItemStatus::New && status_ == ItemStatus::DataModified) {
        status = ItemStatus::NewModified;
      }
      break;
    case ItemStatus::New:
      if (status == ItemStatus::NotModified) return false;
      break;
    case ItemStatus::NewModified:
      if (status == ItemStatus::New) return false;
      if (status == ItemStatus::NotModified) {
        modified_.clear();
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
    if (!modified_.empty()) modified_[column] = 0;
    return true;
  }
  if (modified_.empty()) modified_.assign(values_.size(), 0);
  modified_[column] = 1;
  if (status_ == ItemStatus::New) status_ = ItemStatus::NewModified;
  if (status_ == ItemStatus::NotModified) status_ = ItemStatus::DataModified;
  return true;
}

void Row::MarkSaved() {
  originals_.clear();
  originals_kind_ = Originals::SameAsCurrent;
  modified_.clear();
  status_ = ItemStatus::NotModified;
}

void Row::MarkCopied() {
  originals_.clear();
  originals_kind_ = Originals::AllNull;
  modified_.assign(values_.size(), 1);
  status_ = ItemStatus::NewModified;
}

}  // namespace rt::dw
