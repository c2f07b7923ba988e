#include "app/gui/staff_label.h"

#include <string>

#include "runtime/value.h"

namespace app::gui {

namespace {

// A text value of the log-on record; "" for a null or a non-text.
std::string TextOf(const rt::Value& value) {
  return value.IsNull() || value.type() != rt::Type::String ? std::string() : value.AsString();
}

// The name of department `code` in the department table; the code itself
// when the table has no name for it or cannot be read.
std::string DepartmentName(const std::string& code, rt::Transaction& session) {
  rt::Value name = rt::Value::Null(rt::Type::String);
  if (session.SelectInto("SELECT ksmc FROM ksdmb WHERE ksdm = :ksdm", {rt::Value(code)}, {name}) != 0) return code;
  const std::string found = TextOf(name);
  return found.empty() ? code : found;
}

}  // namespace

QString StaffText(const host::str_login& login, rt::Transaction& session) {
  const std::string staff_number = TextOf(login.userid);
  if (staff_number.empty()) return QString();
  const std::string name = TextOf(login.username);
  std::string text = "操作员：" + (name.empty() ? staff_number : name + "（" + staff_number + "）");
  const std::string department = TextOf(login.ksdm);
  if (!department.empty()) text += "  科室：" + DepartmentName(department, session);
  return QString::fromStdString(text);
}

}  // namespace app::gui
