#pragma once
// Dialogs wide enough for their titles. The window manager draws a title
// on a bar as wide as the window, beside the window's icon and buttons, and
// cuts a longer one in the middle ("Spell — Nu... ext Editor"); the title it
// draws is the window's own followed by the program's name. An application
// event filter widens each dialog, as it is shown, retitled or resized by
// its own layout, so that the whole title fits (never beyond the screen).
#include <QObject>
#include <QString>

class QWidget;

namespace nuvel {

// The title the window manager shows for `window`: its own title followed
// by " — " and the application's display name, as Qt hands it over.
QString ShownWindowTitle(const QWidget* window);

// The width `window` needs for ShownWindowTitle in its title bar: the
// title in a bold title font, and room for the bar's icon and buttons.
int TitleBarWidth(const QWidget* window);

class WholeDialogTitles : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the filter on the application once.
void InstallWholeDialogTitles();

}  // namespace nuvel
