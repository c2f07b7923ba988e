#include "app/gui/logon_dialog.h"

#include <string.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>

namespace app::gui {

namespace {

void Wipe(QString& text) {
  text.fill(QChar(' '));
  text.clear();
}

}  // namespace

std::optional<LogonAnswers> AskLogon(const std::optional<std::string>& staff_number) {
  QDialog dialog;
  dialog.setObjectName("logon");
  dialog.setWindowTitle("登录");
  auto* form = new QFormLayout(&dialog);
  auto* staff = new QLineEdit(QString::fromStdString(staff_number.value_or("")));
  staff->setObjectName("staff_number");
  auto* password = new QLineEdit;
  password->setObjectName("password");
  password->setEchoMode(QLineEdit::Password);
  form->addRow("工号：", staff);
  form->addRow("密码：", password);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton("确定", QDialogButtonBox::AcceptRole);
  buttons->addButton("取消", QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (staff_number) password->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QString typed = password->text();
  LogonAnswers answers{staff->text().trimmed().toStdString(), Secret(typed.toStdString())};
  Wipe(typed);
  password->clear();
  return answers;
}

PasswordPrompt::~PasswordPrompt() { explicit_bzero(line_.data(), line_.size()); }

PasswordPrompt::int_type PasswordPrompt::underflow() {
  explicit_bzero(line_.data(), line_.size());
  bool given = false;
  QString typed = QInputDialog::getText(nullptr, "登录", "密码：", QLineEdit::Password, QString(), &given);
  if (!given) return traits_type::eof();
  line_ = typed.toStdString() + "\n";
  Wipe(typed);
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  return traits_type::to_int_type(line_.front());
}

}  // namespace app::gui
