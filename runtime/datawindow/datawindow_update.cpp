// Update: the INSERT, UPDATE and DELETE statements that write a
// DataWindow's changes to its update table.
#include <algorithm>
#include <map>
#include <string>

#include "runtime/cell_conversion.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/transaction.h"
#include "sqldb/database.h"

namespace rt {
namespace {

// The table's column a DataWindow column writes: the last part of its
// database name ("hl_vomrak_hz.bah" writes "bah").
std::string TableColumn(const dw::ColumnDef& column) {
  size_t dot = column.dbname.rfind('.');
  return dot == std::string::npos ? column.dbname : column.dbname.substr(dot + 1);
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Writes the rows of one Update through one prepared statement per distinct
// statement text.
class DataWindowBase::UpdateWriter {
 public:
  UpdateWriter(DataWindowBase& dw, sqldb::Database& db, const dw::UpdateDef& update)
      : dw_(dw), db_(db), update_(update) {}

  // Deletes a retrieved row of the delete buffer by its original key.
  bool Delete(const dw::Row& row, long number) {
    std::string sql = "DELETE FROM " + update_.table;
    std::vector<sqldb::Cell> cells;
    AddWhere(row, sql, cells);
    return Run(sql, cells, true, DwBuffer::Delete, number);
  }

  // Writes a changed or new row of the primary or filter buffer.
  bool Write(const dw::Row& row, DwBuffer buffer, long number) {
    if (row.status() == ItemStatus::NewModified) return Insert(row, buffer, number);
    if (row.status() != ItemStatus::DataModified) return true;
    bool key_changed = false;
    for (int k : update_.key) key_changed = key_changed || row.ItemModified(k);
    if (key_changed && !update_.key_in_place) {
      return Delete(row, number) && Insert(row, buffer, number);
    }
    std::string sql = "UPDATE " + update_.table + " SET ";
    std::vector<sqldb::Cell> cells;
    for (int c : update_.updatable) {
      if (!row.ItemModified(c)) continue;
      sql += (cells.empty() ? "" : ", ") + TableColumn(dw_.columns_[c]) + " = ?";
      cells.push_back(ToCell(row.value(c)));
    }
    if (cells.empty()) return true;  // only columns that are not written changed
    AddWhere(row, sql, cells);
    return Run(sql, cells, true, buffer, number);
  }

 private:
  // An INSERT of the updatable columns that hold a value, so that the
  // table's defaults apply to the others.
  bool Insert(const dw::Row& row, DwBuffer buffer, long number) {
    std::vector<int> written;
    for (int c : update_.updatable) {
      if (!row.value(c).IsNull()) written.push_back(c);
    }
    if (written.empty()) written = update_.updatable;
    std::string names;
    std::string marks;
    std::vector<sqldb::Cell> cells;
    for (int c : written) {
      names += (cells.empty() ? "" : ", ") + TableColumn(dw_.columns_[c]);
      marks += cells.empty() ? "?" : ", ?";
      cells.push_back(ToCell(row.value(c)));
    }
    std::string sql = "INSERT INTO " + update_.table + " (" + names + ") VALUES (" + marks + ")";
    return Run(sql, cells, false, buffer, number);
  }

  // " WHERE key = original ..." with the columns the where mode names.
  void AddWhere(const dw::Row& row, std::string& sql, std::vector<sqldb::Cell>& cells) const {
    std::vector<int> compared = update_.key;
    for (int c : update_.updatable) {
      if (Contains(compared, c)) continue;
      bool wanted = update_.where == dw::UpdateWhere::KeyAndUpdatable ||
                    (update_.where == dw::UpdateWhere::KeyAndModified && row.ItemModified(c));
      if (wanted) compared.push_back(c);
    }
    const char* joiner = " WHERE ";
    for (int c : compared) {
      Value original = row.Original(c);
      sql += joiner + TableColumn(dw_.columns_[c]);
      if (original.IsNull()) {
        sql += " IS NULL";
      } else {
        sql += " = ?";
        cells.push_back(ToCell(original));
      }
      joiner = " AND ";
    }
  }

  // Runs one statement; with `must_change`, meeting no row is a failure:
  // the row was changed or removed since it was read.
  bool Run(const std::string& sql, const std::vector<sqldb::Cell>& cells, bool must_change,
           DwBuffer buffer, long number) {
    sqldb::Error error;
    sqldb::Statement* statement = Prepared(sql, &error);
    if (statement != nullptr) {
      statement->ClearBindings();
      for (size_t i = 0; i < cells.size(); ++i) statement->Bind(static_cast<int>(i) + 1, cells[i]);
      statement->Step(&error);
      bool met_none = error.ok() && must_change && statement->Changes() == 0;
      statement->Reset();
      if (met_none) error = {sqldb::code::kNoDataFound, "Row changed between retrieve and update."};
    }
    if (error.ok()) return true;
    dw_.RaiseDbError(DbErrorInfo{error.code, error.text, sql, buffer, number});
    return false;
  }

  sqldb::Statement* Prepared(const std::string& sql, sqldb::Error* error) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second.get();
    std::unique_ptr<sqldb::Statement> statement = db_.Prepare(sql, error);
    if (!statement) return nullptr;
    return statements_.emplace(sql, std::move(statement)).first->second.get();
  }

  DataWindowBase& dw_;
  sqldb::Database& db_;
  const dw::UpdateDef& update_;
  std::map<std::string, std::unique_ptr<sqldb::Statement>> statements_;
};

int DataWindowBase::Update(bool accept, bool reset) {
  if (accept && AcceptText() == -1) return -1;
  bool pending_delete = false;
  for (const dw::Row& row : deleted_) {
    ItemStatus s = row.status();
    pending_delete = pending_delete || (s != ItemStatus::New && s != ItemStatus::NewModified);
  }
  if (ModifiedCount() == 0 && !pending_delete) {
    if (reset) ResetUpdate();
    return 1;
  }
  if (!definition_ || !definition_->update) {
    RaiseDbError(DbErrorInfo{-1, data_object_ + " has no update table", "", DwBuffer::Primary, 0});
    return -1;
  }
  sqldb::Database* db = transaction_ != nullptr ? transaction_->Session() : nullptr;
  if (db == nullptr) {
    RaiseDbError(DbErrorInfo{sqldb::code::kNotConnected, "ORA-03114: not connected to ORACLE", "",
                             DwBuffer::Primary, 0});
    return -1;
  }
  UpdateWriter writer(*this, *db, *definition_->update);
  for (size_t i = 0; i < deleted_.size(); ++i) {
    ItemStatus s = deleted_[i].status();
    if (s == ItemStatus::New || s == ItemStatus::NewModified) continue;
    if (!writer.Delete(deleted_[i], static_cast<long>(i) + 1)) return -1;
  }
  for (DwBuffer buffer : {DwBuffer::Primary, DwBuffer::Filter}) {
    const dw::RowBuffer& rows = Buffer(buffer);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!writer.Write(rows[i], buffer, static_cast<long>(i) + 1)) return -1;
    }
  }
  if (reset) ResetUpdate();
  return 1;
}

}  // namespace rt
