// The host application: its global objects and settings, in one object.
//
// The module's scripts name the host's globals directly: `message`, `login`,
// `gnv_app`, `sqlca`, `sqlca2`, the colours `gl_fontcolor3` ... and the
// numbers `gi_xtxh` .... Here they live in one Application, which owns the
// runtime's Environment (message object, window registry, dispatcher) as
// well. While an Application exists it is the current one, and the free
// accessors below reach its members by the scripts' names. The program
// makes one at start-up; each test makes its own and ends it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "module/host/n_cst_appmanager.h"
#include "module/host/connection_watch.h"
#include "module/host/n_cst_tr.h"
#include "module/host/str_login.h"
#include "runtime/environment.h"
#include "runtime/message.h"

namespace rt {
class FrontEnd;
}

namespace host {

// Colours and numbers of the host that the scripts read as globals.
struct Globals {
  int32_t gl_fontcolor3 = 255;       // Rgb(255,0,0): values changed or filled by a dialog
  int32_t gl_fontcolor4 = 8388608;   // Rgb(0,0,128): labels of read-only columns
  int32_t gl_wincolor = 15780518;    // Rgb(166,202,240): window background
  int32_t gl_editcolor1 = 16777215;  // Rgb(255,255,255): rows of a grid
  int32_t gl_editcolor2 = 15793151;  // Rgb(255,251,240): the current row
  int16_t gi_toolbarheight = 0;      // the host toolbar's height
  int16_t gi_xtxh = 1;               // the system number of gf_getxtcs
  int16_t gi_filter = 0;             // set to 1 before a filter dialog
};

class Application {
 public:
  // Becomes the current application over a front end, which must outlive
  // it. The transaction objects are not connected yet (Connect).
  explicit Application(rt::FrontEnd& frontend);
  // Closes the open windows (without asking), disconnects, and makes the
  // previous application current again.
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The current application, or nullptr.
  static Application* Current();

  // Connects sqlca and sqlca2, the two sessions the module uses, to the
  // database; the host's own session borrows sqlca2's connection. False and
  // `error` when one cannot connect (then none is connected).
  bool Connect(const std::string& database_path, std::string* error);

  rt::Environment& environment() { return environment_; }
  str_login& login() { return login_; }
  n_cst_appmanager& gnv_app() { return gnv_app_; }
  n_cst_tr& sqlca() { return sqlca_; }
  n_cst_tr& sqlca2() { return sqlca2_; }
  // The host's own transaction object for its look-ups (permissions, system
  // parameters), so that they leave sqlca's and sqlca2's results alone. It
  // runs on sqlca2's connection, which holds no work between the use
  // count's UPDATE and its COMMIT: it sees what sqlca has committed, and
  // costs the server no session of its own.
  rt::Transaction& host_session() { return host_session_; }
  Globals& globals() { return globals_; }
  // The watch over sqlca, sqlca2 and the host's session for a lost
  // connection; its StartAction runs at the start of each action.
  ConnectionWatch& connection_watch() { return connection_watch_; }

  // Every permission code gf_gnqxkz was asked, in order.
  const std::vector<std::string>& permission_log() const { return permission_log_; }
  void ClearPermissionLog() { permission_log_.clear(); }
  void LogPermission(std::string_view code) { permission_log_.emplace_back(code); }

 private:
  rt::Environment environment_;
  str_login login_;
  n_cst_appmanager gnv_app_;
  n_cst_tr sqlca_;
  n_cst_tr sqlca2_;
  rt::Transaction host_session_;
  ConnectionWatch connection_watch_{{&sqlca_, &sqlca2_, &host_session_}};
  Globals globals_;
  std::vector<std::string> permission_log_;
  Application* previous_;
};

// The current application; RuntimeError (null object reference) when none
// exists, as a script's use of a missing global would be.
Application& App();

// The globals by the scripts' names.
rt::Message& message();
str_login& login();
n_cst_appmanager& gnv_app();
n_cst_tr& sqlca();
n_cst_tr& sqlca2();
int32_t& gl_fontcolor3();
int32_t& gl_fontcolor4();
int32_t& gl_wincolor();
int32_t& gl_editcolor1();
int32_t& gl_editcolor2();
int16_t& gi_toolbarheight();
int16_t& gi_xtxh();
int16_t& gi_filter();

}  // namespace host
