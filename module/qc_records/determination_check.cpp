// The determination check of a defect report: the persons involved carry a
// department and a handling determination of their own, and the report's
// determination must be at least the highest of theirs. Determinations are
// names of the code category QXXZ, ranked by its sort number pxxh.
#include <string_view>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/main_window/w_vomrak.h"
#include "module/qc_records/form_values.h"

namespace kestrova {

namespace {

// One pair of determinations: the report's column, the summary column of
// its persons' determinations, the persons' column, and the two refusals.
struct DeterminationPair {
  std::string_view flag;
  std::string_view report_column;
  std::string_view summary_column;
  std::string_view person_column;
  std::string_view missing;
  std::string_view outranked;
};

constexpr DeterminationPair kPairs[] = {
    {"ksdx", "ksdx", "ksrydx", "ksdx", "\r\n请输入准确的科室人员定性！",
     "\r\n科室定性应与科室人员定性最高值相匹配！\r\n请输入准确的科室定性！"},
    {"cldx", "cldx", "clrydx", "cldx", "\r\n请输入准确的处理人员定性！",
     "\r\n处理定性应与处理人员定性最高值相匹配！\r\n请输入准确的处理定性！"},
};

// The count is bound with the person's determination first and the
// report's second.
constexpr std::string_view kOutranks =
    "SELECT count(*) INTO :li_count FROM gydmb WHERE dmlb = 'QXXZ' AND dmmc = :ls_person AND pxxh > "
    "(SELECT pxxh FROM gydmb WHERE dmlb = 'QXXZ' AND dmmc = :ls_report)";

const DeterminationPair* FindPair(const rt::Value& as_flag) {
  for (const DeterminationPair& pair : kPairs) {
    if (qc::IsText(as_flag, pair.flag)) return &pair;
  }
  return nullptr;
}

int Refuse(std::string_view text) {
  host::msg("错误", rt::Value(text), 1, 1, 1);
  return -1;
}

// Destroys, whichever way the check ends, the persons-involved datastore
// the check made for itself; one the window held before is left alone.
class TemporaryPersons {
 public:
  explicit TemporaryPersons(rt::Owner<rt::DataStore>& persons) : persons_(persons) {}
  ~TemporaryPersons() {
    if (made_ && persons_.IsValid()) persons_.Destroy();
  }
  TemporaryPersons(const TemporaryPersons&) = delete;
  TemporaryPersons& operator=(const TemporaryPersons&) = delete;

  // Reads the stored persons of record `jlxh` into a new datastore. False
  // when they cannot be read.
  bool Retrieve(int32_t jlxh) {
    rt::DataStore& store = persons_.Create("D_VOMRAK_FSZ");
    made_ = true;
    store.SetTransObject(host::sqlca());
    return store.Retrieve(rt::Value(jlxh)) >= 0;
  }

 private:
  rt::Owner<rt::DataStore>& persons_;
  bool made_ = false;
};

}  // namespace

int w_vomrak::wf_check_rydx(const rt::Value& as_dataobject, const rt::Value& as_flag, int32_t al_jlxh) {
  if (!qc::IsText(as_dataobject, "d_hlqxsb")) return 0;
  const DeterminationPair* pair = FindPair(as_flag);
  if (pair == nullptr) return 0;
  const rt::Value report = dw_1->GetItemString(1, pair->report_column);
  const std::string summary = qc::TextOf(dw_1->GetItemString(1, pair->summary_column));

  TemporaryPersons temporary(ids_fsz);
  // A check that cannot read the persons refuses instead of passing them
  // unseen.
  if (!ids_fsz.IsValid() && !temporary.Retrieve(al_jlxh)) {
    return Refuse("\r\n【发生者】数据读取失败，请重新保存！");
  }
  const long persons = ids_fsz->RowCount();
  if (persons > 0 && summary.empty()) return Refuse(pair->missing);
  for (long row = 1; row <= persons; ++row) {
    const rt::Value person = ids_fsz->GetItemString(row, pair->person_column);
    rt::Value count = rt::Value::Null(rt::Type::Long);
    if (host::sqlca().SelectInto(kOutranks, {person, report}, {count}) != 0 || count.IsNull()) {
      return Refuse("\r\n人员定性核对失败，请重新保存！");
    }
    if (count.AsInt() > 0) return Refuse(pair->outranked);
  }
  return 0;
}

}  // namespace kestrova
