/*
 * Keeps a list of items and draws part of it as DataWindow rows. Adding items only changes the
 * list; of_paint must run before they appear. Mouse events on a row are translated into item
 * events that carry the row and its icon id, and the handler of the left click records the id and
 * recolours the captions. The rows are rebuilt from the list at each paint.
 */
#include "module/host/uo_outlookbar.h"

#include <memory>
#include <string>

#include "runtime/datawindow/definition.h"
#include "runtime/names.h"
#include "runtime/runtime_error.h"

namespace host {

namespace {

// The bar's own DataWindow object: one row per shown item.
constexpr std::string_view kBarDefinition = R"json({
  "name": "d_outlookbar",
  "processing": "tabular",
  "bands": {"header": {"height": 0}, "detail": {"height": 180}},
  "columns": [
    {"name": "iconid", "type": "long", "visible": 0},
    {"name": "icontext", "type": "char(100)", "x": 10, "y": 120, "width": 350, "height": 56,
     "alignment": 2, "color": 12347757},
    {"name": "picture", "type": "char(200)", "visible": 0}
  ]
})json";

// The definition is parsed once, at the first call, and shared by the bars. If parsing throws, the
// static stays uninitialised and the next call tries again.
std::shared_ptr<const rt::dw::Definition> BarDefinition() {
  static const std::shared_ptr<const rt::dw::Definition> definition = [] {
    std::string error;
    auto parsed = rt::dw::Definition::Parse(kBarDefinition, &error);
    if (parsed == nullptr) throw rt::RuntimeError(rt::ErrorKind::CallFailed, "outlook bar: " + error);
    return parsed;
  }();
  return definition;
}

// The caption colour expression that highlights `row`.
std::string HighlightExpression(long row) {
  // The text before the tab is the plain value and the part after it the expression evaluated per
  // row. For row 3 the condition is GetRow() = 3, so that row alone gets the first colour.
  return "0\tIF(GetRow() = " + std::to_string(row) + ",Rgb(255,128,128),Rgb(109,105,188))";
}

}  // namespace

uo_outlookbar::uo_outlookbar() {
  SetClassName("uo_outlookbar");
  width = 370;
  height = 1856;
  SetDefinition(BarDefinition(), kDataObject);
  // A person's click on a row is an item click, with an empty objectname.
  ExtendEvent("clicked", [this](rt::EventCall& call) -> rt::EventResult {
    long row = call.args().Long(2);
    // A click beside the rows gives no valid row number and raises no item event.
    if (row < 1 || row > RowCount()) return std::nullopt;
    // The decimal is dereferenced without a test because of_paint fills iconid from an item's id,
    // and of_additem refuses an id that is null.
    int64_t iconid = GetItemNumber(row, "iconid").ToDecimal()->Truncated();
    TriggerEvent("ue_itemclicked", {rt::Value::Long(row), rt::Value::Long(iconid), rt::Value(""),
                                    rt::Value(""), rt::Value("trigger")});
    return std::nullopt;
  });
  ExtendEvent("rbuttondown", [this](rt::EventCall& call) -> rt::EventResult {
    long row = call.args().Long(2);
    if (row < 1 || row > RowCount()) return std::nullopt;
    int64_t iconid = GetItemNumber(row, "iconid").ToDecimal()->Truncated();
    TriggerEvent("ue_itemrightclicked", {rt::Value::Long(row), rt::Value::Long(iconid),
                                         rt::Value(""), rt::Value(""), rt::Value("trigger")});
    return std::nullopt;
  });
  ExtendEvent("ue_itemclicked", [this](rt::EventCall& call) -> rt::EventResult {
    HandleItemClicked(call.args().Long(0), static_cast<int32_t>(call.args().Long(1)));
    return std::nullopt;
  });
}

// The rows go together with the list, so the bar is empty at once, without a paint.
int uo_outlookbar::of_clear() {
  items_.clear();
  Reset();
  return 1;
}

int uo_outlookbar::of_additem(std::string_view group, std::string_view caption,
                              std::string_view picture, const rt::Value& id) {
  return of_additem(group, caption, picture, id, "");
}

int uo_outlookbar::of_additem(std::string_view group, std::string_view caption,
                              std::string_view picture, const rt::Value& id, std::string_view kind) {
  std::optional<rt::Decimal> number = id.ToDecimal();
  if (!number) return -1;
  items_.push_back(Item{std::string(group), std::string(caption), std::string(picture),
                        static_cast<int32_t>(number->Truncated()), rt::SameName(kind, "PARENT")});
  // The new size is the item's number, counted from 1 since the last of_clear.
  return static_cast<int>(items_.size());
}

int uo_outlookbar::of_paint() {
  SetRedraw(false);
  Reset();
  if (!items_.empty()) {
    // This refers into items_, so the loop below must not add or remove items.
    const std::string& open_group = items_.back().group;
    for (const Item& item : items_) {
      // Items added as groups A, A, B, B show only the two of B; adding one more A would make the
      // next paint show the three of A.
      if (item.group != open_group) continue;
      long row = InsertRow(0);
      SetItem(row, "iconid", rt::Value::Long(item.id));
      SetItem(row, "icontext", rt::Value(item.caption));
      SetItem(row, "picture", rt::Value(item.picture));
    }
  }
  // Clears the modification marks that the inserts and SetItem calls left, so that the drawn rows
  // do not count as unsaved edits.
  ResetUpdate();
  SetRedraw(true);
  return 1;
}

void uo_outlookbar::HandleItemClicked(long row, int32_t iconid) {
  // The previous id has to be saved before the next line overwrites it.
  ii_oldiconid = ii_iconid;
  ii_iconid = static_cast<int16_t>(iconid);
  if (row >= 1 && row <= RowCount()) Modify("icontext.color='" + HighlightExpression(row) + "'");
}

}  // namespace host
