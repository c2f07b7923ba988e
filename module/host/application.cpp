/*
 * Sets up and tears down the object behind the host's globals. The constructor makes it current,
 * then installs database error reporting, the connection check at each action start and the window
 * names that scripts open by string. Connect opens the sessions afterwards, and the free accessors
 * at the end go through App on each call. Instances nest like a stack, each remembering the one
 * before it, so they must end in reverse order of creation.
 */
#include "module/host/application.h"

#include "module/host/m_edit.h"
#include "module/host/w_dberror.h"
#include "module/host/w_date.h"
#include "module/host/w_filter_dialog.h"
#include "module/host/w_find.h"
#include "module/host/w_hlryxz.h"
#include "module/host/w_login.h"
#include "module/host/w_security.h"
#include "module/host/w_select.h"
#include "module/host/w_xzryfl.h"
#include "module/host/w_ywcsmb_modify.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/frontend.h"
#include "runtime/runtime_error.h"
#include "sqldb/database.h"

namespace host {

namespace {

// Not owned: the constructor and destructor alone write it.
Application* current = nullptr;

// Datastores report their database errors through the front end of the
// running program.
void ReportThroughFrontEnd(const rt::DataWindowBase& source, const rt::DbErrorInfo& error) {
  // Without an environment there is no front end to tell, so the error is dropped here.
  rt::Environment* env = rt::Environment::Current();
  if (env == nullptr) return;
  // A lost connection is told as what it is, once, in place of the error.
  if (error.code == sqldb::code::kNotConnected && current != nullptr && TellIfConnectionLost(kActionNotDone)) return;
  env->frontend().ReportDatabaseError(rt::DatabaseErrorReport{
      static_cast<int>(error.code), error.text, error.sql, source.DataObject()});
}

}  // namespace

Application::Application(rt::FrontEnd& frontend) : environment_(frontend), previous_(current) {
  // previous_ took the old pointer in the initializer list, so overwriting it here loses nothing.
  current = this;
  // The borrowing is arranged before Connect, which connects host_session_ on the strength of it.
  host_session_.ShareSessionOf(sqlca2_);
  rt::SetDbErrorReporter(&ReportThroughFrontEnd);
  // The lambda holds this and uses connection_watch_, so no action may start once the members are
  // being destroyed; the destructor closes the windows while they still exist.
  environment_.dispatcher().SetActionStart([this] { connection_watch_.StartAction(); });
  environment_.registry().Register<w_dberror>("w_dberror");
  environment_.registry().Register<w_select>("w_select");
  environment_.registry().Register<w_date>("w_date");
  environment_.registry().Register<w_login>("w_login");
  environment_.registry().Register<w_xzryfl>("w_xzryfl");
  environment_.registry().Register<w_hlryxz>("w_hlryxz");
  environment_.registry().Register<w_ywcsmb_modify>("w_ywcsmb_modify");
  environment_.registry().Register<m_edit_popup>("m_edit");
  environment_.registry().Register<w_security>("w_security");
  environment_.registry().Register<w_find>("w_find");
  environment_.registry().Register<w_filter_dialog>("w_filter_dialog");
}

Application::~Application() {
  // The windows' scripts may still use the globals while they close.
  environment_.CloseAllWindows();
  environment_.FreeRetired();
  // The borrower first, while its lender's session is there.
  for (rt::Transaction* session : {&host_session_, static_cast<rt::Transaction*>(&sqlca_),
                                   static_cast<rt::Transaction*>(&sqlca2_)}) {
    // The test covers an Application that was never connected or whose Connect failed.
    if (session->IsConnected()) session->Disconnect();
  }
  current = previous_;
  // The reporter is shared by nested instances: an inner one leaves it in place for the outer, and
  // the last to end removes it.
  if (current == nullptr) rt::SetDbErrorReporter(nullptr);
}

Application* Application::Current() { return current; }

bool Application::Connect(const std::string& database_path, std::string* error) {
  // The borrower last: it needs its lender connected.
  rt::Transaction* sessions[] = {&sqlca_, &sqlca2_, &host_session_};
  for (rt::Transaction* session : sessions) {
    session->SetDatabase(database_path);
    if (session->Connect() == 0) continue;
    // The text is copied before the loop below disconnects anything; a caller may pass null when
    // it does not want it.
    if (error != nullptr) *error = session->sqlerrtext();
    // If sqlca2_ fails, for example, sqlca_ is already open and is closed again here, so that a
    // failed call leaves no session half set up.
    for (rt::Transaction* other : sessions) {
      if (other->IsConnected()) other->Disconnect();
    }
    return false;
  }
  return true;
}

Application& App() {
  if (current == nullptr) {
    throw rt::RuntimeError(rt::ErrorKind::NullObjectReference, "no host application is running");
  }
  return *current;
}

// Each reference belongs to the Application current at the call, so one kept across the start or
// end of a nested instance no longer follows the current one.
rt::Message& message() { return App().environment().message(); }
str_login& login() { return App().login(); }
n_cst_appmanager& gnv_app() { return App().gnv_app(); }
n_cst_tr& sqlca() { return App().sqlca(); }
n_cst_tr& sqlca2() { return App().sqlca2(); }
int32_t& gl_fontcolor3() { return App().globals().gl_fontcolor3; }
int32_t& gl_fontcolor4() { return App().globals().gl_fontcolor4; }
int32_t& gl_wincolor() { return App().globals().gl_wincolor; }
int32_t& gl_editcolor1() { return App().globals().gl_editcolor1; }
int32_t& gl_editcolor2() { return App().globals().gl_editcolor2; }
int16_t& gi_toolbarheight() { return App().globals().gi_toolbarheight; }
int16_t& gi_xtxh() { return App().globals().gi_xtxh; }
int16_t& gi_filter() { return App().globals().gi_filter; }

}  // namespace host
