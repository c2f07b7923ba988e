// The post assessment's nurse and period: from the open parameter, or asked
// of the person through the host's staff picker and date window.
#include <charconv>
#include <string>
#include <string_view>

#include "module/evaluation_windows/w_hlzlpj.h"
#include "module/host/application.h"
#include "module/host/n_ccu_publicfunction.h"
#include "module/host/str_calendar.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"
#include "runtime/datawindow_control.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

// The staff picker edits a staff list; its evaluator list serves to pick
// the one nurse assessed, who is the first person chosen.
constexpr const char* kPickNurse = "0^PJZ^请选择考核的护理人员";

// A whole number in `text`, or `fallback` when it is none.
int Whole(std::string_view text, int fallback) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return fallback;
  return number;
}

bool ValidPeriod(int year, int quarter) { return year >= 1900 && year <= 9999 && quarter >= 1 && quarter <= 4; }

}  // namespace

void w_hlzlpj::TakeParameter(const rt::Value& parameter) {
  host::n_ccu_publicfunction inv_function;
  auto field = [&](int n) { return qc::TextOf(inv_function.uf_getparameter(parameter, rt::Value(n), "^")); };
  is_id = field(3);
  const int year = Whole(field(4), 0);
  const int quarter = Whole(field(5), 0);
  if (!ValidPeriod(year, quarter)) return;
  ii_khnd = static_cast<int16_t>(year);
  ii_khjd = static_cast<int16_t>(quarter);
}

bool w_hlzlpj::AskNurseAndPeriod() {
  if (is_id.empty()) rt::OpenWithParm("w_hlryxz", std::string(kPickNurse));
  if (is_id.empty()) return false;
  if (ValidPeriod(ii_khnd, ii_khjd)) return true;

  // The date window offers the server's today: the current quarter, unless
  // the person chooses a day of another.
  host::str_calendar request;
  rt::OpenWithParm("w_date", request);
  const std::string chosen = qc::TextOf(host::message().stringparm);
  if (chosen.size() != 10) return false;
  const int year = Whole(std::string_view(chosen).substr(0, 4), 0);
  const int month = Whole(std::string_view(chosen).substr(5, 2), 0);
  const int quarter = (month + 2) / 3;
  if (month < 1 || !ValidPeriod(year, quarter)) return false;
  ii_khnd = static_cast<int16_t>(year);
  ii_khjd = static_cast<int16_t>(quarter);
  return true;
}

// yrb_setstaff(as_key, adw_staff): the staff picker's chosen persons; the
// first of them is the nurse assessed.
rt::EventResult w_hlzlpj::OnSetStaff(const rt::EventArgs& args) {
  auto chosen = args.Object(1).As<rt::DataWindowControl>();
  if (!chosen.IsValid() || chosen->RowCount() < 1) return std::nullopt;
  is_id = qc::TextOf(chosen->GetItemString(1, "id"));
  return std::nullopt;
}

}  // namespace kestrova
