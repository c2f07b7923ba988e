// The version of a stored record, which keeps one workstation's save from
// overwriting what another workstation saved since this one read the record.
//
// Each report and evaluation header row holds its version in bbh: 0 when
// the record is inserted, raised by 1 by every save that updates it. Every
// save of a stored record, of its form or of any of its lists, goes through
// its header row, so the version tells whether anything of the record
// changed. The window reads the version before the record's values
// (w_vomrak::il_bbh), so a save that slips in between makes the version
// older than the values and the next save is refused rather than lost.
//
// The first write of the save's transaction raises the version it read;
// when the stored one has moved on, that UPDATE meets no row and the save
// is refused before anything is written. The row it did meet stays locked by
// the save's transaction until its commit, so two saves of one record cannot
// both pass, and saves of different records do not wait for each other.
#pragma once

#include <string_view>

#include "module/main_window/w_vomrak.h"
#include "runtime/value.h"

namespace kestrova::qc {

// The message of a save refused because another workstation saved the record
// since this one read it.
inline constexpr std::string_view kChangedElsewhere =
    "\r\n数据保存不成功！\r\n此记录已被其他工作站修改，请重新打开后再修改。";

// The header table whose bbh holds the version of a record of form `form`;
// empty for a form that has none.
std::string_view VersionTable(std::string_view form);

// Reads the stored version of record `jlxh` of form `form` into
// window.il_bbh: -1 when the form has no version, or the record or its
// version could not be read, so that a save of it is refused.
void ReadRecordVersion(w_vomrak& window, std::string_view form, const rt::Value& jlxh);

// Raises the version of stored record `jlxh` of form `form` from the one
// the window read, as the first write of the save's transaction on sqlca.
// False when another workstation saved the record since (it met no row) or
// the database refused the statement: rolled back and told, nothing written.
bool ClaimRecordVersion(const w_vomrak& window, std::string_view form, int32_t jlxh);

// The version the window holds after its save of the record committed: 0
// for a record the save inserted, else the one its claim raised it to.
void KeepSavedVersion(w_vomrak& window, bool inserted);

}  // namespace kestrova::qc
