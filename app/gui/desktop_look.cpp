#include "app/gui/desktop_look.h"

#include <QDialog>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

// The resource of a static library is registered by name, outside any
// namespace.
static void RegisterProgramIcon() { Q_INIT_RESOURCE(program_icon); }

namespace app::gui {

QIcon ProgramIcon() {
  RegisterProgramIcon();
  QSvgRenderer drawing(QStringLiteral(":/kestrova/kestrova.svg"));
  QIcon icon;
  if (!drawing.isValid()) return icon;
  for (const int side : {16, 24, 32, 48, 64, 128}) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawing.render(&painter);
    painter.end();
    icon.addPixmap(picture);
  }
  return icon;
}

void MakeDefault(QPushButton& button) {
  button.setDefault(false);  // so that the dialog takes it anew as its own
  button.setDefault(true);
}

void FrameFixedDialog(QDialog& dialog) {
  dialog.setWindowIcon(ProgramIcon());
  // The buttons named, and no others: the close box as the dialog has it.
  const Qt::WindowFlags close = dialog.windowFlags() & Qt::WindowCloseButtonHint;
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | close);
}

}  // namespace app::gui
