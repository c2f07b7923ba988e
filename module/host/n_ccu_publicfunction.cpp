/*
 * Splits texts, turns a day into a period's limit and shows or hides the busy box; the object
 * keeps no state between calls.
 */
#include "module/host/n_ccu_publicfunction.h"

#include <string>

#include "runtime/builtins.h"
#include "runtime/environment.h"
#include "runtime/frontend.h"

namespace host {

n_ccu_publicfunction::n_ccu_publicfunction() { SetClassName("n_ccu_publicfunction"); }

rt::Value n_ccu_publicfunction::uf_getparameter(const rt::Value& text, const rt::Value& n,
                                                std::string_view separator) const {
  if (text.IsNull() || text.type() != rt::Type::String || n.IsNull() || !n.IsNumber()) {
    return rt::Value("");
  }
  int64_t wanted = n.ToDecimal()->Truncated();
  const std::string& whole = text.AsString();
  // An empty separator makes the whole text field 1, and no other field exists.
  if (wanted < 1 || separator.empty()) return rt::Value(wanted == 1 ? whole : "");
  size_t start = 0;
  // Each pass skips one field. For "ab,cd,ef" and field 2, one pass finds the comma at 2 and sets
  // start to 3; the next comma at 5 ends the field, giving "cd". The last field has no separator
  // after it and runs to the end of the text.
  for (int64_t field = 1; field < wanted; ++field) {
    size_t next = whole.find(separator, start);
    if (next == std::string::npos) return rt::Value("");
    start = next + separator.size();
  }
  size_t end = whole.find(separator, start);
  return rt::Value(whole.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

rt::Value n_ccu_publicfunction::uf_stringtodatetime(const rt::Value& text, int mode) const {
  if (mode != 1 && mode != 2) return rt::Value::Null(rt::Type::DateTime);
  rt::Value day = rt::ToDate(text);
  if (day.IsNull()) return rt::Value::Null(rt::Type::DateTime);
  // Both times are constant and valid, so the results are dereferenced without a test.
  rt::Time time = mode == 1 ? *rt::Time::FromHms(0, 0, 0) : *rt::Time::FromHms(23, 59, 59);
  return rt::Value(rt::DateTime{day.AsDate(), time});
}

int n_ccu_publicfunction::openbox(std::string_view file, std::string_view text) {
  rt::Env().frontend().ShowBusy(std::string(text));
  return 1;
}

int n_ccu_publicfunction::delbox() {
  rt::Env().frontend().HideBusy();
  return 1;
}

}  // namespace host
