// How DataWindow expressions see the DataWindow they run in: the names of
// its columns, computed fields, crosstab totals and retrieval arguments on a
// row of the primary buffer, its row count, current row, Describe, and the
// pages of its last print.
#pragma once

#include "runtime/datawindow/datawindow_base.h"
#include "runtime/datawindow/expression.h"

namespace rt {

class DataWindowBase::Context : public dw::ExpressionContext {
 public:
  explicit Context(const DataWindowBase& dw) : dw_(dw) {}

  std::optional<Value> Identifier(std::string_view name, long row) const override {
    return dw_.NameValue(name, row);
  }
  long RowCount() const override { return dw_.RowCount(); }
  long CurrentRow() const override { return dw_.GetRow(); }
  std::string Describe(std::string_view property) const override {
    return dw_.Describe(property);
  }
  long Page(long row) const override { return dw_.pages_.PageOf(row); }
  long PageCount() const override { return dw_.pages_.Count(); }

 private:
  const DataWindowBase& dw_;
};

}  // namespace rt
