#include "app/gui/gui_program.h"

#include <QApplication>
#include <QMessageBox>
#include <QTranslator>
#include <iostream>

#include "app/database_location.h"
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

}  // namespace

int RunDesktop(Options& options, const std::filesystem::path& libraries, int argc, char** argv) {
  QApplication desktop(argc, argv);
  QString untranslated;
  const std::unique_ptr<QTranslator> chinese = SpeakChinese(&untranslated);
  if (chinese == nullptr) std::cerr << "kestrova: " << untranslated.toStdString() << "\n";
  QtFrontEnd person;
  host::Application application(person);
  std::string error;
  if (!application.Connect(options.database, &error)) {
    return Fail("cannot connect to " + ShownLocation(options.database) + ": " +
                WithoutPassword(error, options.database));
  }
  if (!LoadModule(libraries, application.environment().registry(), &error)) {
    return Fail("the module cannot be loaded: " + error);
  }
  std::unique_ptr<host::LogonLibrary> logon = host::LogonLibrary::Load(libraries, &error);
  if (logon == nullptr) return Fail("the log-on library cannot be loaded: " + error);

  LogonDialog asker;
  LogonAnswers given{options.user, std::move(options.password)};
  if (LogOn(*logon, asker, person, std::move(given), options.hospital) != LogonOutcome::kLoggedOn) return 1;
  FrameWindow frame(person, options.hospital);
  frame.show();
  frame.OpenModuleWindow("w_vomrak");
  return desktop.exec();
}

}  // namespace app::gui
