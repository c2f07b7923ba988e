#include "app/gui/frame_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace app::gui {

namespace {

// The settings key of the frame's size and place.
constexpr char kGeometryKey[] = "frame/geometry";
// The frame's size at a first start, as the work space's windows are laid out.
constexpr QSize kFirstSize(1280, 860);
// Room left for what the window system draws around the frame: the title
// bar above, a border on the sides, a border with a grip to resize it by
// below.
constexpr int kTitleBarAllowance = 30;
constexpr int kBorderAllowance = 4;
constexpr int kBottomAllowance = 10;

// The available area of the screen that holds most of `place`; the
// primary screen's when none does.
QRect AvailableAreaAt(const QRect& place) {
  QScreen* screen = QGuiApplication::screenAt(place.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? place : screen->availableGeometry();
}

}  // namespace

QRect FitWithin(const QRect& wanted, const QRect& available) {
  const QSize size = wanted.size().boundedTo(available.size());
  const int left = std::clamp(wanted.left(), available.left(), available.right() + 1 - size.width());
  const int top = std::clamp(wanted.top(), available.top(), available.bottom() + 1 - size.height());
  return QRect(QPoint(left, top), size);
}

QRect FrameArea(const QRect& available) {
  return available.adjusted(kBorderAllowance, kTitleBarAllowance, -kBorderAllowance, -kBottomAllowance);
}

QRect FirstPlace(const QRect& available) {
  const QRect area = FrameArea(available);
  QRect place(QPoint(0, 0), kFirstSize.boundedTo(area.size()));
  place.moveCenter(area.center());
  return FitWithin(place, area);
}

void RestorePlace(QWidget& frame, QSettings& settings) {
  const QByteArray kept = settings.value(kGeometryKey).toByteArray();
  if (kept.isEmpty() || !frame.restoreGeometry(kept)) {
    frame.setGeometry(FirstPlace(AvailableAreaAt(frame.geometry())));
    return;
  }
  // Kept on a larger screen, or on one no longer there: brought within.
  if (!frame.isMaximized()) frame.setGeometry(FitWithin(frame.geometry(), FrameArea(AvailableAreaAt(frame.geometry()))));
}

void KeepPlace(const QWidget& frame, QSettings& settings) { settings.setValue(kGeometryKey, frame.saveGeometry()); }

}  // namespace app::gui
