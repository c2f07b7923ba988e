/*
 * Lets a person build up to kLines conditions on a grid's columns and answers them as an SQL
 * condition, "^" and a readable caption. Opening reads the columns from the grid passed as
 * parameter. The buttons change a line's state through SetColumn and SetOperator, which redraw the
 * line and the caption, while the value is read straight from its edit whenever it is needed.
 * Confirming runs Answer, which calls LineCondition for each line in use; the first problem is
 * shown and keeps the window open.
 */
#include "module/host/w_filter_dialog.h"

#include <cstdio>
#include <string_view>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "runtime/value.h"

namespace host {

namespace {

struct Operator {
  std::string_view sql;   // "" for the text search, written with INSTR
  std::string_view word;  // as the button and the caption show it
  // False for the null tests, which are complete without a value; the line's edit is then ignored.
  bool needs_value;
};

// The positions matter: state_ stores an index into this table, Operators lists the words in the
// same order, and NextOperator steps through it.
constexpr std::array<Operator, 9> kOperators = {{
    {"=", "等于", true},
    {"<>", "不等于", true},
    {">", "大于", true},
    {">=", "大于等于", true},
    {"<", "小于", true},
    {"<=", "小于等于", true},
    {"", "包含", true},
    {"IS NULL", "为空", false},
    {"IS NOT NULL", "不为空", false},
}};

// "datetime" also begins with "date" and so is a Date; whatever is neither char nor date is
// treated as a number.
w_filter_dialog::Column::Kind KindOf(const std::string& coltype) {
  if (coltype.starts_with("char")) return w_filter_dialog::Column::Kind::Text;
  if (coltype.starts_with("date")) return w_filter_dialog::Column::Kind::Date;
  return w_filter_dialog::Column::Kind::Number;
}

// The grid's shown columns that stand for a column of a database table.
std::vector<w_filter_dialog::Column> OfferedColumns(const rt::DataWindowControl& grid) {
  std::vector<w_filter_dialog::Column> offered;
  for (int n = 1; n <= grid.ColumnCount(); ++n) {
    const std::string number = "#" + std::to_string(n);
    const std::string dbname = grid.Describe(number + ".dbname");
    // A dot in dbname marks a table.column name. Columns without one are left out, since the
    // condition is written with dbname. Visibility must describe as exactly "1".
    if (grid.Describe(number + ".visible") != "1" || dbname.find('.') == std::string::npos) continue;
    const std::string name = grid.Describe(number + ".name");
    std::string label = grid.Describe(name + "_t.text");
    if (label == "!" || label == "?" || label.empty()) label = name;
    const std::string coltype = grid.Describe(number + ".coltype");
    offered.push_back({dbname, label, KindOf(coltype), coltype.starts_with("datetime")});
  }
  return offered;
}

// Doubles each quote so that it stays inside the literal: O'Neil becomes 'O''Neil'.
std::string TextLiteral(const std::string& value) {
  std::string literal = "'";
  for (char c : value) {
    if (c == '\'') literal += '\'';
    literal += c;
  }
  return literal + "'";
}

// Reads `fewest` to `most` digits of `text` from `at` into `number`,
// moving `at` past them; false when fewer are there.
bool ReadDigits(std::string_view text, size_t& at, size_t fewest, size_t most, int& number) {
  size_t read = 0;
  number = 0;
  // Stopping at `most` leaves further digits unread, so the caller's next ReadChar or end test
  // rejects them: a month "123" reads as 12 and then fails on the missing "-".
  while (read < most && at < text.size() && text[at] >= '0' && text[at] <= '9') {
    number = number * 10 + (text[at] - '0');
    ++at;
    ++read;
  }
  return read >= fewest;
}

// Moves `at` past `c` in `text`; false when `c` is not there.
bool ReadChar(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// Moves `at` past the blanks in `text`; false when there are none.
bool ReadBlanks(std::string_view text, size_t& at) {
  const size_t from = at;
  while (at < text.size() && text[at] == ' ') ++at;
  return at > from;
}

// A date value read whole, blanks around it aside: "yyyy-mm-dd",
// "yyyy-mm-dd hh:mm" or "yyyy-mm-dd hh:mm:ss" (month, day and the time's
// parts with one or two digits), as a TO_DATE call; nullopt when it is no
// such date or anything follows it.
std::optional<std::string> DateLiteral(std::string_view value) {
  // For " 2026-3-5 8:30" the parts read are 2026, 3, 5, 8 and 30, the seconds stay 0, and the
  // literal holds '2026-03-05 08:30:00'.
  size_t at = 0;
  ReadBlanks(value, at);  // blanks before the date may be there or not
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(value, at, 4, 4, year) || !ReadChar(value, at, '-') ||
      !ReadDigits(value, at, 1, 2, month) || !ReadChar(value, at, '-') || !ReadDigits(value, at, 1, 2, day)) {
    return std::nullopt;
  }
  // Blanks that end the text are not followed by a time, so "2026-03-05 " is still a plain date at
  // 00:00:00.
  if (ReadBlanks(value, at) && at < value.size()) {
    if (!ReadDigits(value, at, 1, 2, hour) || !ReadChar(value, at, ':') ||
        !ReadDigits(value, at, 1, 2, minute)) {
      return std::nullopt;
    }
    // Seconds are optional, but once the second colon is there, digits must follow it: "8:30:" is
    // refused.
    if (ReadChar(value, at, ':') && !ReadDigits(value, at, 1, 2, second)) return std::nullopt;
    ReadBlanks(value, at);  // and so may blanks after the time
  }
  // Anything left over makes the value invalid, such as a letter directly after the day or a word
  // after the time.
  if (at != value.size()) return std::nullopt;
  // The digits may fit the pattern and still name no day or time, such as 2026-02-30 or 25:00.
  if (!rt::Date::FromYmd(year, month, day) || !rt::Time::FromHms(hour, minute, second)) return std::nullopt;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return "TO_DATE('" + std::string(text) + "', 'yyyy-mm-dd hh24:mi:ss')";
}

}  // namespace

w_filter_dialog::w_filter_dialog() {
  SetClassName("w_filter_dialog");
  title = "过滤";
  width = 2200;
  height = 760;
  ExtendEvent("create", [this](rt::EventCall&) -> rt::EventResult {
    for (int line = 0; line < kLines; ++line) CreateLine(line, 40 + line * 120);
    cb_join = CreateControl<u_ownbtn>("cb_join");
    cb_join->x = 40;
    cb_join->y = 400;
    cb_join->ExtendEvent("clicked", [this] { SwitchJoin(); });
    st_caption = CreateControl<rt::StaticText>("st_caption");
    st_caption->x = 40;
    st_caption->y = 520;
    st_caption->width = 2100;
    cb_ok->text = "确定(&O)";
    cb_ok->default_ = true;
    cb_ok->x = 1700;
    cb_ok->y = 400;
    cb_cancel->x = 1950;
    cb_cancel->y = 400;
    cb_ok->ExtendEvent("clicked", [this](rt::EventCall&) -> rt::EventResult {
      std::string problem;
      // Without an answer the window is not closed, so the person can correct the line and confirm
      // again.
      std::optional<std::string> answer = Answer(&problem);
      if (!answer) {
        msg("提示", rt::Value(problem), 2, 1, 1);
        return std::nullopt;
      }
      rt::CloseWithReturn(*this, rt::Value(*answer));
      return std::nullopt;
    });
    cb_cancel->ExtendEvent("clicked", [this] { rt::CloseWithReturn(*this, rt::Value("")); });
    return std::nullopt;
  });
  ExtendEvent("open", [this] {
    // Until the person answers, the answer is the cancel.
    message().stringparm = rt::Value("");
    // A parameter that is no grid leaves columns_ empty; each line then stays unused and
    // confirming is refused.
    const auto grid = message().powerobjectparm.As<rt::DataWindowControl>();
    if (grid.IsValid()) columns_ = OfferedColumns(*grid);
    // The first line starts on the first column; the other lines take part only once a column is
    // chosen for them.
    if (!columns_.empty()) state_[0].column = 0;
    for (int line = 0; line < kLines; ++line) ShowLine(line);
    cb_join->text = "并且";
    ShowCaption();
  });
}

void w_filter_dialog::CreateLine(int line, int32_t y) {
  const std::string n = std::to_string(line + 1);
  LineControls& controls = lines[line];
  controls.st_column = CreateControl<rt::StaticText>("st_column" + n);
  controls.st_column->x = 40;
  controls.st_column->y = y;
  controls.st_column->width = 600;
  controls.cb_column = CreateControl<u_ownbtn>("cb_column" + n);
  controls.cb_column->text = "换列";
  controls.cb_column->x = 660;
  controls.cb_column->y = y;
  controls.cb_operator = CreateControl<u_ownbtn>("cb_operator" + n);
  controls.cb_operator->x = 900;
  controls.cb_operator->y = y;
  controls.sle_value = CreateControl<rt::SingleLineEdit>("sle_value" + n);
  controls.sle_value->x = 1200;
  controls.sle_value->y = y;
  controls.sle_value->width = 940;
  // The line number is captured by value because the loop variable that supplied it is gone when
  // the click comes.
  controls.cb_column->ExtendEvent("clicked", [this, line] { NextColumn(line); });
  controls.cb_operator->ExtendEvent("clicked", [this, line] { NextOperator(line); });
  controls.sle_value->ExtendEvent("modified", [this] { ShowCaption(); });
}

void w_filter_dialog::NextColumn(int line) {
  const int column = state_[line].column;
  // Past the last column comes -1, the unused line, and then column 0 again: with three columns
  // the order is 0, 1, 2, -1, 0. With none it stays at -1.
  SetColumn(line, column + 1 < static_cast<int>(columns_.size()) ? column + 1 : -1);
}

// The remainder wraps from the last operator, index 8, back to 0.
void w_filter_dialog::NextOperator(int line) { SetOperator(line, (state_[line].op + 1) % kOperators.size()); }

bool w_filter_dialog::SetColumn(int line, int column) {
  // The size is cast to int so that the comparison stays signed; against an unsigned size, -1
  // would turn into a huge number and be refused.
  if (line < 0 || line >= kLines || column < -1 || column >= static_cast<int>(columns_.size())) return false;
  state_[line].column = column;
  ShowLine(line);
  ShowCaption();
  return true;
}

bool w_filter_dialog::SetOperator(int line, size_t op) {
  if (line < 0 || line >= kLines || op >= kOperators.size()) return false;
  state_[line].op = op;
  ShowLine(line);
  ShowCaption();
  return true;
}

std::vector<std::string> w_filter_dialog::Operators() {
  std::vector<std::string> words;
  for (const Operator& op : kOperators) words.emplace_back(op.word);
  return words;
}

void w_filter_dialog::SwitchJoin() {
  join_or_ = !join_or_;
  cb_join->text = join_or_ ? "或者" : "并且";
  ShowCaption();
}

void w_filter_dialog::ShowLine(int line) {
  const LineState& state = state_[line];
  // The column index must be tested before use, since -1 marks an unused line and is no position
  // in columns_.
  lines[line].st_column->text = state.column < 0 ? kUnused : columns_[state.column].label;
  lines[line].cb_operator->text = std::string(kOperators[state.op].word);
}

void w_filter_dialog::ShowCaption() { st_caption->text = "条件：" + Caption(); }

std::string w_filter_dialog::Caption() const {
  std::string caption;
  for (int line = 0; line < kLines; ++line) {
    const LineState& state = state_[line];
    if (state.column < 0) continue;
    // The join word goes in only when something precedes it, so skipped lines leave no stray
    // separator.
    if (!caption.empty()) caption += join_or_ ? " 或者 " : " 并且 ";
    const Operator& op = kOperators[state.op];
    caption += columns_[state.column].label + " " + std::string(op.word);
    if (op.needs_value) caption += " " + lines[line].sle_value->text;
  }
  return caption;
}

// Callers must pass a line whose column is not -1 and a `problem` that is not null. On nullopt the
// text in `problem` says why.
std::optional<std::string> w_filter_dialog::LineCondition(int line, std::string* problem) const {
  const Column& column = columns_[state_[line].column];
  const Operator& op = kOperators[state_[line].op];
  if (!op.needs_value) return column.dbname + " " + std::string(op.sql);
  const std::string& value = lines[line].sle_value->text;
  if (value.empty()) {
    *problem = "请输入“" + column.label + "”的条件值！";
    return std::nullopt;
  }
  // Answer puts "^" between the SQL and the caption, and the value appears in both, so one inside
  // a value would blur where the SQL ends.
  if (value.find('^') != std::string::npos) {
    *problem = "条件值中不能有“^”！";
    return std::nullopt;
  }
  std::optional<std::string> literal;
  switch (column.kind) {
    case Column::Kind::Text:
      literal = TextLiteral(value);
      break;
    case Column::Kind::Number:
      // The SQL gets the parsed number written out again, not the typed text.
      if (std::optional<rt::Decimal> number = rt::Decimal::Parse(value)) literal = number->ToString();
      if (!literal) *problem = "“" + column.label + "”的条件值必须是数字！";
      break;
    case Column::Kind::Date:
      literal = DateLiteral(value);
      if (!literal) *problem = "“" + column.label + "”的条件值必须是日期（yyyy-mm-dd，可带时间 hh:mm 或 hh:mm:ss）！";
      break;
  }
  if (!literal) return std::nullopt;
  // The empty sql marks the text search. This comes after the literal is made, so a word typed for
  // a number column is reported as not numeric before the operator is considered.
  if (op.sql.empty()) {
    if (column.kind != Column::Kind::Text) {
      *problem = "“包含”只能用于文字列！";
      return std::nullopt;
    }
    // Searching t.name for ab gives INSTR(t.name, 'ab') > 0, where the text is matched as it
    // stands and % or _ are no wildcards.
    return "INSTR(" + column.dbname + ", " + *literal + ") > 0";
  }
  return column.dbname + " " + std::string(op.sql) + " " + *literal;
}

std::optional<std::string> w_filter_dialog::Answer(std::string* problem) const {
  std::vector<std::string> conditions;
  for (int line = 0; line < kLines; ++line) {
    if (state_[line].column < 0) continue;
    std::optional<std::string> condition = LineCondition(line, problem);
    // One bad line refuses the whole answer; dropping it silently would filter by something other
    // than what the caption shows.
    if (!condition) return std::nullopt;
    conditions.push_back(std::move(*condition));
  }
  if (conditions.empty()) {
    *problem = "请选择条件列！";
    return std::nullopt;
  }
  std::string joined;
  for (const std::string& condition : conditions) {
    if (!joined.empty()) joined += join_or_ ? " OR " : " AND ";
    // Parentheses are added only when conditions are joined. Two lines give (t.a > 5) AND (t.b IS
    // NULL), a single one just t.a > 5.
    joined += conditions.size() == 1 ? condition : "(" + condition + ")";
  }
  return joined + "^" + Caption();
}

}  // namespace host
