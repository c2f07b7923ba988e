#include "app/gui/gui_program.h"

#include <QApplication>
#include <QMessageBox>
#include <QTranslator>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/database_location.h"
#include "app/gui/desktop_look.h"
#include "app/gui/frame_window.h"
#include "app/gui/logon_dialog.h"
#include "app/gui/qt_translations.h"
#include "app/gui/qt_frontend.h"
#include "app/module_loader.h"
#include "app/staff_logon.h"
#include "module/host/application.h"
#include "module/host/logon_library.h"

namespace app::gui {

namespace {

int Fail(const std::string& text) {
  QMessageBox::critical(nullptr, "kestrova", QString::fromStdString(text));
  std::cerr << "kestrova: " << text << "\n";
  return 1;
}

// What Qt says while its platform starts. Without a display Qt cannot
// start its platform and ends the process (qFatal, an abort); the program
// ends then with status 1 and its own message, without Qt's English.
std::vector<QString>& StartingMessages() {
  static std::vector<QString> messages;
  return messages;
}

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    StartingMessages().push_back(context.category != nullptr && std::string_view(context.category) != "default"
                                     ? QString(context.category) + ": " + message
                                     : message);
    return;
  }
  std::cerr << "kestrova: 无法打开桌面窗口：没有可用的显示（DISPLAY 或 WAYLAND_DISPLAY 所指的显示不能连接）；"
               "请用 --terminal 在终端中工作\n";
  std::_Exit(1);
}

// Starts Qt's application, ending the program with status 1 when its
// platform cannot start; what Qt said meanwhile goes to standard error
// once it has started.
class StartedDesktop {
 public:
  StartedDesktop(int& argc, char** argv)
      : previous_(qInstallMessageHandler(WhileStarting)), application_(argc, argv) {
    qInstallMessageHandler(previous_);
    for (const QString& message : StartingMessages()) std::cerr << message.toStdString() << "\n";
    StartingMessages().clear();
  }

  QApplication& application() { return application_; }

 private:
  QtMessageHandler previous_;  // first: it is installed before the application starts
  QApplication application_;
};

}  // namespace

int RunDesktop(Options& options, const std::filesystem::path& libraries, int argc, char** argv) {
  StartedDesktop started(argc, argv);
  QApplication& desktop = started.application();
  QApplication::setWindowIcon(ProgramIcon());
  QString untranslated;
  const std::unique_ptr<QTranslator> chinese = SpeakChinese(&untranslated);
  if (chinese == nullptr) std::cerr << "kestrova: " << untranslated.toStdString() << "\n";
  QtFrontEnd person;
  host::Application application(person);
  std::string error;
  if (!application.Connect(options.database, &error)) {
    return Fail("无法连接数据库 " + ShownLocation(options.database) + "：" +
                WithoutPassword(error, options.database));
  }
  if (!LoadModule(libraries, application.environment().registry(), &error)) {
    return Fail("无法载入模块：" + error);
  }
  std::unique_ptr<host::LogonLibrary> logon = host::LogonLibrary::Load(libraries, &error);
  if (logon == nullptr) return Fail("无法载入登录库：" + error);

  LogonDialog asker;
  LogonAnswers given{options.user, std::move(options.password)};
  if (LogOn(*logon, asker, person, std::move(given), options.hospital) != LogonOutcome::kLoggedOn) {
    // A refusal or a failure has been told in its message box already.
    if (asker.cancelled()) std::cerr << "kestrova: 登录已取消\n";
    return 1;
  }
  FrameWindow frame(person, options.hospital);
  frame.show();
  frame.OpenModuleWindow("w_vomrak");
  return desktop.exec();
}

}  // namespace app::gui
