// links: kestrova_gui kestrova Qt6::Test
//
// Opening a stored defect report from the defect-report list of the main
// window w_vomrak, as a person's double click on its row does, on the two
// front ends of the host:
//
// - form_open_headless: the scripted front end, as the terminal and the
//   tests drive the window. Timed from the double click (OpenListRow, the
//   person's action) until the loader has retrieved the report into the form.
// - form_open_gui: the desktop front end in the frame window under Qt's
//   offscreen platform. Timed from the QTest double click on the list's row
//   (its two clicks) until the form has been drawn: the board's redraw has
//   built the form's widgets and the form has been painted.
//   Its counter redrawn_ms is the part until the board's redraw that built
//   the form's widgets had ended (the module's work, the busy box, the
//   redraw); the rest is the paint and the desktop's other events.
//
// Every iteration starts from the list: a click on the bar's item of the
// list, with the timer paused, retrieves and draws it again.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/gui/datawindow_widget.h"
#include "app/gui/frame_window.h"
#include "app/gui/qt_frontend.h"
#include "app/gui/window_view.h"
#include "app/person_actions.h"
#include "bench/logged_on_host.h"
#include "bench/program.h"
#include "bench/ratio_reporter.h"
#include "bench/scratch_database.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/environment.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"

namespace kestrova::bench {
namespace {

// The demo's report of cardiology (0101), with a patient, three persons
// involved, their causes and measures: the richest of the demo's reports.
constexpr int32_t kRecord = 1001;
constexpr char kList[] = "d_hlqxsbcx";
constexpr char kForm[] = "d_hlqxsb";
// A field of the form, there once the form's widgets have been built.
constexpr char kFormField[] = "fsjg";
// How long the desktop may take to draw what a click asked for.
constexpr std::chrono::seconds kMostWait(10);

using Clock = std::chrono::steady_clock;

// The open main window; throws when it is not open on the defect-report list.
rt::Ref<w_vomrak> MainWindowOnTheList() {
  rt::Ref<w_vomrak> window = rt::Env().FindOpenWindow("w_vomrak").As<w_vomrak>();
  if (!window.IsValid()) throw std::runtime_error("the main window did not open");
  if (window->dw_1->DataObject() != kList) {
    throw std::runtime_error("the main window opened on " + window->dw_1->DataObject());
  }
  return window;
}

// The bar's row of the item shown now (the defect-report list), 0 when none.
long CurrentBarRow(host::uo_outlookbar& bar) {
  for (long row = 1; row <= bar.RowCount(); ++row) {
    const rt::Value id = bar.GetItemNumber(row, "iconid");
    if (!id.IsNull() && id.ToDecimal()->Truncated() == bar.ii_iconid) return row;
  }
  return 0;
}

// The list's row of the report, or why there is none to open.
long ListRowOfTheRecord(w_vomrak& window, std::string* why) {
  if (window.dw_1->DataObject() != kList) {
    *why = "the bar's click showed " + window.dw_1->DataObject() + ", not the list";
    return 0;
  }
  const long row = window.dw_1->Find("jlxh = " + std::to_string(kRecord), 1, window.dw_1->RowCount());
  if (row <= 0) *why = "the list does not show report " + std::to_string(kRecord);
  return row;
}

// Whether the form holds the report.
bool FormHoldsTheRecord(w_vomrak& window) {
  return window.dw_1->DataObject() == kForm && window.dw_1->RowCount() == 1 &&
         window.dw_1->GetItemNumber(1, "jlxh") == rt::Value(rt::Decimal(kRecord));
}

void HeadlessOpen(benchmark::State& state, const std::string& path) {
  rt::ScriptedFrontEnd person;
  LoggedOnHost host(person, path);
  rt::Open("w_vomrak");
  rt::Ref<w_vomrak> window = MainWindowOnTheList();
  const std::string bar_row = std::to_string(CurrentBarRow(*window->dw_bar));
  for (auto _ : state) {
    state.PauseTiming();
    std::string why = app::ClickBarItem(*window, bar_row);
    const long row = why.empty() ? ListRowOfTheRecord(*window, &why) : 0;
    state.ResumeTiming();
    if (row <= 0) {
      state.SkipWithError(why.c_str());
      break;
    }
    why = app::OpenListRow(*window, std::to_string(row));
    if (!why.empty() || !FormHoldsTheRecord(*window)) {
      state.SkipWithError(("the report did not open: " + why).c_str());
      break;
    }
  }
}

// Lets the desktop handle what is waiting, redraws above all.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Runs the desktop's event loop until `done`; false when it took longer
// than kMostWait.
bool TurnUntil(const std::function<bool()>& done) {
  const auto deadline = Clock::now() + kMostWait;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    QApplication::processEvents();
  }
  return true;
}

// Notes when the drawing of a DataWindow control that shows the form's
// fields has been painted: a widget of it (the drawing or one inside it)
// is. The desktop paints a window's changed part in one go, so when the
// event that paints one of them has been handled, the whole form has been.
// It watches the whole application, as the drawing is built by the redraw,
// after the click that asks for it.
class FormPaintWatch : public QObject {
 public:
  FormPaintWatch() { qApp->installEventFilter(this); }
  ~FormPaintWatch() override { qApp->removeEventFilter(this); }

  bool painted() const { return painted_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || painted_) return false;
    for (QObject* part = watched; part != nullptr; part = part->parent()) {
      if (auto* grid = dynamic_cast<app::gui::DataWindowWidget*>(part)) {
        painted_ = grid->FieldEditor(kFormField) != nullptr;
        break;
      }
    }
    return false;
  }

 private:
  bool painted_ = false;
};

// The first entry of the bar's drawing (a list, or a tree of its groups)
// whose `role` shows `caption`, an invalid index when none does.
QModelIndex EntryOf(const QAbstractItemModel& model, const QString& caption, int role,
                    const QModelIndex& parent = QModelIndex()) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex entry = model.index(row, 0, parent);
    if (model.data(entry, role).toString().trimmed() == caption) return entry;
    const QModelIndex inside = EntryOf(model, caption, role, entry);
    if (inside.isValid()) return inside;
  }
  return QModelIndex();
}

// The bar's entry of the item with that caption: the entry whose tool-tip
// is the caption (the current item's text may carry a mark), else the one
// that shows it.
QModelIndex BarEntry(const QAbstractItemModel& model, const QString& caption) {
  const QModelIndex tipped = EntryOf(model, caption, Qt::ToolTipRole);
  return tipped.isValid() ? tipped : EntryOf(model, caption, Qt::DisplayRole);
}

// The main window in the frame window of the desktop front end.
class DesktopMainWindow {
 public:
  explicit DesktopMainWindow(const std::string& path)
      : person_(std::make_unique<app::gui::QtFrontEnd>()),
        host_(std::make_unique<LoggedOnHost>(*person_, path)),
        frame_(std::make_unique<app::gui::FrameWindow>(*person_, "Velmora")) {
    frame_->show();
    QApplication::setActiveWindow(frame_.get());
    frame_->OpenModuleWindow("w_vomrak");
    Settle();
    window_ = MainWindowOnTheList();
    const long bar_row = CurrentBarRow(*window_->dw_bar);
    if (bar_row <= 0) throw std::runtime_error("the bar shows no item of the list");
    list_item_ = QString::fromStdString(window_->dw_bar->DisplayText(bar_row, "icontext"));
  }

  // As the desktop tests take it down: the frame, the host, the front end.
  ~DesktopMainWindow() {
    frame_.reset();
    host_.reset();
    person_.reset();
    Settle();
  }

  // Clicks the bar's item of the list and waits for the list to be drawn;
  // its row of the report, or 0 and why not.
  int ShowTheList(std::string* why) {
    auto* bar = View().findChild<QAbstractItemView*>("dw_bar");
    const QModelIndex entry = bar == nullptr ? QModelIndex() : BarEntry(*bar->model(), list_item_);
    if (!entry.isValid() || bar->visualRect(entry).isEmpty()) {
      *why = "the bar's item " + list_item_.toStdString() + " is not drawn";
      return 0;
    }
    QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->visualRect(entry).center());
    Settle();
    const long row = ListRowOfTheRecord(*window_, why);
    if (row <= 0) return 0;
    if (Rows() == nullptr || Rows()->rowCount() < row) {
      *why = "the list is not drawn";
      return 0;
    }
    return static_cast<int>(row);
  }

  // A person's double click on the list's row (from 1): its first click,
  // then the second.
  void DoubleClick(int row) {
    QTableWidget* rows = Rows();
    QTableWidgetItem* cell = rows->item(row - 1, 0);
    rows->scrollToItem(cell);
    const QPoint at = rows->visualItemRect(cell).center();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, at);
  }

  // Whether the window's drawing shows the form's fields.
  bool FormBuilt() {
    app::gui::DataWindowWidget* grid = View().Grid("dw_1");
    return grid != nullptr && grid->FieldEditor(kFormField) != nullptr;
  }

  w_vomrak& window() { return *window_; }
  app::gui::ViewBoard& board() { return person_->board(); }

 private:
  app::gui::WindowView& View() { return *person_->ViewOf(*window_); }
  QTableWidget* Rows() {
    app::gui::DataWindowWidget* grid = View().Grid("dw_1");
    return grid == nullptr ? nullptr : grid->findChild<QTableWidget*>();
  }

  std::unique_ptr<app::gui::QtFrontEnd> person_;
  std::unique_ptr<LoggedOnHost> host_;
  std::unique_ptr<app::gui::FrameWindow> frame_;
  rt::Ref<w_vomrak> window_;
  QString list_item_;  // the bar's caption of the list
};

// The board's redraws after the double click: how many, and when the
// first that drew the form ended.
class RedrawWatch {
 public:
  explicit RedrawWatch(DesktopMainWindow& desktop) {
    connection_ = QObject::connect(&desktop.board(), &app::gui::ViewBoard::Redrawn, [this, &desktop] {
      ++redraws_;
      if (!redrawn_ && desktop.FormBuilt()) redrawn_ = Clock::now();
    });
  }
  ~RedrawWatch() { QObject::disconnect(connection_); }

  // Milliseconds from `start` until that redraw ended; 0 when none did.
  double MillisecondsSince(Clock::time_point start) const {
    return redrawn_ ? std::chrono::duration<double, std::milli>(*redrawn_ - start).count() : 0;
  }
  int redraws() const { return redraws_; }

 private:
  QMetaObject::Connection connection_;
  std::optional<Clock::time_point> redrawn_;
  int redraws_ = 0;
};

void GuiOpen(benchmark::State& state, const std::string& path) {
  DesktopMainWindow desktop(path);
  double redrawn = 0;  // milliseconds until the form's redraw ended, all iterations
  double redraws = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string why;
    const int row = desktop.ShowTheList(&why);
    state.ResumeTiming();
    if (row <= 0) {
      state.SkipWithError(why.c_str());
      break;
    }
    FormPaintWatch painted;
    RedrawWatch redraw(desktop);
    const Clock::time_point start = Clock::now();
    desktop.DoubleClick(row);
    if (!TurnUntil([&] { return painted.painted(); }) || !FormHoldsTheRecord(desktop.window())) {
      state.SkipWithError("the report's form was not drawn");
      break;
    }
    redrawn += redraw.MillisecondsSince(start);
    redraws += redraw.redraws();
  }
  state.counters["redrawn_ms"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
  state.counters["redraws"] = benchmark::Counter(redraws, benchmark::Counter::kAvgIterations);
}

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qt_argc = 1;
  char name[] = "gui_form_open";
  char* qt_argv[] = {name, nullptr};
  QApplication desktop(qt_argc, qt_argv);

  ScratchDatabase database;
  Check(database.session().ExecuteScript(ReadFile(SourceDir() / "db" / "demo.sql")), "db/demo.sql");
  LoadDataWindowLibrary();
  // The default period is the server's year, in which the demo's reports fall.
  sqldb::Database::SetServerTime(
      rt::DateTime{*rt::Date::FromYmd(2026, 12, 31), *rt::Time::FromHms(9, 0, 0)}.ToJulian());

  benchmark::RegisterBenchmark("form_open_gui", GuiOpen, database.path())->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("form_open_headless", HeadlessOpen, database.path())
      ->Unit(benchmark::kMillisecond);

  return RunJudged({{"form_open_gui", "form_open_headless", std::nullopt}});
}

}  // namespace
}  // namespace kestrova::bench

int main(int argc, char** argv) {
  // As the program does at start-up (app/main.cpp), so that the engine is
  // measured with the heap the program gives it.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  return kestrova::bench::RunProgram("gui_form_open", [&] { return kestrova::bench::Run(argc, argv); });
}
