// The desktop in Chinese: Qt's own dialogs and buttons (the file chooser,
// the input dialogs, a dialog's standard buttons) speak the language the
// module's windows speak, from the translations Qt ships for Chinese as
// written in China, and the desktop's locale is zh_CN (dates and numbers
// in Qt's widgets).
#pragma once

#include <QString>
#include <memory>

class QTranslator;

namespace app::gui {

// Qt's Chinese translations loaded from the folder of Qt's translations;
// nullptr when they are not installed there, and `why` says so.
std::unique_ptr<QTranslator> LoadQtChinese(QString* why);

// Sets the desktop's locale to zh_CN and installs Qt's Chinese
// translations in the running application, which keeps them until the
// translator returned is gone. nullptr when they are not installed: Qt's
// dialogs then keep Qt's own English, and `why` says so.
std::unique_ptr<QTranslator> SpeakChinese(QString* why);

}  // namespace app::gui
