// A save whose COMMIT went out unanswered: what the database holds tells
// whether it was stored, never a guess.
#include <string>

#include "module/host/application.h"
#include "module/host/connection_watch.h"
#include "module/qc_records/record_version.h"
#include "module/qc_records/save_steps.h"

namespace kestrova::qc {

namespace {

enum class Stored { kYes, kNo, kUnknown };

// The outcome of a save that cannot be known: the server could not be
// reached again, or the record changed in a way that hides it.
constexpr std::string_view kStoredUnknown =
    "无法查明这次保存是否已存入数据库。请在恢复连接后重新打开这份记录查看，再决定是否重新录入。";

// Whether the save of record `jlxh` is in the database, from the version
// its header row holds: an inserted record is there at version 0; an
// updated one is at the version its claim raised it to, or still at the
// one the window read when nothing was stored.
Stored ReadWhetherStored(const w_vomrak& window, std::string_view form, int32_t jlxh, bool inserted) {
  const std::string_view table = VersionTable(form);
  if (table.empty()) return Stored::kUnknown;
  rt::Value bbh = rt::Value::Null(rt::Type::Long);
  const long sqlcode = host::sqlca().SelectInto(
      "SELECT bbh FROM " + std::string(table) + " WHERE jlxh = :al_jlxh", {rt::Value(jlxh)}, {bbh});
  if (sqlcode == 100) return inserted ? Stored::kNo : Stored::kUnknown;
  if (sqlcode != 0 || bbh.IsNull()) return Stored::kUnknown;
  const int64_t version = bbh.AsInt();
  if (version == (inserted ? 0 : window.il_bbh + 1)) return Stored::kYes;
  if (!inserted && version == window.il_bbh) return Stored::kNo;
  return Stored::kUnknown;
}

}  // namespace

std::optional<bool> SettleUnansweredCommit(const w_vomrak& window, std::string_view form, int32_t jlxh,
                                           bool inserted) {
  host::n_cst_tr& sqlca = host::sqlca();
  if (!sqlca.ConnectionLost()) return std::nullopt;
  // The transaction is the server's now: committed, or undone.
  sqlca.Rollback();
  host::ConnectionWatch& watch = host::App().connection_watch();
  const Stored stored = watch.Reconnect() ? ReadWhetherStored(window, form, jlxh, inserted) : Stored::kUnknown;
  switch (stored) {
    case Stored::kYes:
      host::TellConnectionLost("已保存，记录号 " + std::to_string(jlxh));
      return true;
    case Stored::kNo:
      host::TellConnectionLost(kSaveNotStored);
      return false;
    case Stored::kUnknown:
      break;
  }
  host::TellConnectionLost(kStoredUnknown);
  return false;
}

}  // namespace kestrova::qc
