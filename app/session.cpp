#include "app/session.h"

#include <charconv>
#include <iostream>
#include <ostream>

#include "app/person_actions.h"
#include "app/terminal_output.h"
#include "app/text_lines.h"
#include "app/window_menu.h"
#include "app/window_parts.h"
#include "app/window_view.h"
#include "runtime/environment.h"

namespace app {

namespace {

constexpr std::string_view kHelp =
    "命令：\n"
    "  help                  列出命令\n"
    "  show                  再次显示窗口\n"
    "  bar 序号|名称         点击导航栏的项目\n"
    "  click 序号|文字       点击按钮（也可以是表单中的按钮）\n"
    "  open 行号             打开列表中这一行的记录\n"
    "  rows 行号             从这一行起显示列表\n"
    "  period 起始 终止      输入期间（yyyy-mm-dd）\n"
    "  set 栏目 内容         在表单的栏目（名称或标签）中输入内容\n"
    "  cell 行号 栏目 内容   在列表这一行的栏目中输入内容\n"
    "  type 名称 内容        在对话框的输入栏（如查找内容 sle_find）中输入内容\n"
    "  enter                 在当前栏目中按回车（代码栏目弹出选择列表）\n"
    "  quit                  关闭窗口，退出\n"
    "  menu [序号|名称]      列出菜单，或打开菜单中的窗口\n"
    "  windows               列出打开的窗口\n"
    "  window 序号|标题      换到另一个打开的窗口\n"
    "消息框等待回答时，输入按钮的序号或按钮上的文字（也可写作 answer 序号）。\n";

// The first word of `text` and the rest after it.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  text = TrimBlanks(text);
  const size_t blank = text.find_first_of(" \t");
  if (blank == std::string_view::npos) return {text, {}};
  return {text.substr(0, blank), TrimBlanks(text.substr(blank + 1))};
}

}  // namespace

int Session::Run() {
  PrintState();
  while (window_.IsValid()) {
    std::optional<std::string> line = input_.ReadLine("命令> ");
    if (!line) {
      if (EndOfInput()) return 0;
      if (window_.IsValid()) PrintState();
      continue;
    }
    if (line->empty()) continue;
    show_ = true;
    const std::string problem = Execute(*line);
    if (!problem.empty() && !frontend_.faulted()) {
      if (!input_.terminal()) {
        frontend_.ReportFault(problem);
      } else {
        out_ << problem << "。输入 help 查看命令。\n";
        continue;
      }
    }
    if (frontend_.faulted()) return 2;
    if (!window_.IsValid()) TakeNextWindow();
    if (show_ && window_.IsValid()) PrintState();
  }
  out_ << "窗口“" << title_ << "”已关闭。\n";
  return 0;
}

std::string Session::Execute(std::string_view line) {
  auto [verb, rest] = SplitWord(line);
  rt::Window& window = *window_;
  if (verb == "help" || verb == "?") {
    PrintHelp();
    show_ = false;
    return "";
  }
  if (verb == "show") return "";
  if (verb == "quit") return CloseWindow(window);
  if (verb == "answer") return "现在没有等待回答的消息框";
  if (verb == "enter") return PressEnter(window);
  if (verb == "menu") return Menu(rest);
  if (verb == "windows") {
    if (!main_) return "对话框关闭之前不能换窗口";
    PrintOpenWindows(out_, window);
    show_ = false;
    return "";
  }
  if (verb == "window") return SwitchWindow(rest);
  if (rest.empty()) return "命令“" + std::string(verb) + "”缺少内容";
  if (verb == "bar") {
    list_first_ = 1;
    return ClickBarItem(window, rest);
  }
  if (verb == "click") {
    list_first_ = 1;
    return ClickButton(window, rest);
  }
  if (verb == "open") return OpenListRow(window, rest);
  if (verb == "type") {
    auto [name, text] = SplitWord(rest);
    return TypeIntoEdit(window, name, text);
  }
  if (verb == "set") {
    auto [field, text] = SplitWord(rest);
    return TypeIntoField(window, field, text);
  }
  if (verb == "cell") {
    auto [row, field_text] = SplitWord(rest);
    auto [field, text] = SplitWord(field_text);
    return TypeIntoCell(window, row, field, text);
  }
  if (verb == "period") {
    auto [from, to] = SplitWord(rest);
    if (to.empty() || to.find_first_of(" \t") != std::string_view::npos) {
      return "期间要写成：period 起始 终止";
    }
    return SetPeriod(window, from, to);
  }
  if (verb == "rows") {
    long first = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), first);
    if (error != std::errc() || end != rest.data() + rest.size() || first < 1) {
      return "行号“" + std::string(rest) + "”不是正整数";
    }
    list_first_ = first;
    return "";
  }
  return "没有命令“" + std::string(verb) + "”";
}

std::string Session::Menu(std::string_view entry) {
  if (!main_) return "对话框关闭之前不能使用菜单";
  if (entry.empty()) {
    PrintMenu(out_);
    show_ = false;
    return "";
  }
  rt::Ref<rt::Window> opened;
  std::string problem = OpenMenuEntry(entry, opened);
  if (!problem.empty()) return problem;
  window_ = opened;
  title_ = opened->title;
  list_first_ = 1;
  return "";
}

std::string Session::SwitchWindow(std::string_view window) {
  if (!main_) return "对话框关闭之前不能换窗口";
  if (window.empty()) return "命令“window”缺少内容";
  rt::Ref<rt::Window> found;
  std::string problem = FindOpenWindow(window, found);
  if (!problem.empty()) return problem;
  window_ = found;
  title_ = found->title;
  list_first_ = 1;
  return "";
}

bool Session::EndOfInput() {
  if (!main_) return true;  // the runtime closes the dialog
  std::vector<rt::Ref<rt::Window>> unsaved;
  if (window_.IsValid() && HoldsUnsavedChanges(*window_)) unsaved.push_back(window_);
  for (const rt::Ref<rt::Window>& open : rt::Env().OpenWindows()) {
    if (open.Peek() != window_.Peek() && HoldsUnsavedChanges(*open.Peek())) unsaved.push_back(open);
  }
  for (const rt::Ref<rt::Window>& window : unsaved) {
    // Closing one window may have closed another.
    if (!window.IsValid() || !HoldsUnsavedChanges(*window.Peek())) continue;
    const std::string title = window.Peek()->title;
    if (!input_.terminal()) {
      TellUnsaved(title);
      continue;
    }
    // The person is asked as `quit` asks; an end of the input again, at
    // that question, leaves the changes as an actions file does.
    const int ends = input_.ends();
    CloseWindow(*window.Peek());
    const bool answered = input_.ends() == ends;
    const bool open = window.IsValid() && window.Peek()->state() == rt::Window::State::Open;
    if (!answered) {
      TellUnsaved(title);
    } else if (open) {
      window_ = window;
      title_ = title;
      list_first_ = 1;
      return false;
    }
  }
  return true;
}

void Session::TellUnsaved(const std::string& title) const {
  out_.flush();
  TerminalOutput errors(std::cerr);
  errors << "kestrova: " << (input_.terminal() ? "输入已结束" : "操作文件已结束") << "，窗口“" << title
         << "”中的改动没有保存\n";
}

void Session::TakeNextWindow() {
  if (!main_) return;
  rt::Ref<rt::Window> next;
  if (!FindLastOpenWindow(next)) return;
  out_ << "窗口“" << title_ << "”已关闭。\n";
  window_ = next;
  title_ = next->title;
  list_first_ = 1;
  show_ = true;
}

void Session::PrintHelp() const { out_ << kHelp; }

void Session::PrintState() { PrintWindow(out_, *window_, list_first_); }

}  // namespace app
