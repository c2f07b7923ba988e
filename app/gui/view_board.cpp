/*
 * Queues a person's actions into shared redraws: Act runs the action, ScheduleRedraw posts a
 * single zero-delay timer however often it is asked, and RedrawAll draws the registered views.
 */
#include "app/gui/view_board.h"

#include <QTimer>
#include <algorithm>

#include "app/gui/window_view.h"
#include "runtime/dispatcher.h"
#include "runtime/environment.h"

namespace app::gui {

void ViewBoard::Add(WindowView* view) { views_.push_back(view); }

void ViewBoard::Remove(WindowView* view) { std::erase(views_, view); }

void ViewBoard::Act(std::string_view where, const std::function<void()>& action) {
  if (redrawing_) return;
  emit ActionStarts();
  rt::Env().dispatcher().Run(where, action);
  ScheduleRedraw();
}

void ViewBoard::ScheduleRedraw() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] { RedrawAll(); });
}

void ViewBoard::RedrawAll() {
  // Cleared before drawing, so that a redraw requested by a view being drawn is queued again, not
  // lost.
  scheduled_ = false;
  redrawing_ = true;
  // A copy: a redraw may find its window closed and the view removed.
  const std::vector<WindowView*> views = views_;
  for (WindowView* view : views) {
    // Compares pointers only, so a view already deleted is never dereferenced.
    if (std::find(views_.begin(), views_.end(), view) != views_.end()) view->Redraw();
  }
  redrawing_ = false;
  emit Redrawn();
}

}  // namespace app::gui
