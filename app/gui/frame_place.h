// Where the frame window opens: with the size and place it had when it was
// last closed, kept in the person's settings, or at a first start with the
// size the module's windows are laid out for as far as the screen allows;
// either way wholly within the available area of the screen it opens on
// (the screen less its panels), so that its status bar shows on a small
// screen too.
#pragma once

#include <QRect>

class QSettings;
class QWidget;

namespace app::gui {

// `wanted` shrunk and moved as little as needed to lie within `available`.
QRect FitWithin(const QRect& wanted, const QRect& available);

// The area the frame's own rectangle (without the title bar and the border
// the window system draws around it) may take on a screen whose available area is
// `available`.
QRect FrameArea(const QRect& available);

// The frame's place at a first start: 1280 by 860 pixels or as much of
// them as FrameArea(available) holds, centred in it.
QRect FirstPlace(const QRect& available);

// Places `frame`, not yet shown, as `settings` keep it from its last close
// (a maximised frame opens maximised again), else at FirstPlace; within the
// available area of the screen it opens on.
void RestorePlace(QWidget& frame, QSettings& settings);

// Keeps the frame's size and place (and whether it is maximised) in
// `settings` for its next start.
void KeepPlace(const QWidget& frame, QSettings& settings);

}  // namespace app::gui
