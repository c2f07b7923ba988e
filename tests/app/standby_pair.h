// A primary PostgreSQL cluster with a streaming standby of its own, for one
// test, removed when the object ends (scripts/failover_clusters.sh makes
// and removes them). The primary holds the empty database "hospital".
#pragma once

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/running_program.h"
#include "tests/support/scratch_folder.h"

namespace kestrova_app_test {

class StandbyPair {
 public:
  StandbyPair() {
    const Outcome made = Script({"start"});
    if (made.exit_status != 0) {
      failure_ = made.output;
      return;
    }
    std::string output = made.output;
    while (!output.empty() && output.back() == '\n') output.pop_back();
    folder_ = output.substr(output.rfind('\n') + 1);
  }
  ~StandbyPair() {
    if (!folder_.empty()) Script({"remove", folder_});
  }
  StandbyPair(const StandbyPair&) = delete;
  StandbyPair& operator=(const StandbyPair&) = delete;

  // Whether both clusters run; why not when they do not.
  bool made() const { return !folder_.empty(); }
  const std::string& failure() const { return failure_; }

  // The database as the workstations name it: both servers, of which the
  // one that takes writes.
  std::string Location() const {
    return "postgresql:///hospital?host=" + folder_ + "/primary," + folder_ + "/standby&port=5432,5432" +
           "&target_session_attrs=read-write&user=" + User();
  }
  std::string PrimaryLocation() const { return OneServer("primary"); }
  std::string StandbyLocation() const { return OneServer("standby"); }

  // Stops the primary at once, as a failing server stops.
  bool StopPrimary() const { return Script({"stop-primary", folder_}).exit_status == 0; }
  // Makes the standby the primary, as the administrator's fail-over does.
  bool Promote() const { return Script({"promote", folder_}).exit_status == 0; }

 private:
  // The clusters' superuser: "postgres" for root, else the user's own name.
  static std::string User() {
    if (geteuid() == 0) return "postgres";
    const passwd* entry = getpwuid(geteuid());
    return entry ? entry->pw_name : "";
  }
  std::string OneServer(const std::string& name) const {
    return "postgresql:///hospital?host=" + folder_ + "/" + name + "&port=5432&user=" + User();
  }
  Outcome Script(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {std::string(KESTROVA_SOURCE_DIR) + "/scripts/failover_clusters.sh"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunCommand(argv, output_.path() / "failover_clusters.out");
  }

  testsupport::ScratchFolder output_{"kestrova-failover-"};
  std::string folder_;
  std::string failure_;
};

}  // namespace kestrova_app_test
