// What a desktop user takes for granted of every window and dialog of the
// program: its icon (the one the installation ships, app/install), a
// dialog's default button that Enter in any of its fields clicks, and a
// dialog laid out at one size that offers no maximise button.
#pragma once

#include <QIcon>

class QDialog;
class QPushButton;

namespace app::gui {

// The program's icon, drawn from its SVG at the sizes window systems ask.
QIcon ProgramIcon();

// Makes `button`, already in its dialog, the dialog's default button: Enter
// in a field clicks it, whichever button Tab has passed over before (a
// button made default before it is in its dialog is forgotten as soon as
// another button takes the focus). Enter on a button that has the focus
// still clicks that button.
void MakeDefault(QPushButton& button);

// Gives a dialog laid out at one size its frame: the program's icon, and
// its close box (unless it has none) with neither a maximise, a minimise
// nor a help button.
void FrameFixedDialog(QDialog& dialog);

}  // namespace app::gui
