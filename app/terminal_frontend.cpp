#include "app/terminal_frontend.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/secret.h"
#include "app/session.h"
#include "app/text_lines.h"
#include "module/host/w_login.h"
#include "module/host/w_security.h"
#include "runtime/window.h"

namespace app {

namespace {

// The caption of button `n` (1-based) of a message box's set.
std::string_view BoxButtonCaption(rt::Buttons buttons, int n) {
  static constexpr std::array<std::string_view, 1> kOk = {"确定"};
  static constexpr std::array<std::string_view, 2> kOkCancel = {"确定", "取消"};
  static constexpr std::array<std::string_view, 2> kYesNo = {"是", "否"};
  static constexpr std::array<std::string_view, 3> kYesNoCancel = {"是", "否", "取消"};
  static constexpr std::array<std::string_view, 2> kRetryCancel = {"重试", "取消"};
  static constexpr std::array<std::string_view, 3> kAbortRetryIgnore = {"终止", "重试", "忽略"};
  if (n < 1 || n > rt::ButtonCount(buttons)) return "";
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

// Whether a file (or anything else) has the name `path`, a link leading
// nowhere among them: writing there would replace what is there.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  return !error && status.type() != std::filesystem::file_type::not_found;
}

}  // namespace

int TerminalFrontEnd::ButtonOf(const rt::MessageBoxRequest& request, std::string_view line) {
  if (line.starts_with("answer ")) line = TrimBlanks(line.substr(7));
  const int count = rt::ButtonCount(request.buttons);
  int number = 0;
  auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
  if (error == std::errc() && end == line.data() + line.size()) {
    return number >= 1 && number <= count ? number : 0;
  }
  for (int n = 1; n <= count; ++n) {
    if (line == BoxButtonCaption(request.buttons, n)) return n;
  }
  return 0;
}

int TerminalFrontEnd::MessageBox(const rt::MessageBoxRequest& request) {
  const int count = rt::ButtonCount(request.buttons);
  out_ << "【" << request.title << "】";
  PrintIndented(out_, request.text, "  ");
  if (count == 1) return 1;
  for (int n = 1; n <= count; ++n) {
    out_ << "  " << n << ". " << BoxButtonCaption(request.buttons, n)
         << (n == request.default_button ? "（默认）" : "") << "\n";
  }
  while (true) {
    std::optional<std::string> line = input_.ReadLine("回答> ");
    if (!line) return count;  // the input has ended: the close box
    if (line->empty() && input_.terminal()) return request.default_button;
    if (int button = ButtonOf(request, *line); button != 0) return button;
    if (!input_.terminal()) {
      ReportFault("“" + *line + "”不是消息框“" + request.title + "”的回答");
      return count;
    }
    out_ << "请回答按钮的序号（1 到 " << count << "）或按钮上的文字。\n";
  }
}

void TerminalFrontEnd::RunModal(rt::Window& window) {
  if (faulted()) return;
  // The re-log-on window's password field takes its text as the start-up
  // log-on does: never echoed at a terminal, never printed from a file.
  if (auto* logon = dynamic_cast<host::w_login*>(&window)) {
    out_ << "【" << logon->title << "】";
    std::optional<Secret> password = input_.ReadPassword("密码：");
    if (password) logon->EnterPassword(password->text());
  }
  // The authorisation asks for the authoriser's staff number and password
  // the same way.
  if (auto* authorisation = dynamic_cast<host::w_security*>(&window)) {
    out_ << "【" << authorisation->title << "】";
    std::optional<std::string> staff_number = input_.ReadLine("授权人工号：");
    if (staff_number) authorisation->sle_userid->text = *staff_number;
    std::optional<Secret> password = input_.ReadPassword("密码：");
    if (password) authorisation->EnterPassword(password->text());
  }
  Session(window, input_, *this, out_).Run();
}

void TerminalFrontEnd::ReportFault(const std::string& text) {
  if (fault_.empty()) fault_ = "操作文件第 " + std::to_string(input_.line_number()) + " 行：" + Abridged(text);
}

bool TerminalFrontEnd::PrintSetup(const rt::PrintSetupRequest& request) {
  rt::MessageBoxRequest box{"打印设置", "打印文件写入文件夹：" + request.folder, rt::Icon::Question,
                            rt::Buttons::OkCancel, 1};
  return MessageBox(box) == 1;
}

void TerminalFrontEnd::Printed(const std::string& pdf_path) { Notice("已打印：" + pdf_path); }

void TerminalFrontEnd::Notice(const std::string& text) { out_ << "状态栏：" << text << "\n"; }

std::optional<std::string> TerminalFrontEnd::SaveFile(const rt::SaveFileRequest& request) {
  out_ << "【" << request.title << "】" << request.filter << "，建议文件名：" << request.file_name
       << "（回答“取消”不保存）\n";
  while (true) {
    std::optional<std::string> line = input_.ReadLine("文件> ");
    if (!line || line->empty() || *line == "取消") return std::nullopt;
    std::filesystem::path path(*line);
    if (!path.has_extension() && !request.extension.empty()) path += "." + request.extension;
    if (!Exists(path)) return path.string();
    // The chooser's own question: a file is replaced only when the person
    // says so; otherwise the choice is asked again.
    rt::MessageBoxRequest replace{request.title, path.string() + " 已存在。\n您想要覆盖它吗？",
                                  rt::Icon::Exclamation, rt::Buttons::YesNo, 2};
    if (MessageBox(replace) == 1) return path.string();
    if (faulted()) return std::nullopt;
  }
}

void TerminalFrontEnd::ShowBusy(const std::string& text) { out_ << "（" << text << "）\n"; }

void TerminalFrontEnd::ReportRuntimeError(const rt::RuntimeErrorReport& report) {
  out_ << "【运行错误】" << report.where << "：" << report.text << "\n";
}

void TerminalFrontEnd::ReportDatabaseError(const rt::DatabaseErrorReport& report) {
  const std::string summary = rt::DatabaseErrorSummary(report.code);
  out_ << "【数据库错误】" << report.where << "：" << (summary.empty() ? "" : summary + "\n  ") << report.code << " "
       << report.text << "\n";
}

}  // namespace app
