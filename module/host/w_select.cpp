/*
 * Runs a caller's query and lets a person pick one of its rows. On opening, ReadRequest takes the
 * request apart, RunStatement fills rows_ with texts, LayOut builds the grid to fit, and ShowRows
 * copies the rows that match the search into dw_1. That order matters, since the grid needs its
 * columns before rows go in. Picking and confirming work on the rows shown in dw_1, while rows_
 * keeps the full result for the next search. Confirm and Cancel set answer_, which the close event
 * hands to the message object.
 */
#include "module/host/w_select.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/struct_call.h"
#include "runtime/builtins.h"
#include "runtime/cell_conversion.h"
#include "runtime/datawindow/definition.h"
#include "runtime/environment.h"
#include "runtime/frontend.h"
#include "runtime/names.h"
#include "runtime/runtime_error.h"
#include "sqldb/dialect/lexer.h"
#include "sqldb/dialect/statement_kind.h"

namespace host {

namespace {

// Layout units per character of a width in `displayfields`.
constexpr int kUnitsPerCharacter = 32;
constexpr int kMargin = 20;
constexpr int kRowHeight = 64;
constexpr int kGridY = 110;
constexpr int kGridHeight = 700;
// The height the callers keep free above a click for the list.
constexpr int kWindowHeight = 996;

// Serves twice: as the label beside the search field and as the caption that marks the searched
// column in the request's title. A change affects both.
constexpr char kInputCodeCaption[] = "输入码";

// The parts of a comma-separated list, blanks at both ends removed.
std::vector<std::string> SplitList(const rt::Value& list) {
  std::vector<std::string> parts;
  if (list.IsNull() || list.type() != rt::Type::String) return parts;
  const std::string& text = list.AsString();
  size_t start = 0;
  // The test is <= so that a trailing comma still gives its empty last part: "a," yields "a" and
  // "". Empty parts are kept because a part's position is its column number.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    rt::Value part = rt::Trim(rt::Value(text.substr(start, comma - start)));
    parts.push_back(part.IsNull() ? "" : part.AsString());
    start = comma + 1;
  }
  // An empty or blank text runs through the loop once and leaves a single empty part, which means
  // no list at all.
  if (parts.size() == 1 && parts[0].empty()) parts.clear();
  return parts;
}

// The widths of `displayfields` in characters; a part that is no number
// gives 0.
std::vector<int> Widths(const rt::Value& displayfields) {
  std::vector<int> widths;
  for (const std::string& part : SplitList(displayfields)) {
    widths.push_back(static_cast<int>(rt::Integer(rt::Value(part)).AsInt()));
  }
  return widths;
}

// Whether `sql` is one plain SELECT: no other statement, no row locks and
// no INTO, so that running it can change nothing.
bool IsPlainQuery(const std::string& sql) {
  // The first token that is not trivia must be SELECT, so a query that starts with another word,
  // such as WITH, is refused even though it may only read.
  for (const sqldb::Token& token : sqldb::Tokenize(sql)) {
    if (token.IsTrivia()) continue;
    if (!token.Is("SELECT")) return false;
    break;
  }
  const sqldb::StatementClass statement = sqldb::ClassifyStatement(sql);
  return statement.kind == sqldb::StatementKind::kQuery && !statement.locks_rows && !statement.has_into_targets;
}

// Used for the window's own refusals and for database errors alike. Nothing is thrown, so the
// window still opens, with an empty list.
void ReportRefusal(int code, const std::string& text, const std::string& sql) {
  rt::Env().frontend().ReportDatabaseError(rt::DatabaseErrorReport{code, text, sql, "w_select"});
}

// The grid of the list: `columns` text columns, the first `captions.size()`
// headed, the first `widths.size()` shown.
std::shared_ptr<const rt::dw::Definition> ListDefinition(size_t columns,
                                                         const std::vector<std::string>& captions,
                                                         const std::vector<int>& widths) {
  nlohmann::json definition = {
      {"name", "d_select"},
      {"processing", "grid"},
      {"bands", {{"header", {{"height", kRowHeight}}}, {"detail", {{"height", kRowHeight}}}}},
      {"columns", nlohmann::json::array()},
      {"texts", nlohmann::json::array()}};
  // x is the left edge of the next column. Widths of 10, 0 and 5 characters give columns at 0, 320
  // and 320 that are 320, 0 and 160 units wide. Columns past the end of widths are hidden with
  // width 0 but still defined, so that return_column_ may point at one.
  int x = 0;
  for (size_t i = 0; i < columns; ++i) {
    const std::string name = "c" + std::to_string(i + 1);
    const bool shown = i < widths.size();
    const int width = shown ? std::max(widths[i], 0) * kUnitsPerCharacter : 0;
    definition["columns"].push_back({{"name", name},
                                     {"type", "char(0)"},
                                     {"visible", shown ? 1 : 0},
                                     {"band", "detail"},
                                     {"x", x},
                                     {"width", width},
                                     {"height", kRowHeight}});
    definition["texts"].push_back({{"name", name + "_t"},
                                   {"text", i < captions.size() ? captions[i] : ""},
                                   {"band", "header"},
                                   {"visible", shown ? 1 : 0},
                                   {"x", x},
                                   {"width", width},
                                   {"height", kRowHeight}});
    x += width;
  }
  std::string error;
  auto parsed = rt::dw::Definition::Parse(definition.dump(), &error);
  if (parsed == nullptr) throw rt::RuntimeError(rt::ErrorKind::CallFailed, "w_select: " + error);
  return parsed;
}

// The number (from 1) of the column headed "输入码" among the first
// `columns`, 0 when none is.
int InputCodeColumnOf(const std::vector<std::string>& captions, size_t columns) {
  // Captions beyond the last column are not looked at, so the number found can be used as an index
  // into a row.
  for (size_t i = 0; i < std::min(captions.size(), columns); ++i) {
    if (captions[i] == kInputCodeCaption) return static_cast<int>(i + 1);
  }
  return 0;
}

// A position of the request in whole units; a null position (a null term
// in the caller's sum) places the window at 0.
int32_t Position(const rt::Value& value) {
  const rt::Value whole = rt::Integer(value);
  return whole.IsNull() ? 0 : static_cast<int32_t>(whole.AsInt());
}

}  // namespace

w_select::w_select() {
  SetClassName("w_select");
  title = "请选择";
  height = kWindowHeight;
  ExtendEvent("create", [this](rt::EventCall&) -> rt::EventResult {
    st_srm = CreateControl<rt::StaticText>("st_srm");
    st_srm->text = kInputCodeCaption;
    st_srm->x = kMargin;
    st_srm->y = 24;
    sle_srm = CreateControl<rt::SingleLineEdit>("sle_srm");
    sle_srm->x = 200;
    sle_srm->y = 16;
    sle_srm->width = 400;
    sle_srm->height = 72;
    sle_srm->ExtendEvent("modified", [this] { ShowRows(); });
    dw_1 = CreateControl<u_vst_dw>("dw_1");
    dw_1->x = kMargin;
    dw_1->y = kGridY;
    dw_1->height = kGridHeight;
    dw_1->ExtendEvent("clicked", [this](rt::EventCall& call) -> rt::EventResult {
      PickRow(call.args().Long(2));
      return std::nullopt;
    });
    dw_1->ExtendEvent("doubleclicked", [this](rt::EventCall& call) -> rt::EventResult {
      // PickRow refuses a row number outside the shown rows, so a double click that hits no row
      // does not confirm an earlier pick.
      if (PickRow(call.args().Long(2)) == 1) Confirm();
      return std::nullopt;
    });
    cb_ok->ExtendEvent("clicked", [this] { Confirm(); });
    cb_cancel->ExtendEvent("clicked", [this] { Cancel(); });
    return std::nullopt;
  });
  ExtendEvent("open", [this] {
    auto request = message().powerobjectparm.As<struct_call>();
    if (!request.IsValid()) {
      throw rt::RuntimeError(rt::ErrorKind::InvalidArgument, "w_select opens with a struct_call");
    }
    ReadRequest(*request);
  });
  ExtendEvent("close", [this] {
    // Both forms are derived from answer_ here, so Confirm and Cancel need only set that one field
    // before closing.
    message().stringparm = answer_;
    message().doubleparm = rt::Double(answer_);
  });
}

void w_select::ReadRequest(const struct_call& request) {
  x = Position(request.x);
  y = Position(request.y);
  const std::vector<int> widths = Widths(request.displayfields);
  const std::vector<std::string> captions = SplitList(request.title);
  const rt::Value returnfield = rt::Integer(request.returnfield);
  // A null becomes 0, which is no column; the range test below refuses it once a statement has
  // run.
  return_column_ = returnfield.IsNull() ? 0 : static_cast<int>(returnfield.AsInt());

  const bool has_statement = !request.sql.IsNull() && !rt::Trim(request.sql).AsString().empty();
  // -1 stands both for a request without a statement and for one that was refused. In either case
  // rows_ is empty.
  const int statement_columns = has_statement ? RunStatement(request.sql.AsString()) : -1;
  const bool ran = statement_columns >= 0;
  // Without a result the request itself sets the column count, so that the headings still appear:
  // 3 widths and 2 captions give 3 columns.
  const size_t columns =
      ran ? static_cast<size_t>(statement_columns) : std::max(widths.size(), captions.size());
  // Checked only after a successful run. Otherwise there is no row to confirm, and the column
  // number is never used.
  if (ran && (return_column_ < 1 || return_column_ > static_cast<int>(columns))) {
    throw rt::RuntimeError(
        rt::ErrorKind::InvalidArgument,
        "w_select: returnfield " + std::to_string(return_column_) + " is no column of the list");
  }
  input_code_column_ = InputCodeColumnOf(captions, columns);
  st_srm->visible = sle_srm->visible = input_code_column_ > 0;
  // Surplus widths are cut off, as they would widen the window for columns that do not exist.
  LayOut(std::vector<int>(widths.begin(), widths.begin() + std::min(widths.size(), columns)),
         captions, columns);
  ShowRows();
}

void w_select::LayOut(const std::vector<int>& widths, const std::vector<std::string>& captions,
                      size_t columns) {
  int list_width = 0;
  // Negative widths count as 0, as in ListDefinition, so the sum matches the grid. Widths of 10
  // and 20 give 320 + 640 = 960 units, and a window 1000 wide with both margins.
  for (int characters : widths) list_width += std::max(characters, 0) * kUnitsPerCharacter;
  dw_1->width = list_width;
  width = list_width + 2 * kMargin;
  cb_ok->x = kMargin;
  cb_cancel->x = kMargin + cb_ok->width + kMargin;
  // 110 + 700 + 20 puts the buttons at 830, within the window height of 996.
  cb_ok->y = cb_cancel->y = kGridY + kGridHeight + kMargin;
  dw_1->SetDefinition(ListDefinition(columns, captions, widths), "d_select");
}

int w_select::RunStatement(const std::string& sql) {
  // Cleared first, so that each early return below leaves an empty list.
  rows_.clear();
  if (!IsPlainQuery(sql)) {
    ReportRefusal(sqldb::code::kSqlError, "选择列表只能执行一条查询语句", sql);
    return -1;
  }
  sqldb::Database* session = sqlca().Session();
  if (session == nullptr) {
    ReportRefusal(sqldb::code::kNotConnected, "数据库未连接", sql);
    return -1;
  }
  sqldb::Error error;
  std::unique_ptr<sqldb::Statement> statement = session->Prepare(sql, &error);
  if (statement == nullptr) {
    ReportRefusal(error.code, error.text, sql);
    return -1;
  }
  std::vector<rt::Type> types;
  for (int i = 0; i < statement->ColumnCount(); ++i) {
    // The prefix test covers DATETIME as well as DATE. Such cells are read as date-times before
    // they become text; cells of other columns are read as text directly.
    const bool date = sqldb::AsciiUpper(statement->ColumnDeclType(i)).starts_with("DATE");
    types.push_back(date ? rt::Type::DateTime : rt::Type::String);
  }
  while (statement->Step(&error)) {
    std::vector<rt::Value> row;
    for (int i = 0; i < statement->ColumnCount(); ++i) {
      row.push_back(rt::String(rt::FromCell(statement->Column(i), types[i])));
    }
    rows_.push_back(std::move(row));
  }
  // Step returns false at the end of the rows and on an error alike, so only error tells them
  // apart. Rows read before a failure are dropped rather than shown as a complete list.
  if (!error.ok()) {
    rows_.clear();
    ReportRefusal(error.code, error.text, sql);
    return -1;
  }
  return statement->ColumnCount();
}

void w_select::ShowRows() {
  // An empty search keeps every row. Otherwise "ab" keeps a code "ABC" but not "CAB", and rows
  // with a null code drop out.
  const std::string search =
      input_code_column_ > 0 ? rt::LowerName(rt::Trim(rt::Value(sle_srm->text)).AsString()) : "";
  // Emptying the grid also drops the selection, so a pick has to be made again after each search.
  dw_1->Reset();
  for (const std::vector<rt::Value>& values : rows_) {
    if (!search.empty()) {
      // A search text is non-empty only when input_code_column_ is at least 1, so the index cannot
      // fall below 0.
      const rt::Value& code = values[input_code_column_ - 1];
      if (code.IsNull() || !rt::LowerName(code.AsString()).starts_with(search)) continue;
    }
    const long row = dw_1->InsertRow(0);
    for (size_t i = 0; i < values.size(); ++i)
      dw_1->SetItem(row, static_cast<int>(i + 1), values[i]);
  }
}

int w_select::Search(std::string_view text) {
  if (input_code_column_ == 0) return -1;
  sle_srm->text = std::string(text);
  ShowRows();
  return 1;
}

int w_select::PickRow(long row) {
  if (row < 1 || row > dw_1->RowCount()) return -1;
  // Row 0 addresses all rows. Clearing them first keeps at most one row selected, which PickedRow
  // relies on when it takes the first selected row.
  dw_1->SelectRow(0, false);
  dw_1->SelectRow(row, true);
  dw_1->SetRow(row);
  return 1;
}

long w_select::PickedRow() const { return dw_1->GetSelectedRow(0); }

int w_select::Confirm() {
  const long row = PickedRow();
  if (row == 0) {
    msg("提示", "请先选择一条记录！", 2, 1, 1);
    return -1;
  }
  // Read from the grid and not from rows_, because after a search the shown row numbers no longer
  // match those of rows_.
  rt::Value value = dw_1->GetItemString(row, return_column_);
  answer_ = value.IsNull() ? rt::Value("") : value;
  // answer_ is already set here because the close event reads it. If the window stays open it is
  // emptied again, so that a later close does not report this row.
  if (rt::Close(*this) == 1) return 1;
  answer_ = rt::Value("");
  return -1;
}

void w_select::Cancel() {
  answer_ = rt::Value("");
  rt::Close(*this);
}

}  // namespace host
