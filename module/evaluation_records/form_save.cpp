#include "module/evaluation_records/form_save.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "module/evaluation_records/item_kind.h"
#include "module/evaluation_records/item_points.h"
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/n_ccu_dberrorattrib.h"
#include "runtime/builtins.h"
#include "runtime/datawindow_control.h"
#include "runtime/operators.h"
#include "runtime/window.h"

namespace kestrova::evaluation {

namespace {

// The moment that stands for no date.
const rt::DateTime kEmptyDate{*rt::Date::FromYmd(1900, 1, 1), rt::Time()};

// Row 1's value of a header column, read as its type.
rt::Value HeaderValue(const rt::DataWindowBase& form, const HeaderColumn& column) {
  switch (column.type) {
    case rt::Type::Long:
      return rt::Long(form.GetItemNumber(1, column.name));
    case rt::Type::DateTime:
      return form.GetItemDateTime(1, column.name);
    default:
      return form.GetItemString(1, column.name);
  }
}

// The save of one form; one object per call.
class FormSave {
 public:
  FormSave(rt::DataWindowBase& form, const FormStore& store) : form_(form), store_(store) {}

  int Run() {
    if (!WriteHeader()) return Failed();
    if (store_.by_template && !ReadTemplateGroups()) return Failed();
    const int count =
        static_cast<int>(rt::Integer(rt::Value(form_.Describe("DataWindow.Column.Count"))).AsInt());
    for (int number = 1; number <= count; ++number) {
      switch (StoreColumn(number)) {
        case Outcome::Next:
          break;
        case Outcome::Failed:
          return Failed();
        case Outcome::Refused:
          return -1;
      }
    }
    return 0;
  }

 private:
  // What a column leaves the save to do: go on, or stop after a failure or
  // a refusal.
  enum class Outcome { Next, Failed, Refused };

  // INSERT for a new header row, else UPDATE by jlxh. False when the
  // database did not take it.
  bool WriteHeader() {
    std::vector<rt::Value> values;
    for (const HeaderColumn& column : store_.header) values.push_back(HeaderValue(form_, column));
    jlxh_ = values.front();
    if (store_.by_template) mbjlxh_ = rt::Long(form_.GetItemNumber(1, "mbjlxh"));
    host::n_cst_tr& sqlca = host::sqlca();
    if (IsNewHeader(form_.GetItemNumber(1, "flag"))) {
      return sqlca.Execute(store_.header_insert, rt::SqlInputs(values)) == 0;
    }
    std::vector<rt::Value> update(values.begin() + 1, values.end());
    update.push_back(jlxh_);
    return sqlca.Execute(store_.header_update, rt::SqlInputs(update)) == 0;
  }

  // The item groups of the form's template by their letters, each with the
  // points its row gives. False when the template could not be read.
  bool ReadTemplateGroups() {
    host::n_cst_tr& sqlca = host::sqlca();
    rt::Cursor cursor = sqlca.DeclareCursor(
        "SELECT pxxh, pjxm, bzf FROM hl_hlzlpj_hlzljcmbmx WHERE jlxh = :ll_mbjlxh");
    cursor.Open({mbjlxh_});
    rt::Value pxxh = rt::Value::Null(rt::Type::Integer);
    rt::Value pjxm = rt::Value::Null(rt::Type::String);
    rt::Value bzf = rt::Value::Null(rt::Type::Decimal);
    while (cursor.Fetch({pxxh, pjxm, bzf}) == 0) {
      if (pxxh.IsNull() || pxxh.AsInt() < 1 || pxxh.AsInt() > 10) continue;
      const char letter = static_cast<char>('a' + pxxh.AsInt() - 1);
      // Of two rows for one group the later one stands, as on the form.
      groups_[letter] = TemplatePoints(pjxm, bzf, std::string(1, letter) + "011");
    }
    if (sqlca.sqlcode() != 100) return false;
    cursor.Close();
    return true;
  }

  // The points that the deduction `csdm` may take away at most: its template
  // row's for an inspection, else its form's caption's.
  std::optional<ItemPoints> PointsOf(const std::string& csdm) const {
    if (!store_.by_template) return CaptionedPoints(form_, csdm.front());
    const auto group = groups_.find(csdm.front());
    return group == groups_.end() ? std::nullopt : group->second;
  }

  // Stores, deletes or skips the item row of column `number`.
  Outcome StoreColumn(int number) {
    const std::string column = "#" + std::to_string(number);
    const long tab =
        static_cast<long>(rt::Integer(rt::Value(form_.Describe(column + ".tabsequence"))).AsInt());
    const std::string csdm = form_.Describe(column + ".name");
    const std::string coltype = form_.Describe(column + ".coltype");
    const std::string dbname = form_.Describe(column + ".dbname");
    if (dbname.find("db_") == std::string::npos) return Outcome::Next;
    if (store_.by_template && !groups_.contains(csdm.front())) return Delete(csdm);
    if (tab <= 0) return Outcome::Next;
    const ItemKind kind = KindOfType(std::string_view(coltype));
    switch (kind) {
      case ItemKind::Date: {
        const rt::Value value = form_.GetItemDateTime(1, number);
        if (value.IsNull() || value.AsDateTime() == kEmptyDate) return Delete(csdm);
        return Write(csdm, coltype, kind, value);
      }
      case ItemKind::Number: {
        const rt::Value value = form_.GetItemDecimal(1, number);
        if (rt::IsTrue(rt::Gt(value, rt::Value(0)))) return Refuse(csdm, store_.refusal);
        if (const std::optional<ItemPoints> item = PointsOf(csdm);
            item && !value.IsNull() && *value.ToDecimal() < -item->points) {
          return Refuse(csdm, TooLargeDeduction(*item, store_.refusal));
        }
        return Write(csdm, coltype, kind, value);
      }
      case ItemKind::Text: {
        const rt::Value value = form_.GetItemString(1, number);
        if (value.IsNull() || value.AsString().empty()) return Delete(csdm);
        return Write(csdm, coltype, kind, value);
      }
      case ItemKind::None:
        break;
    }
    return Outcome::Next;
  }

  // Removes the item row of `csdm`; a row that was never stored is no
  // failure.
  Outcome Delete(const std::string& csdm) {
    const long sqlcode = host::sqlca().Execute("DELETE FROM " + std::string(store_.item_table) +
                                                   " WHERE jlxh = :ll_jlxh AND csdm = :ls_csdm",
                                               {jlxh_, rt::Value(csdm)});
    return sqlcode == -1 ? Outcome::Failed : Outcome::Next;
  }

  // Replaces the value of the item row of `csdm`, or inserts the row with
  // the column's type text.
  Outcome Write(const std::string& csdm, const std::string& coltype, ItemKind kind,
                const rt::Value& value) {
    host::n_cst_tr& sqlca = host::sqlca();
    const std::string table(store_.item_table);
    const std::string value_column(ValueColumn(kind));
    rt::Value li_count = rt::Value::Integer(0);
    sqlca.SelectInto("SELECT NVL(COUNT(*), 0) INTO :li_count FROM " + table +
                         " WHERE jlxh = :ll_jlxh AND csdm = :ls_csdm",
                     {jlxh_, rt::Value(csdm)}, {li_count});
    if (sqlca.sqlcode() != 0) return Outcome::Failed;
    if (li_count.AsInt() > 0) {
      sqlca.Execute("UPDATE " + table + " SET " + value_column +
                        " = :value WHERE jlxh = :ll_jlxh AND csdm = :ls_csdm",
                    {value, jlxh_, rt::Value(csdm)});
    } else {
      sqlca.Execute("INSERT INTO " + table + " (jlxh, csdm, cslx, " + value_column +
                        ") VALUES (:ll_jlxh, :ls_csdm, :ls_coltype, :value)",
                    {jlxh_, rt::Value(csdm), rt::Value(coltype), value});
    }
    return sqlca.sqlcode() == 0 ? Outcome::Next : Outcome::Failed;
  }

  // A deduction above 0, or one that takes away more than its group's
  // points: nothing of the save stays pending, the person is told `text` and
  // the form points at the column.
  Outcome Refuse(const std::string& csdm, std::string_view text) {
    host::sqlca().of_rollback();
    host::msg("错误", rt::Value(std::string(text)), 1, 1, 1);
    if (auto* control = dynamic_cast<rt::DataWindowControl*>(&form_)) {
      control->SetFocus();
      control->ScrollToRow(1);
    }
    form_.SetColumn(csdm);
    return Outcome::Refused;
  }

  // A statement the database refused: its code and text, taken before the
  // rollback, in the host's database error window.
  int Failed() {
    host::n_cst_tr& sqlca = host::sqlca();
    host::n_ccu_dberrorattrib error;
    error.il_sqldbcode = rt::Value::Long(sqlca.sqldbcode());
    error.is_sqlerrtext = rt::Value(sqlca.sqlerrtext());
    error.is_errormsg = rt::Value("数据保存不成功！");
    error.ipo_inerror = rt::Ref<rt::PowerObject>(dynamic_cast<rt::PowerObject*>(&form_));
    sqlca.of_rollback();
    rt::OpenWithParm("w_dberror", error);
    return -1;
  }

  rt::DataWindowBase& form_;
  const FormStore& store_;
  rt::Value jlxh_;
  rt::Value mbjlxh_;
  std::map<char, std::optional<ItemPoints>> groups_;
};

}  // namespace

bool IsNewHeader(const rt::Value& flag) {
  return !flag.IsNull() && flag.ToDecimal().has_value() && flag.ToDecimal()->IsZero();
}

int SaveForm(rt::DataWindowBase& form, const FormStore& store) {
  return FormSave(form, store).Run();
}

}  // namespace kestrova::evaluation
