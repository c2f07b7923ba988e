// The main window with a record form in dw_1, for the events of the record
// grid: the person's typing, keys and clicks on the form, and the host's
// pick list played through the scripted front end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/struct_call.h"
#include "module/host/w_select.h"
#include "runtime/datawindow_control.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"
#include "tests/main_window/main_window_fixture.h"

namespace kestrova::testing {

// What the pick list was asked and showed.
struct PickListSeen {
  std::string sql;
  std::string title;
  std::string displayfields;
  int64_t returnfield = 0;
  int64_t x = 0;
  int64_t y = 0;
  std::vector<std::string> names;  // column 2 of the rows shown
};

class FormEditingTest : public MainWindowTest {
 protected:
  // The head nurse of cardiology (10007, department 0101, level 2), who
  // reports defects.
  void OpenHeadNurse() { OpenAs("10007", "0101", "2", {"qx_hlqxsb"}); }

  // An empty report form of record type `type` in dw_1 with its one row, as
  // New leaves it.
  void NewForm(const std::string& form, int type) {
    window->dw_bar->ii_iconid = static_cast<int16_t>(type);
    ASSERT_EQ(window->dw_1->SetDataObject(form), 1) << form;
    window->dw_1->of_settransobject(app->sqlca());
    ASSERT_EQ(window->dw_1->InsertRow(0), 1);
    window->cb_save->enabled = false;
  }

  rt::DataWindowControl& Grid() { return *window->dw_1; }

  // A person types `text` into `column` of the form.
  void Type(const std::string& column, const std::string& text) {
    ASSERT_EQ(Grid().SetColumn(column), 1) << column;
    ASSERT_EQ(Grid().PersonType(text), 1) << column;
  }

  // A person presses Enter in the form.
  void Enter(uint32_t keyflags = 0) { Grid().PersonKey(rt::KeyCode::Enter, keyflags); }

  // A person clicks the form's button (or any object) `object`.
  void Press(const std::string& object) { Grid().PersonClick(1, object); }

  // The next pick list: records what it was asked and shows in `seen`, then
  // picks the row whose name (column 2) is `name`, or closes without a pick
  // when `name` is empty.
  void PickNext(std::optional<PickListSeen>& seen, const std::string& name) {
    person.InModal("w_select", [&seen, name](rt::Window& window) {
      auto& list = dynamic_cast<host::w_select&>(window);
      auto request = host::message().powerobjectparm.As<host::struct_call>();
      ASSERT_TRUE(request.IsValid());
      PickListSeen shown;
      shown.sql = request->sql.AsString();
      shown.title = request->title.AsString();
      shown.displayfields = request->displayfields.AsString();
      shown.returnfield = request->returnfield.AsInt();
      shown.x = request->x.AsInt();
      shown.y = request->y.AsInt();
      long picked = 0;
      for (long row = 1; row <= list.dw_1->RowCount(); ++row) {
        rt::Value text = list.dw_1->GetItemString(row, 2);
        shown.names.push_back(text.IsNull() ? "" : text.AsString());
        if (!name.empty() && shown.names.back() == name && picked == 0) picked = row;
      }
      seen = shown;
      if (name.empty()) {
        list.Cancel();
        return;
      }
      ASSERT_GT(picked, 0) << name << " is not listed by " << shown.sql;
      ASSERT_EQ(list.PickRow(picked), 1);
      ASSERT_EQ(list.Confirm(), 1);
    });
  }

  // The text of `column` in row 1 of the form; "<null>" for null.
  std::string Text(const std::string& column) {
    rt::Value value = Grid().GetItemString(1, column);
    return value.IsNull() ? "<null>" : value.AsString();
  }

  // Whether `column` carries the mark of a changed value.
  bool Marked(const std::string& column) {
    return Grid().Describe(column + ".color") == std::to_string(host::gl_fontcolor3());
  }

  // Whether a window of the class was opened.
  bool Opened(const std::string& class_name) {
    for (const std::string& opened : person.opened()) {
      if (opened == class_name) return true;
    }
    return false;
  }

  // The texts of the message boxes shown, in order.
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const auto& box : person.message_boxes()) texts.push_back(box.request.text);
    return texts;
  }
};

}  // namespace kestrova::testing
