/*
 * Reconnects lost sessions at the start of an action and words the one message a person gets when
 * a connection is lost during it. StartAction clears told_ and then reconnects; TakeMessage sets
 * told_, so later failures in the same action stay silent. The free functions at the end reach one
 * watch through App(), so their callers share that flag.
 */
#include "module/host/connection_watch.h"

#include <thread>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "runtime/environment.h"
#include "runtime/frontend.h"

namespace host {
namespace {

// The pause between two tries to reconnect.
constexpr std::chrono::milliseconds kReconnectPause{250};

}  // namespace

bool ConnectionWatch::Lost() const {
  for (const rt::Transaction* session : sessions_) {
    if (session->ConnectionLost()) return true;
  }
  return false;
}

bool ConnectionWatch::StartAction(std::chrono::milliseconds patience) {
  told_ = false;
  return Reconnect(patience);
}

bool ConnectionWatch::Reconnect(std::chrono::milliseconds patience) {
  if (!Lost()) return true;
  // The wait shows, so that a window that does not answer for a while says
  // why.
  rt::Environment* environment = rt::Environment::Current();
  if (environment != nullptr) environment->frontend().ShowBusy(std::string(kReconnecting));
  const auto deadline = std::chrono::steady_clock::now() + patience;
  bool back = ReconnectOnce();
  // Another try is made only if the pause before it ends by the deadline: with a patience of 600
  // ms and quick tries, they start at about 0, 250 and 500 ms. A slow try can still run past the
  // deadline.
  while (!back && std::chrono::steady_clock::now() + kReconnectPause <= deadline) {
    std::this_thread::sleep_for(kReconnectPause);
    back = ReconnectOnce();
  }
  if (environment != nullptr) environment->frontend().HideBusy();
  return back;
}

std::string ConnectionWatch::TakeMessage(std::string_view outcome) {
  if (told_) return "";
  told_ = true;
  return std::string(kConnectionLost) + "\r\n" + std::string(outcome);
}

bool ConnectionWatch::ReconnectOnce() {
  // A failure does not end the loop, so the other lost sessions still get their try.
  bool all = true;
  for (rt::Transaction* session : sessions_) {
    // A session that cannot reconnect keeps its own error for its caller.
    if (session->ConnectionLost() && session->Reconnect() != 0) all = false;
  }
  return all;
}

bool ConnectionLost() { return App().connection_watch().Lost(); }

void TellConnectionLost(std::string_view outcome) {
  const std::string message = App().connection_watch().TakeMessage(outcome);
  if (!message.empty()) msg("错误", rt::Value(message), 1, 1, 1);
}

bool TellIfConnectionLost(std::string_view outcome) {
  if (!ConnectionLost()) return false;
  TellConnectionLost(outcome);
  return true;
}

}  // namespace host
