#include "module/evaluation_records/evaluation_load.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "module/evaluation_records/item_kind.h"
#include "module/evaluation_records/read_failure.h"
#include "module/host/application.h"
#include "runtime/builtins.h"
#include "runtime/operators.h"

namespace kestrova::evaluation {

namespace {

// The moment that stands for no date.
const rt::DateTime kEmptyDate{*rt::Date::FromYmd(1900, 1, 1), rt::Time()};

// A header value read and written into the form column of its name.
struct LoadedColumn {
  std::string_view name;
  rt::Type type;  // String (null shown as ""), DateTime (1900-01-01 shown empty) or Long
};

// How one kind of evaluation is read back.
struct LoadPlan {
  std::string_view header;  // the header row's values, in the order of `columns`
  std::span<const LoadedColumn> columns;
  std::string_view items;  // csdm, cslx, csz1, csz2, csz3 of the record's item rows
  bool lays_template;      // a quality inspection: its template before its items
};

constexpr std::array<LoadedColumn, 8> kNightColumns = {{
    {"ksdm", rt::Type::String},
    {"ksmc", rt::Type::String},
    {"pbmc", rt::Type::String},
    {"pjrq", rt::Type::DateTime},
    {"zgksrq", rt::Type::DateTime},
    {"zgjsrq", rt::Type::DateTime},
    {"hszqm", rt::Type::String},
    {"hszqmrq", rt::Type::DateTime},
}};

constexpr LoadPlan kNight = {
    "SELECT a.ksdm, b.ksmc, a.pbmc, a.pjrq, a.zgksrq, a.zgjsrq, a.hszqm, a.hszqmrq "
    "FROM hl_hlzlpj_yjjjr a, ksdmb b WHERE a.ksdm = b.ksdm (+) AND a.jlxh = :al_jlxh",
    kNightColumns,
    "SELECT b.csdm, b.cslx, b.csz1, b.csz2, b.csz3 FROM hl_hlzlpj_yjjjr a, hl_hlzlpj_yjjjrmx b "
    "WHERE a.jlxh = b.jlxh AND a.jlxh = :al_jlxh",
    false,
};

constexpr std::array<LoadedColumn, 4> kRecordColumns = {{
    {"ksdm", rt::Type::String},
    {"ksmc", rt::Type::String},
    {"blfl", rt::Type::String},
    {"pjrq", rt::Type::DateTime},
}};

constexpr LoadPlan kRecord = {
    "SELECT a.ksdm, b.ksmc, a.blfl, a.pjrq FROM hl_hlzlpj_bljc a, ksdmb b "
    "WHERE a.ksdm = b.ksdm (+) AND a.jlxh = :al_jlxh",
    kRecordColumns,
    "SELECT b.csdm, b.cslx, b.csz1, b.csz2, b.csz3 FROM hl_hlzlpj_bljc a, hl_hlzlpj_bljcmx b "
    "WHERE a.jlxh = b.jlxh AND a.jlxh = :al_jlxh",
    false,
};

constexpr std::array<LoadedColumn, 9> kInspectionColumns = {{
    {"ksdm", rt::Type::String},
    {"ksmc", rt::Type::String},
    {"pjrq", rt::Type::DateTime},
    {"zgksrq", rt::Type::DateTime},
    {"zgjsrq", rt::Type::DateTime},
    {"hszqm", rt::Type::String},
    {"hszqmrq", rt::Type::DateTime},
    {"mbjlxh", rt::Type::Long},
    {"jcmc", rt::Type::String},
}};

constexpr LoadPlan kInspection = {
    "SELECT a.ksdm, b.ksmc, a.pjrq, a.zgksrq, a.zgjsrq, a.hszqm, a.hszqmrq, a.mbjlxh, c.jcmc "
    "FROM hl_hlzlpj_hlzljc a, ksdmb b, hl_hlzlpj_hlzljcmb c "
    "WHERE a.ksdm = b.ksdm (+) AND a.mbjlxh = c.jlxh ( + ) AND a.jlxh = :al_jlxh",
    kInspectionColumns,
    "SELECT b.csdm, b.cslx, b.csz1, b.csz2, b.csz3 FROM hl_hlzlpj_hlzljc a, hl_hlzlpj_hlzljcmx b "
    "WHERE a.jlxh = b.jlxh AND a.jlxh = :al_jlxh",
    true,
};

constexpr std::string_view kNightScore =
    "SELECT SUM(csz2) + 100 FROM hl_hlzlpj_yjjjrmx_fp WHERE jlxh = :al_jlxh";

constexpr std::string_view kInspectionScore =
    "SELECT (SELECT SUM(csz2) FROM hl_hlzlpj_hlzljcmx_fp WHERE jlxh = :al_jlxh) + "
    "(SELECT SUM(bzf) FROM hl_hlzlpj_hlzljcmbmx WHERE jlxh = :ll_mbjlxh) FROM dual";

// The value a header column starts from before the read.
rt::Value InitialValue(rt::Type type) {
  switch (type) {
    case rt::Type::DateTime:
      return rt::Value(kEmptyDate);
    case rt::Type::Long:
      return rt::Value::Long(0);
    default:
      return rt::Value("");
  }
}

// A header value as the form shows it: no text as "", the empty date as no
// date.
rt::Value Shown(const rt::Value& value, rt::Type type) {
  if (type == rt::Type::String && value.IsNull()) return rt::Value("");
  if (type == rt::Type::DateTime && !value.IsNull() && value.AsDateTime().date == kEmptyDate.date) {
    return rt::Value::Null(rt::Type::DateTime);
  }
  return value;
}

// The value column of an item row that its type text names.
rt::Value ItemValue(ItemKind kind, const rt::Value& csz1, const rt::Value& csz2,
                    const rt::Value& csz3) {
  switch (kind) {
    case ItemKind::Text:
      return csz1;
    case ItemKind::Number:
      return csz2;
    default:
      return csz3;
  }
}

class EvaluationLoad {
 public:
  EvaluationLoad(host::u_vst_dw& dw, const LoadPlan& plan, const rt::Value& al_jlxh)
      : dw_(dw), plan_(plan), al_jlxh_(al_jlxh), jlxh_(rt::Long(al_jlxh)) {}

  // Builds the row; false (and no row) when the record cannot be shown.
  bool Run(w_vomrak& window) {
    std::vector<rt::Value> values;
    if (!ReadHeader(values)) return false;
    dw_.TriggerEvent("CONSTRUCTOR");
    dw_.TriggerEvent("yrb_addrow");
    dw_.SetItem(1, "jlxh", al_jlxh_);
    for (size_t i = 0; i < plan_.columns.size(); ++i)
      dw_.SetItem(1, plan_.columns[i].name, values[i]);
    const bool stored = rt::IsTrue(rt::Gt(al_jlxh_, rt::Value(0)));
    dw_.SetItem(1, "flag", rt::Value(stored ? 1 : 0));
    if (plan_.lays_template && !window.wf_set_hlzljcmb(mbjlxh_, dw_)) return Abandon();
    if (!ReadItems()) return Abandon();
    return true;
  }

  // The re-evaluation score into fpdf.
  void ShowScore(std::string_view sql) {
    host::n_cst_tr& sqlca = host::sqlca();
    rt::Value ldec_df = rt::Value::Null(rt::Type::Decimal);
    std::vector<rt::Value> inputs = {jlxh_};
    if (plan_.lays_template) inputs.push_back(mbjlxh_);
    if (sqlca.SelectInto(sql, rt::SqlInputs(inputs), {ldec_df}) == -1) {
      ReportReadFailure(sql);
      ldec_df = rt::Value::Null(rt::Type::Decimal);
    }
    dw_.SetItem(1, "fpdf", ldec_df);
  }

 private:
  bool ReadHeader(std::vector<rt::Value>& values) {
    for (const LoadedColumn& column : plan_.columns) values.push_back(InitialValue(column.type));
    rt::SqlTargets into(values.begin(), values.end());
    const long sqlcode = host::sqlca().SelectInto(plan_.header, {jlxh_}, into);
    if (sqlcode == 100) return false;
    if (sqlcode != 0) {
      ReportReadFailure(plan_.header);
      return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
      values[i] = Shown(values[i], plan_.columns[i].type);
      if (plan_.columns[i].name == "mbjlxh") mbjlxh_ = values[i];
    }
    return true;
  }

  // Puts every stored item value into the column its code names; a code
  // the form lacks, or a type of no kind, changes nothing.
  bool ReadItems() {
    host::n_cst_tr& sqlca = host::sqlca();
    rt::Cursor cursor = sqlca.DeclareCursor(std::string(plan_.items));
    cursor.Open({jlxh_});
    rt::Value csdm = rt::Value::Null(rt::Type::String);
    rt::Value cslx = rt::Value::Null(rt::Type::String);
    rt::Value csz1 = rt::Value::Null(rt::Type::String);
    rt::Value csz2 = rt::Value::Null(rt::Type::Decimal);
    rt::Value csz3 = rt::Value::Null(rt::Type::DateTime);
    while (cursor.Fetch({csdm, cslx, csz1, csz2, csz3}) == 0) {
      const ItemKind kind = KindOfType(cslx);
      if (kind == ItemKind::None || csdm.IsNull()) continue;
      dw_.SetItem(1, csdm.AsString(), ItemValue(kind, csz1, csz2, csz3));
    }
    if (sqlca.sqlcode() != 100) {
      ReportReadFailure(plan_.items);
      return false;
    }
    cursor.Close();
    return true;
  }

  // Takes the partly built row away again.
  bool Abandon() {
    dw_.Reset();
    return false;
  }

  host::u_vst_dw& dw_;
  const LoadPlan& plan_;
  const rt::Value& al_jlxh_;
  rt::Value jlxh_;
  rt::Value mbjlxh_ = rt::Value::Long(0);
};

}  // namespace

void LoadEvaluationForm(w_vomrak& window, std::string_view form, const rt::Value& al_jlxh) {
  host::u_vst_dw& dw = *window.dw_1;
  if (form == "d_hlzlpj_yjjjr" || form == "d_hlzlpj_yjjjr_zgcs") {
    EvaluationLoad load(dw, kNight, al_jlxh);
    if (!load.Run(window)) return;
    if (form == "d_hlzlpj_yjjjr_zgcs") load.ShowScore(kNightScore);
  } else if (form == "d_hlzlpj_bljc") {
    if (!EvaluationLoad(dw, kRecord, al_jlxh).Run(window)) return;
  } else if (form == "d_hlzlpj_hlzljc" || form == "d_hlzlpj_hlzljc_zgcs") {
    EvaluationLoad load(dw, kInspection, al_jlxh);
    if (!load.Run(window)) return;
    if (form == "d_hlzlpj_hlzljc_zgcs") load.ShowScore(kInspectionScore);
  } else {
    return;
  }
  dw.AcceptText();
  // The stored evaluation stands as retrieved: its values become the row's
  // original ones, so that the save's gate tests its stored evaluation date
  // as the date from before the user's changes.
  dw.ResetUpdate();
}

}  // namespace kestrova::evaluation
