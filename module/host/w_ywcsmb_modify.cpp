/*
 * Edits one inspection template, a header row in dw_head and its items in dw_items, and saves both
 * in one transaction. Load fills the grids or starts a new template, the typing and row functions
 * change only the grids, and Save runs Check and then Write. jlxh_ holds the template's number, 0
 * while it is new, and takes a new number only after the commit. Database errors from either grid
 * land in error_code_ and error_text_, from which ReportFailure is fed. The close event returns
 * answer_ in message().doubleparm.
 */
#include "module/host/w_ywcsmb_modify.h"

#include <memory>
#include <set>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/n_ccu_dberrorattrib.h"
#include "module/host/server_date.h"
#include "module/host/shown_text.h"
#include "runtime/builtins.h"
#include "runtime/datawindow/definition.h"
#include "runtime/runtime_error.h"
#include "runtime/window.h"

namespace host {

namespace {

// These two texts also stand as data values in the jcfl list of kHeadDefinition. Check compares
// the typed category with them, so both places must change together.
constexpr char kCategoryInspection[] = "护理质量检查";
constexpr char kCategorySpecial[] = "专项护理质量检查";

// The header of one template, in the table format the readers rely on.
constexpr std::string_view kHeadDefinition = R"json({
  "name": "d_ywcsmb_modify_head",
  "processing": "freeform",
  "select": "SELECT kssj, jcfl, jcmc, jlxh FROM hl_hlzlpj_hlzljcmb WHERE jlxh = :al_jlxh",
  "arguments": [{"name": "al_jlxh", "type": "number"}],
  "update": {"table": "hl_hlzlpj_hlzljcmb", "key": ["jlxh"],
             "updatable": ["kssj", "jcfl", "jcmc", "jlxh"]},
  "bands": {"detail": {"height": 312}},
  "columns": [
    {"name": "kssj", "dbname": "hl_hlzlpj_hlzljcmb.kssj", "type": "datetime", "tabsequence": 10,
     "tag": "NOTNULL", "edit": {"style": "editmask"}, "editmask": {"mask": "yyyy-mm-dd"},
     "format": "yyyy-mm-dd", "x": 398, "y": 16, "width": 334, "height": 72},
    {"name": "jcfl", "dbname": "hl_hlzlpj_hlzljcmb.jcfl", "type": "char(100)", "tabsequence": 30,
     "tag": "NOTNULL", "edit": {"style": "ddlb"},
     "values": [{"display": "护理质量检查", "data": "护理质量检查"},
                {"display": "专项护理质量检查", "data": "专项护理质量检查"}],
     "x": 398, "y": 108, "width": 2473, "height": 72},
    {"name": "jcmc", "dbname": "hl_hlzlpj_hlzljcmb.jcmc", "type": "char(200)", "tabsequence": 20,
     "tag": "NOTNULL", "x": 398, "y": 200, "width": 2473, "height": 72},
    {"name": "jlxh", "dbname": "hl_hlzlpj_hlzljcmb.jlxh", "type": "number", "visible": 0}
  ],
  "texts": [
    {"name": "kssj_t", "text": "开始时间", "x": 46, "y": 24, "width": 329, "height": 56},
    {"name": "jcfl_t", "text": "检查分类", "x": 46, "y": 116, "width": 329, "height": 56},
    {"name": "jcmc_t", "text": "检查名称", "x": 46, "y": 208, "width": 329, "height": 56}
  ]
})json";

// The items of one template.
constexpr std::string_view kItemsDefinition = R"json({
  "name": "d_ywcsmb_modify_items",
  "processing": "tabular",
  "select": "SELECT pxxh, pjxm, pjys, bzf, jlxh FROM hl_hlzlpj_hlzljcmbmx WHERE jlxh = :al_jlxh ORDER BY pxxh",
  "arguments": [{"name": "al_jlxh", "type": "number"}],
  "update": {"table": "hl_hlzlpj_hlzljcmbmx", "key": ["pxxh", "jlxh"],
             "updatable": ["pxxh", "pjxm", "pjys", "bzf", "jlxh"]},
  "bands": {"header": {"height": 120}, "detail": {"height": 116}},
  "columns": [
    {"name": "pxxh", "dbname": "hl_hlzlpj_hlzljcmbmx.pxxh", "type": "long", "tabsequence": 10,
     "tag": "NOTNULL", "x": 0, "width": 329, "height": 112},
    {"name": "pjxm", "dbname": "hl_hlzlpj_hlzljcmbmx.pjxm", "type": "char(200)", "tabsequence": 20,
     "tag": "NOTNULL", "x": 334, "width": 562, "height": 112},
    {"name": "pjys", "dbname": "hl_hlzlpj_hlzljcmbmx.pjys", "type": "char(200)", "tabsequence": 30,
     "tag": "NOTNULL", "x": 901, "width": 1518, "height": 112},
    {"name": "bzf", "dbname": "hl_hlzlpj_hlzljcmbmx.bzf", "type": "decimal(1)", "tabsequence": 40,
     "tag": "NOTNULL", "x": 2423, "width": 329, "height": 112},
    {"name": "jlxh", "dbname": "hl_hlzlpj_hlzljcmbmx.jlxh", "type": "number", "visible": 0}
  ],
  "texts": [
    {"name": "pxxh_t", "text": "排序序号", "band": "header", "x": 0, "y": 60, "width": 329, "height": 56},
    {"name": "pjxm_t", "text": "评价项目", "band": "header", "x": 334, "y": 60, "width": 562, "height": 56},
    {"name": "pjys_t", "text": "评价要素", "band": "header", "x": 901, "y": 60, "width": 1518, "height": 56},
    {"name": "bzf_t", "text": "标准分", "band": "header", "x": 2423, "y": 60, "width": 329, "height": 56}
  ]
})json";

// The definitions are constants of this program, so a text that does not parse is raised as a
// runtime error instead of being shown as a notice.
std::shared_ptr<const rt::dw::Definition> Parsed(std::string_view json) {
  std::string error;
  auto parsed = rt::dw::Definition::Parse(json, &error);
  if (parsed == nullptr) {
    throw rt::RuntimeError(rt::ErrorKind::CallFailed, "w_ywcsmb_modify: " + error);
  }
  return parsed;
}

// Keeps a grid's database error for the error window instead of reporting
// it on its own: the editor rolls back first and then shows it.
rt::EventScript KeepError(long* code, std::string* text) {
  // The script keeps bare pointers, so the two fields must outlive the grid it is attached to.
  // Both grids write to the same pair, and the latest error replaces the one before.
  return [code, text](rt::EventCall& call) -> rt::EventResult {
    *code = call.args().Long(0);
    *text = call.args().String(1);
    // Returning 1 from dberror suppresses the grid's own error message.
    return 1;
  };
}

}  // namespace

w_ywcsmb_modify::w_ywcsmb_modify() {
  SetClassName("w_ywcsmb_modify");
  title = "护理质量检查模板";
  width = 3000;
  height = 1800;
  ExtendEvent("create", [this](rt::EventCall&) -> rt::EventResult {
    dw_head = CreateControl<u_vst_dw>("dw_head");
    dw_head->y = 20;
    dw_head->width = 2900;
    dw_head->height = 340;
    dw_head->ExtendEvent("dberror", KeepError(&error_code_, &error_text_));
    dw_items = CreateControl<u_vst_dw>("dw_items");
    dw_items->y = 380;
    dw_items->width = 2900;
    dw_items->height = 1100;
    dw_items->ExtendEvent("dberror", KeepError(&error_code_, &error_text_));
    cb_additem = CreateControl<u_ownbtn>("cb_additem");
    cb_additem->text = "增加(&A)";
    cb_deleteitem = CreateControl<u_ownbtn>("cb_deleteitem");
    cb_deleteitem->text = "删除(&D)";
    cb_ok->text = "保存(&S)";
    cb_ok->tag = "pic\\ico\\save.ico&";
    // Each button starts 20 units after the end of the one before: with a first width of 300, the
    // second stands at 20 + 300 + 20 = 340.
    int32_t left = 20;
    for (const rt::Ref<u_ownbtn>& button : {cb_additem, cb_deleteitem, cb_ok, cb_cancel}) {
      button->x = left;
      button->y = 1520;
      left += button->width + 20;
    }
    cb_additem->ExtendEvent("clicked", [this] { AddItem(); });
    // With no current row the number is below 1, and DeleteItem refuses it.
    cb_deleteitem->ExtendEvent("clicked", [this] { DeleteItem(dw_items->GetRow()); });
    cb_ok->ExtendEvent("clicked", [this] { Save(); });
    cb_cancel->ExtendEvent("clicked", [this] { Cancel(); });
    return std::nullopt;
  });
  ExtendEvent("open", [this] {
    // A null parameter counts as 0 and so starts a new template. When Load fails there is nothing
    // to edit, and the window closes at once.
    const rt::Value number = rt::Long(message().doubleparm);
    if (!Load(number.IsNull() ? 0 : static_cast<int32_t>(number.AsInt()))) rt::Close(*this);
  });
  ExtendEvent("close", [this] { message().doubleparm = answer_; });
}

bool w_ywcsmb_modify::Load(int32_t jlxh) {
  // The definitions go in before any row is inserted or retrieved, as they supply the columns, the
  // SELECT and the update table.
  dw_head->SetDefinition(Parsed(kHeadDefinition), "d_ywcsmb_modify_head");
  dw_items->SetDefinition(Parsed(kItemsDefinition), "d_ywcsmb_modify_items");
  dw_head->of_settransobject(sqlca());
  dw_items->of_settransobject(sqlca());
  jlxh_ = jlxh;
  // A new template gets one header row with the server's date and a default category. Its jlxh is
  // left unset until Write draws a number.
  if (jlxh == 0) {
    dw_head->InsertRow(0);
    dw_head->SetItem(1, "kssj", rt::ToDateTime(ServerToday()));
    dw_head->SetItem(1, "jcfl", rt::Value(kCategoryInspection));
    return true;
  }
  // One header row is required, and only then are the items read. A template without items is
  // accepted, since 0 rows also pass the >= 0 test.
  const long found = dw_head->Retrieve(rt::Value(jlxh));
  if (found == 1 && dw_items->Retrieve(rt::Value(jlxh)) >= 0) return true;
  if (found == 0) {
    msg("提示", "该检查模板不存在！", 2, 1, 1);
  } else {
    ReportFailure(error_code_, error_text_);
  }
  return false;
}

int w_ywcsmb_modify::TypeHead(std::string_view column, std::string_view text) {
  // A column number of 0 means an unknown name, and it is tested first so that IsEditable is asked
  // only about a column that exists. The header is always row 1.
  if (dw_head->ColumnNumber(column) == 0 ||
      !dw_head->IsEditable(1, dw_head->ColumnNumber(column))) {
    return -1;
  }
  return dw_head->SetItemFromText(1, column, text);
}

long w_ywcsmb_modify::AddItem() {
  // The limit here counts rows, not sort numbers; the range of the numbers is tested in Check.
  if (dw_items->RowCount() >= kMaxItems) {
    msg("提示", "一个检查模板最多有" + std::to_string(kMaxItems) + "个项目！", 2, 1, 1);
    return -1;
  }
  // The new number is one above the highest in use, not the first gap: 1, 2 and 5 give 6, and an
  // empty grid gives 1. Rows whose number is still null are passed over.
  int64_t next = 1;
  for (long row = 1; row <= dw_items->RowCount(); ++row) {
    const rt::Value pxxh = dw_items->GetItemNumber(row, "pxxh");
    if (!pxxh.IsNull()) next = std::max(next, pxxh.ToDecimal()->Truncated() + 1);
  }
  const long row = dw_items->InsertRow(0);
  dw_items->SetItem(row, "pxxh", rt::Value::Long(next));
  dw_items->ScrollToRow(row);
  return row;
}

int w_ywcsmb_modify::TypeItem(long row, std::string_view column, std::string_view text) {
  const int number = dw_items->ColumnNumber(column);
  // The tests run from left to right, so IsEditable sees only a row and a column that exist.
  if (row < 1 || row > dw_items->RowCount() || number == 0 || !dw_items->IsEditable(row, number)) {
    return -1;
  }
  return dw_items->SetItemFromText(row, column, text);
}

int w_ywcsmb_modify::DeleteItem(long row) {
  if (row < 1 || row > dw_items->RowCount()) return -1;
  // Removes the row from the grid only; the database row goes when Write updates dw_items, so a
  // cancel leaves it in place.
  return dw_items->DeleteRow(row);
}

bool w_ywcsmb_modify::Check() {
  // A refused edit and a missing value are reported by the grid and by
  // wf_checkdwvalue themselves.
  if (dw_head->AcceptText() != 1 || dw_items->AcceptText() != 1) return false;
  if (wf_checkdwvalue(*dw_head) == 0 || wf_checkdwvalue(*dw_items) == 0) return false;
  const std::string category = ShownText(dw_head->GetItemString(1, "jcfl"));
  if (category != kCategoryInspection && category != kCategorySpecial) {
    msg("提示",
        std::string("检查分类只能是“") + kCategoryInspection + "”或“" + kCategorySpecial + "”！", 2,
        1, 1);
    return false;
  }
  // Sort numbers must be unique within a template because pxxh and jlxh together form the key of
  // the item rows. With 1, 2, 2 the third insert fails and the save stops there.
  std::set<int64_t> numbers;
  for (long row = 1; row <= dw_items->RowCount(); ++row) {
    // Read without a null test, which relies on wf_checkdwvalue above having refused an item with
    // a missing number.
    const int64_t pxxh = dw_items->GetItemNumber(row, "pxxh").ToDecimal()->Truncated();
    if (pxxh < 1 || pxxh > kMaxItems) {
      msg("提示", "排序序号必须在1到" + std::to_string(kMaxItems) + "之间！", 2, 1, 1);
      return false;
    }
    if (!numbers.insert(pxxh).second) {
      msg("提示", "排序序号" + std::to_string(pxxh) + "重复！", 2, 1, 1);
      return false;
    }
  }
  return true;
}

int w_ywcsmb_modify::Save() {
  if (!Check() || Write() != 1) return -1;
  // Write has set jlxh_ by now, so a new template answers with its new number. The answer must be
  // in place before Close, as the close event reads it.
  answer_ = rt::Value(static_cast<double>(jlxh_));
  rt::Close(*this);
  return 1;
}

int w_ywcsmb_modify::Write() {
  n_cst_tr& transaction = sqlca();
  // Works on a local copy, so that a failed save leaves jlxh_ at 0 and the next try again treats
  // the template as new and draws a number afresh.
  int32_t jlxh = jlxh_;
  if (jlxh == 0) {
    rt::Value next = rt::Value::Long(0);
    // A highest number of 41 gives 42. On an empty table MAX is null, NVL turns it into 0, and the
    // first template gets 1.
    if (transaction.SelectInto("SELECT NVL(MAX(jlxh), 0) + 1 FROM hl_hlzlpj_hlzljcmb", {},
                               {next}) != 0) {
      ReportFailure(transaction.sqldbcode(), transaction.sqlerrtext());
      return -1;
    }
    jlxh = static_cast<int32_t>(next.AsInt());
    dw_head->SetItem(1, "jlxh", rt::Value(jlxh));
  }
  for (long row = 1; row <= dw_items->RowCount(); ++row) {
    // jlxh is hidden and part of the key, so rows added by AddItem get it here, before the update.
    dw_items->SetItem(row, "jlxh", rt::Value(jlxh));
  }
  // Clears what an earlier attempt left, so that a failure below is not reported with an old
  // error.
  error_code_ = 0;
  error_text_.clear();
  // The second argument keeps the grids' change flags, since the rows are not final before the
  // commit. After a rollback the same changes can then be sent again. The header goes first, and
  // the items are not tried when it fails.
  if (dw_head->Update(true, false) != 1 || dw_items->Update(true, false) != 1) {
    // A new template gives its number back to match jlxh_, which is still 0; an existing one keeps
    // its number.
    if (jlxh_ == 0) dw_head->SetItem(1, "jlxh", rt::Value::Null(rt::Type::Decimal));
    ReportFailure(error_code_, error_text_);
    return -1;
  }
  if (transaction.of_commit() != 0) {
    if (jlxh_ == 0) dw_head->SetItem(1, "jlxh", rt::Value::Null(rt::Type::Decimal));
    ReportFailure(transaction.sqldbcode(), transaction.sqlerrtext());
    return -1;
  }
  // Only now are the changes permanent, so the flags may be cleared; the next save then sends only
  // later edits.
  dw_head->ResetUpdate();
  dw_items->ResetUpdate();
  jlxh_ = jlxh;
  return 1;
}

void w_ywcsmb_modify::ReportFailure(long code, const std::string& text) {
  n_ccu_dberrorattrib error;
  // The error is put into the record before the rollback, which is itself a database call. The
  // rollback comes before the error window, so no transaction stays open while a person reads it.
  error.il_sqldbcode = rt::Value::Long(code);
  error.is_sqlerrtext = rt::Value(text);
  error.is_errormsg = rt::Value("数据保存不成功！");
  sqlca().of_rollback();
  rt::OpenWithParm("w_dberror", error);
}

void w_ywcsmb_modify::Cancel() {
  // 0 tells the opener that nothing was saved, as a saved template answers with its own number.
  answer_ = rt::Value(0.0);
  rt::Close(*this);
}

}  // namespace host
