#include "app/gui/password_field.h"

#include <string>

#include "module/host/secret_text.h"

namespace app::gui {

PasswordField::PasswordField(host::PasswordEdit& field) : field_(field) {
  setObjectName(QString::fromStdString(field.name()));
  setEchoMode(QLineEdit::Password);
  // Nothing of the typed text leaves the field but to the window itself.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setEnabled(field.enabled);
  QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!field_.IsValid()) return;
    std::string typed = text.toStdString();
    field_->Enter(typed);
    host::WipeText(typed);
  });
}

void PasswordField::Follow() {
  if (!field_.IsValid()) return;
  setEnabled(field_->enabled);
  if (!field_->Entered()) clear();
}

}  // namespace app::gui
