// Retrieval: binding the arguments, reading the SELECT's rows into the
// primary buffer, converting each cell to its column's type.
#include <string>

#include "runtime/builtins.h"
#include "runtime/cell_conversion.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/runtime_error.h"
#include "runtime/transaction.h"
#include "sqldb/database.h"

namespace rt {
namespace {

// A cell as the value of a column. The two cells every list is made of take
// the short road, since a retrieval converts thousands of them: a text moves
// into a char column without a copy, and a whole number becomes the exact
// decimal of a number column. Everything else converts as embedded SQL
// converts.
Value CellValue(sqldb::Cell&& cell, const dw::ColumnDef& column) {
  Type type = column.type.ValueType();
  if (cell.IsText() && type == Type::String) return Value(std::move(std::get<std::string>(cell.v)));
  if (cell.IsInt() && type == Type::Decimal) return Value(Decimal(cell.AsInt()));
  return FromCell(cell, type);
}

}  // namespace

long DataWindowBase::Retrieve(std::vector<Value> arguments) {
  if (!definition_) return -1;
  const std::vector<dw::ArgumentDef>& declared = definition_->arguments;
  if (arguments.size() > declared.size()) {
    throw RuntimeError(ErrorKind::InvalidArgument,
                       data_object_ + " takes " + std::to_string(declared.size()) +
                           " retrieval arguments, " + std::to_string(arguments.size()) +
                           " were given");
  }
  for (size_t i = 0; i < declared.size(); ++i) {
    arguments_[i] = i < arguments.size() ? ConvertTo(declared[i].type, arguments[i])
                                         : Value::Null(declared[i].type);
  }
  if (!select_) return -1;  // an external source has nothing to retrieve
  if (OnRetrieveStart() == 1) return -1;

  primary_.clear();
  filtered_.clear();
  deleted_.clear();
  MoveCurrentRow(0);
  const std::vector<dw::ColumnDef>& source =
      definition_->crosstab ? definition_->columns : columns_;
  dw::RowBuffer rows;
  bool fetched = FetchRows(source, rows);
  if (!fetched) {
    OnRowsChanged();
    return -1;
  }
  if (definition_->crosstab) {
    BuildCrosstab(std::move(rows));
  } else {
    primary_ = std::move(rows);
  }
  if (filter_) Filter();
  if (!sort_.empty()) Sort();
  MoveCurrentRow(primary_.empty() ? 0 : 1);
  OnRowsChanged();
  OnRetrieveEnd(RowCount());
  return RowCount();
}

bool DataWindowBase::FetchRows(const std::vector<dw::ColumnDef>& columns, dw::RowBuffer& rows) {
  DbErrorInfo error;
  error.sql = *select_;
  sqldb::Database* db = transaction_ != nullptr ? transaction_->Session() : nullptr;
  if (db == nullptr) {
    error.code = sqldb::code::kNotConnected;
    error.text = "ORA-03114: not connected to ORACLE";
    RaiseDbError(error);
    return false;
  }
  sqldb::Error status;
  std::unique_ptr<sqldb::Statement> statement = db->Prepare(*select_, &status);
  if (statement) {
    int bound = 0;
    for (size_t i = 0; i < definition_->arguments.size(); ++i) {
      int index = statement->ParameterIndex(definition_->arguments[i].name);
      if (index == 0) continue;
      statement->Bind(index, ToCell(arguments_[i]));
      ++bound;
    }
    if (bound < statement->ParameterCount()) {
      status = {sqldb::code::kSqlError, "the SELECT names a variable that is no retrieval argument"};
    } else if (statement->ColumnCount() != static_cast<int>(columns.size())) {
      status = {sqldb::code::kSqlError,
                "the SELECT gives " + std::to_string(statement->ColumnCount()) +
                    " columns where the DataWindow has " + std::to_string(columns.size())};
    }
  }
  if (statement && status.ok()) {
    const int count = static_cast<int>(columns.size());
    rows.reserve(retrieved_hint_);
    while (statement->Step(&status)) {
      std::vector<Value> values;
      values.reserve(count);
      for (int c = 0; c < count; ++c) values.emplace_back(CellValue(statement->Column(c), columns[c]));
      rows.emplace_back(dw::Row::Retrieved(std::move(values)));
    }
  }
  if (status.ok()) {
    retrieved_hint_ = rows.size();
    return true;
  }
  rows.clear();
  error.code = status.code;
  error.text = status.text;
  RaiseDbError(error);
  return false;
}

}  // namespace rt
