// CaughtDbError: holds back the database errors of one DataWindow for as
// long as it lives, so that a caller who tells the person about a failed
// Retrieve or Update itself shows one message, with the database's reason
// in it, instead of the host's error message followed by its own.
//
//   rt::CaughtDbError caught(datastore);
//   if (datastore.Update() != 1) Tell(caught.error() ? caught.error()->text : "");
//
// The DataWindow must outlive the guard; guards of one DataWindow nest.
#pragma once

#include <optional>

#include "runtime/datawindow/datawindow_base.h"

namespace rt {

class CaughtDbError {
 public:
  explicit CaughtDbError(DataWindowBase& dw) : dw_(dw), outer_(dw.DbErrorCatcher()) {
    dw_.CatchDbErrors(&error_);
  }
  ~CaughtDbError() { dw_.CatchDbErrors(outer_); }
  CaughtDbError(const CaughtDbError&) = delete;
  CaughtDbError& operator=(const CaughtDbError&) = delete;

  // The last database error raised since the guard was made; nullopt when
  // none was.
  const std::optional<DbErrorInfo>& error() const { return error_; }

 private:
  DataWindowBase& dw_;
  std::optional<DbErrorInfo>* outer_;
  std::optional<DbErrorInfo> error_;
};

}  // namespace rt
