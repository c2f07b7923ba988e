// The program's sessions on the database server as the person meets a lost
// connection (a server restart, a terminated session, a fail-over).
//
// A session whose connection is lost between statements gets a new one at
// its next statement, and nothing is said (sqldb/database.h). One lost in
// the middle of an action cannot go on with it: the action's checks and
// statements fail. The person is then told once, in the program's own
// words, that the connection to the server was lost and what became of the
// action, in place of the messages its failed statements would bring (a
// date check's refusal, an error window, an empty outlook bar). The next
// action begins by reconnecting every lost session, waiting a little for a
// server that is taking over (a standby being promoted); the windows and
// the forms on them stay as they were, to be saved again.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/transaction.h"

namespace host {

// What the person reads: the loss, then on a line of its own what became of
// the action.
inline constexpr std::string_view kConnectionLost = "与数据库服务器的连接断开了。";
// The outcome of an action that did not get done.
inline constexpr std::string_view kActionNotDone = "刚才的操作没有完成，屏幕上的内容都还在，请再做一次。";

// The busy box while the sessions reconnect.
inline constexpr std::string_view kReconnecting = "正在重新连接数据库服务器，请稍候......";

// How long the start of an action waits for a server to take the lost
// sessions back.
inline constexpr std::chrono::milliseconds kReconnectPatience{15000};

class ConnectionWatch {
 public:
  // Watches `sessions`, which must outlive it.
  explicit ConnectionWatch(std::vector<rt::Transaction*> sessions) : sessions_(std::move(sessions)) {}

  // Whether a watched session has lost its connection.
  bool Lost() const;
  // The start of an action: nothing told yet; every lost session
  // reconnected, tried again until `patience` has passed. True when none is
  // lost.
  bool StartAction(std::chrono::milliseconds patience = kReconnectPatience);
  // Reconnects every lost session, tried again until `patience` has
  // passed. True when none is lost.
  bool Reconnect(std::chrono::milliseconds patience = kReconnectPatience);
  // The message of a lost connection with `outcome`, counted as told: ""
  // when the person was told already in this action.
  std::string TakeMessage(std::string_view outcome);

 private:
  // Reconnects the lost sessions once; true when none is lost.
  bool ReconnectOnce();

  std::vector<rt::Transaction*> sessions_;
  bool told_ = false;
};

// Through the running application's watch (Application::connection_watch):
// Whether a session of the program has lost its connection.
bool ConnectionLost();
// Tells the person that the connection was lost, with `outcome`, unless
// told in this action already.
void TellConnectionLost(std::string_view outcome);
// When a session has lost its connection: tells the person so with
// `outcome`, unless told in this action already, and answers true; false
// (nothing shown) when no connection is lost.
bool TellIfConnectionLost(std::string_view outcome);

}  // namespace host
