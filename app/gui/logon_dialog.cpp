/*
 * Builds one modal dialog in the constructor and runs it again for each try, so the same two
 * fields serve all of them. Complete seeds the fields, waits for the person, then hands over what
 * was typed and empties the password field.
 */
#include "app/gui/logon_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/gui/desktop_look.h"

namespace app::gui {

namespace {

// Overwrites the characters before letting go of the buffer, as clear alone would free it with the
// text still in it.
void Wipe(QString& text) {
  text.fill(QChar(' '));
  text.clear();
}

}  // namespace

LogonDialog::LogonDialog() {
  dialog_.setObjectName("logon");
  dialog_.setWindowTitle("登录");
  auto* form = new QFormLayout(&dialog_);
  staff_ = new QLineEdit;
  staff_->setObjectName("staff_number");
  password_ = new QLineEdit;
  password_->setObjectName("password");
  password_->setEchoMode(QLineEdit::Password);
  // Nothing of the typed text leaves the field but to the log-on.
  password_->setAttribute(Qt::WA_InputMethodEnabled, false);
  form->addRow("工号：", staff_);
  form->addRow("密码：", password_);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton("确定", QDialogButtonBox::AcceptRole);
  ok->setObjectName("ok");
  buttons->addButton("取消", QDialogButtonBox::RejectRole)->setObjectName("cancel");
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog_, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog_, &QDialog::reject);
  form->addRow(buttons);
  form->setSizeConstraint(QLayout::SetFixedSize);
  MakeDefault(*ok);
  FrameFixedDialog(dialog_);
}

bool LogonDialog::Complete(LogonAnswers& answers) {
  // After the first try the staff number stays as the person left it.
  if (first_try_ && answers.staff_number) staff_->setText(QString::fromStdString(*answers.staff_number));
  first_try_ = false;
  password_->clear();
  (staff_->text().isEmpty() ? staff_ : password_)->setFocus();
  // exec blocks until the dialog is accepted or rejected; Esc and the close box reject it too, so
  // they count as cancelled like 取消.
  const bool given = dialog_.exec() == QDialog::Accepted;
  cancelled_ = !given;
  QString typed = password_->text();
  password_->clear();
  // On a cancel the answers stay exactly as they came in.
  if (given) {
    answers.staff_number = staff_->text().trimmed().toStdString();
    answers.password = Secret(typed.toStdString());
  }
  Wipe(typed);
  return given;
}

}  // namespace app::gui
