/*
 * Turns two database error codes into fixed messages for the person, and a button set into its
 * number of buttons.
 */
#include "runtime/frontend.h"

#include "sqldb/errors.h"

namespace rt {

std::string DatabaseErrorSummary(int code) {
  if (code == sqldb::code::kCancelled) {
    return "数据库服务器没有在规定的时间内完成这项操作，已取消它；请稍后再试，或缩小查询的范围。";
  }
  if (code == sqldb::code::kTimedOut) {
    return "数据库服务器没有回答，程序已停止等待，并断开了与它的连接；请稍后再试。";
  }
  return "";
}

int ButtonCount(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return 1;
    case Buttons::OkCancel:
    case Buttons::YesNo:
    case Buttons::RetryCancel:
      return 2;
    case Buttons::YesNoCancel:
    case Buttons::AbortRetryIgnore:
      return 3;
  }
  // Reached only by a value that is none of the enumerators, as each of those returns above.
  return 1;
}

}  // namespace rt
