// The steps the roads of the save share: the message of a refusal, the
// record number, the checked COMMIT and the release of what a saved record
// held. Each road is one function here; w_vomrak::wf_update chooses it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "module/main_window/w_vomrak.h"

namespace kestrova::qc {

// The save road's message when the database did not take the save.
inline constexpr std::string_view kSaveFailed = "\r\n数据保存不成功！";

// Shows a message of the save road (title "错误") and answers -1.
int SaveRefused(std::string_view text);

// The record number of the form in dw_1: the number row 1 holds when it is
// above 0, else the next number of SEQ_HL_vomrak, written into the form. A
// sequence that cannot be read refuses the save with a message (nullopt),
// so that no row is ever written without its number.
std::optional<int32_t> RecordNumber(w_vomrak& window);

// Commits the save's transaction on sqlca. A commit that fails is rolled
// back and reported with kSaveFailed; false then.
bool CommitSave();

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
