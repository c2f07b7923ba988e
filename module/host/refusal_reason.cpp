#include "module/host/refusal_reason.h"

#include "sqldb/errors.h"

namespace host {

namespace {

// What a busy database means for the person and what to do.
constexpr const char* kBusy = "数据库正忙，其他工作站正在保存数据，请稍后再试。";

}  // namespace

std::string RefusalReason(long sqldbcode, const std::string& sqlerrtext) {
  if (sqldbcode != sqldb::code::kResourceBusy) return sqlerrtext;
  return sqlerrtext.empty() ? kBusy : std::string(kBusy) + "\r\n" + sqlerrtext;
}

}  // namespace host
