// The host's notice of work done: one line of status ("已保存，记录号 1008",
// "已导出：<file>") that the front end shows where the person reads the
// program's status. It asks nothing and answers nothing: a road that ended
// well says so, a refused one keeps its message box.
#pragma once

#include <string_view>

namespace host {

// Tells the person, through the front end, that `text` has been done.
void Notice(std::string_view text);

}  // namespace host
