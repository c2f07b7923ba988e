// The steps the roads of the save share: the message of a refusal, the
// record number, the checked COMMIT and the release of what a saved record
// held. Each road is one function here; w_vomrak::wf_update chooses it.
//
// A statement the database refuses gives the person one message: the road's
// own text with the database's reason under it. The DataWindows the road
// updates hold their database errors back for it (rt::CaughtDbError).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "module/main_window/w_vomrak.h"
#include "runtime/datawindow/datawindow_base.h"

namespace kestrova::qc {

// The save road's message when the database did not take the save.
inline constexpr std::string_view kSaveFailed = "\r\n数据保存不成功！";

// What became of a save that met a lost connection before its COMMIT.
inline constexpr std::string_view kSaveNotStored = "数据保存不成功！表单仍在屏幕上，请再保存一次。";

// Shows a message of the save road (title "错误") and answers -1.
int SaveRefused(std::string_view text);

// Shows the save road's one message about a statement the database refused:
// `text`, then on a line of its own the database's reason for `sqldbcode`
// and `sqlerrtext` (host::RefusalReason), when it gave one. A lost
// connection is told as that instead, once (host::TellIfConnectionLost). -1.
int DatabaseRefused(std::string_view text, long sqldbcode, const std::string& sqlerrtext);

// DatabaseRefused with the database error a DataWindow raised and held back
// for the road (rt::CaughtDbError); `text` alone when it raised none (the
// update was refused before it reached the database). -1.
int CaughtRefused(std::string_view text, const std::optional<rt::DbErrorInfo>& error);

// Writes the changes of `dw` on sqlca without resetting its row statuses,
// so that a save that fails later writes the same rows again. A refused
// update is rolled back and shown with `text` and the database's reason;
// false then.
bool UpdateKeepingStatuses(rt::DataWindowBase& dw, std::string_view text);

// Rolls sqlca back and shows DatabaseRefused with the error sqlca held
// before the rollback, which replaces it. -1.
int SqlcaRefused(std::string_view text);

// The record number of the form in dw_1: the number row 1 holds when it is
// above 0, else the next number of SEQ_HL_vomrak, written into the form. A
// sequence that cannot be read refuses the save with a message (nullopt),
// so that no row is ever written without its number; when it could not be
// read because another workstation held the database past the wait, the
// message says the database is busy.
std::optional<int32_t> RecordNumber(w_vomrak& window);

// Commits the save's transaction on sqlca. A commit that fails is rolled
// back and reported with kSaveFailed; one that met a lost connection, which
// may have been committed, is told as not known. False then.
bool CommitSave();

// After the COMMIT of the save of record `jlxh` of form `form` failed (the
// save inserted the record, or updated it from the version the window
// read): when it failed because the connection was lost, it may still have
// been committed, so the sessions are reconnected and the record's version
// read tells whether it was stored. True when it was, false when nothing
// was stored or that cannot be known; either is told. nullopt when the
// connection was not lost: a refusal the caller tells.
std::optional<bool> SettleUnansweredCommit(const w_vomrak& window, std::string_view form, int32_t jlxh,
                                           bool inserted);

// After a committed save of a record: the sub-record datastores' flags
// cleared and the datastores released, the two re-evaluation copies
// released (they are stored now, and a copy saved again would be inserted
// twice), and cb_save off.
void EndRecordSave(w_vomrak& window);

// Deletes every row of record `jlxh` from each sub-record table, inside the
// transaction on sqlca. A DELETE that fails rolls the transaction back and
// shows the message naming its list; false then.
bool DeleteRecordLists(int32_t jlxh);

// The roads: a report form, an evaluation form, and any other DataWindow.
// Each answers 0 when committed, -1 when nothing was stored.
int SaveReport(w_vomrak& window, std::string_view form);
int SaveEvaluation(w_vomrak& window, std::string_view form);
int SaveList(w_vomrak& window);

}  // namespace kestrova::qc
