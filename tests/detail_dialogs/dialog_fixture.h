// The detail dialogs opened over the real main window on the demo database:
// a record loaded into the main window's form, the dialog opened with its
// open parameter as the form's buttons open it, and the person's part inside
// the dialog and inside its pick lists played by the scripted front end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/detail_dialogs/w_vomrak_cljg.h"
#include "module/detail_dialogs/w_vomrak_xxlr.h"
#include "module/host/application.h"
#include "module/host/struct_call.h"
#include "module/host/w_select.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/datawindow_control.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"
#include "tests/main_window/main_window_fixture.h"

namespace kestrova::testing {

// The demo records.
inline constexpr int32_t kDefect = 1001;         // d_hlqxsb, cardiology, three persons involved
inline constexpr int32_t kComplaint = 1002;      // d_hltsjfsb, one complainant
inline constexpr int32_t kPressureUlcer = 1003;  // d_hlycsb, two assessments
inline constexpr int32_t kExtubation = 1004;     // d_ywbgsb, catheter and patient assessment

class DialogTest : public MainWindowTest {
 protected:
  // Loads record `jlxh` of record type `type` into the main window's form;
  // the window is opened first, for the nursing department (level 1, every
  // report right), when it is not open yet.
  void LoadRecord(int type, int32_t jlxh) {
    if (!window.IsValid()) {
      OpenAs("10001", "0900", "1",
             {"qx_hlqxsb", "qx_ywbgsb", "qx_hltsjfsb", "qx_hlycsb", "qx_hlqxsb_cljg",
              "qx_hlycsb_cljg"});
    }
    ClickItem(type);
    OpenRow(RowOf(jlxh));
    ASSERT_EQ(window->il_jlxh, jlxh);
  }

  // Opens the detail dialog with `parameter`; `act` is the person inside it.
  void InDetailDialog(const std::string& parameter, std::function<void(w_vomrak_xxlr&)> act) {
    person.InModal("w_vomrak_xxlr",
                   [act](rt::Window& dialog) { act(dynamic_cast<w_vomrak_xxlr&>(dialog)); });
    rt::OpenWithParm("w_vomrak_xxlr", parameter);
  }

  // Opens the handling-result dialog with `parameter`; `act` is the person.
  void InHandlingDialog(const std::string& parameter, std::function<void(w_vomrak_cljg&)> act) {
    person.InModal("w_vomrak_cljg",
                   [act](rt::Window& dialog) { act(dynamic_cast<w_vomrak_cljg&>(dialog)); });
    rt::OpenWithParm("w_vomrak_cljg", parameter);
  }

  // The next pick list: `act` sees the list and the request it was opened
  // with.
  void InPickList(std::function<void(host::w_select&, const host::struct_call&)> act) {
    person.InModal("w_select", [act](rt::Window& list) {
      auto* request = dynamic_cast<host::struct_call*>(host::message().powerobjectparm.Peek());
      ASSERT_NE(request, nullptr);
      act(dynamic_cast<host::w_select&>(list), *request);
    });
  }
  // The next pick list picks its row `row` and confirms.
  void PickRow(long row) {
    InPickList([row](host::w_select& list, const host::struct_call&) {
      EXPECT_EQ(list.PickRow(row), 1);
      list.Confirm();
    });
  }

  // The texts of `column` in the rows of `dw` ("<null>" for null).
  static std::vector<std::string> Texts(const rt::DataWindowBase& dw, const std::string& column) {
    std::vector<std::string> texts;
    for (long row = 1; row <= dw.RowCount(); ++row) {
      rt::Value text = dw.GetItemString(row, column);
      texts.push_back(text.IsNull() ? "<null>" : text.AsString());
    }
    return texts;
  }

  // The form's column `column` of row 1 as text ("<null>" for null).
  std::string FormText(const std::string& column) {
    rt::Value text = window->dw_1->GetItemString(1, column);
    return text.IsNull() ? "<null>" : text.AsString();
  }

  // A person types `text` into cell `row`, `column` of `grid` (the edit is
  // left pending, as before a click elsewhere).
  static void TypeInto(rt::DataWindowControl& grid, long row, const std::string& column,
                       const std::string& text) {
    ASSERT_EQ(grid.SetRow(row), 1);
    ASSERT_EQ(grid.SetColumn(column), 1);
    ASSERT_EQ(grid.PersonType(text), 1) << column;
  }
};

}  // namespace kestrova::testing
