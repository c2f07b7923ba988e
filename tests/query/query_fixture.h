// The main window of a cardiology head nurse (0101, level 2) over defect
// reports in and out of her scope and period, with the person's part in the
// filter dialogs.
#pragma once

#include <string>
#include <vector>

#include "runtime/window.h"
#include "tests/main_window/main_window_fixture.h"

namespace kestrova::testing {

class QueryTest : public MainWindowTest {
 protected:
  // Reports of 0102 and 0301, which share their records with 0101, of 0201,
  // which does not, and one of 0101 before the period; the demo report 1001
  // is of 0101 (2026-03-08, "给药缺陷").
  void AddDefects() {
    AddDefect(5001, "0102", "2026-05-01");
    AddDefect(5002, "0201", "2026-05-02");
    AddDefect(5003, "0301", "2026-05-03");
    AddDefect(5004, "0101", "2025-12-31");
  }

  void OpenHeadNurse(const std::vector<std::string>& extra_codes = {}) {
    AddDefects();
    std::vector<std::string> codes = {"qx_hlqxsb", "qx_hlycsb"};
    codes.insert(codes.end(), extra_codes.begin(), extra_codes.end());
    OpenAs("10007", "0101", "2", codes);
  }

  // The next filter dialog answers `answer` ("condition^caption", or "" for
  // a cancel) as if the person had made it.
  void Answer(const std::string& answer) {
    person.InModal("w_filter_dialog",
                   [answer](rt::Window& dialog) { rt::CloseWithReturn(dialog, rt::Value(answer)); });
  }

  // A person's click on the command button `name` of the main window.
  void Click(const std::string& name) { ASSERT_TRUE(rt::PersonClick(*window, name)) << name; }

  std::string Select() { return window->dw_1->Describe("DataWindow.Table.Select"); }
  std::string Caption() { return window->dw_1->GetObjectProperty("st_tjtj", "Text"); }
  StoredQuery& Stored(int type) { return window->wf_stored_query(type); }

  // Whether every column of the list in dw_1 is protected.
  bool AllProtected() {
    const int count = window->dw_1->ColumnCount();
    for (int n = 1; n <= count; ++n) {
      if (window->dw_1->Describe("#" + std::to_string(n) + ".protect") != "1") return false;
    }
    return count > 0;
  }
};

}  // namespace kestrova::testing
