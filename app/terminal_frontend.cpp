#include "app/terminal_frontend.h"

#include <istream>
#include <ostream>
#include <string>

#include "runtime/window.h"

namespace app {

namespace {

const char* ButtonText(rt::Buttons buttons, int n) {
  static const char* const kOk[] = {"确定"};
  static const char* const kOkCancel[] = {"确定", "取消"};
  static const char* const kYesNo[] = {"是", "否"};
  static const char* const kYesNoCancel[] = {"是", "否", "取消"};
  static const char* const kRetryCancel[] = {"重试", "取消"};
  static const char* const kAbortRetryIgnore[] = {"终止", "重试", "忽略"};
  switch (buttons) {
    case rt::Buttons::Ok: return kOk[n - 1];
    case rt::Buttons::OkCancel: return kOkCancel[n - 1];
    case rt::Buttons::YesNo: return kYesNo[n - 1];
    case rt::Buttons::YesNoCancel: return kYesNoCancel[n - 1];
    case rt::Buttons::RetryCancel: return kRetryCancel[n - 1];
    case rt::Buttons::AbortRetryIgnore: return kAbortRetryIgnore[n - 1];
  }
  return "";
}

}  // namespace

int TerminalFrontEnd::MessageBox(const rt::MessageBoxRequest& request) {
  const int count = rt::ButtonCount(request.buttons);
  out_ << "【" << request.title << "】" << request.text << "\n";
  if (count == 1) return 1;
  for (int n = 1; n <= count; ++n) {
    out_ << "  " << n << ". " << ButtonText(request.buttons, n)
         << (n == request.default_button ? " *" : "") << "\n";
  }
  out_ << "> " << std::flush;
  std::string line;
  if (!std::getline(in_, line) || line.empty()) return request.default_button;
  try {
    int answer = std::stoi(line);
    if (answer >= 1 && answer <= count) return answer;
  } catch (const std::exception&) {
    // Not a number: the default button, as Enter would.
  }
  return request.default_button;
}

void TerminalFrontEnd::RunModal(rt::Window& window) {
  out_ << "（窗口 " << window.ClassName() << " 在终端中不能操作，已关闭）\n";
}

void TerminalFrontEnd::ShowBusy(const std::string& text) { out_ << text << "\n"; }

void TerminalFrontEnd::ReportRuntimeError(const rt::RuntimeErrorReport& report) {
  out_ << "【运行错误】" << report.where << ": " << report.text << "\n";
}

void TerminalFrontEnd::ReportDatabaseError(const rt::DatabaseErrorReport& report) {
  out_ << "【数据库错误】" << report.where << ": " << report.code << " " << report.text << "\n";
}

}  // namespace app
