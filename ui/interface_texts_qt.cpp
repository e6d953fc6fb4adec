/*
 * Writes interface texts into a Qt widget tree. Each resolved text names a component by object
 * name (or the root when the name is empty) and a slot, and is written to the matching property
 * after conversion from the system encoding. Lookup checks all direct children before descending,
 * and does not enter MDI subwindows. AssignTexts reports the components it could not set.
 * ApplyLibraryTexts loads the platform string library and resolves ids before assigning, and
 * SetHebCaps runs a named routine that can also turn the window right-to-left.
 */
#include "ui/interface_texts_qt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>
#include <optional>

#include "core/qstring_bytes_qt.h"
#include "core/charset.h"
#include "platform/string_library.h"

namespace nuvel {

namespace {

// Every direct child is matched before any recursion, so a shallow name wins over a deeper one
// under an earlier sibling. A QMdiSubWindow can itself match by name, but its contents are never
// searched. Returns the first match, or nullptr.
QObject* Search(QObject* parent, const QString& name) {
  for (QObject* child : parent->children()) {
    if (child->objectName() == name) return child;
  }
  for (QObject* child : parent->children()) {
    if (qobject_cast<QMdiSubWindow*>(child)) continue;
    if (QObject* found = Search(child, name)) return found;
  }
  return nullptr;
}

// The order of the casts matters: QMenu, buttons, labels and group boxes are all QWidgets, so they
// must be tested before the QWidget fallback, which would set only the window title. Returns false
// only for objects that are neither actions nor widgets.
bool SetCaption(QObject* target, const QString& text) {
  if (auto* menu = qobject_cast<QMenu*>(target)) {
    menu->setTitle(text);
  } else if (auto* action = qobject_cast<QAction*>(target)) {
    action->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(target)) {
    label->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(target)) {
    group->setTitle(text);
  } else if (auto* widget = qobject_cast<QWidget*>(target)) {
    widget->setWindowTitle(text);
  } else {
    return false;
  }
  return true;
}

// A menu's hint goes on its menuAction, which is the entry shown in the parent menu or bar.
// Actions and plain widgets get both a tooltip and a status tip.
bool SetHint(QObject* target, const QString& text) {
  if (auto* menu = qobject_cast<QMenu*>(target)) {
    menu->menuAction()->setStatusTip(text);
  } else if (auto* action = qobject_cast<QAction*>(target)) {
    action->setStatusTip(text);
    action->setToolTip(text);
  } else if (auto* widget = qobject_cast<QWidget*>(target)) {
    widget->setToolTip(text);
    widget->setStatusTip(text);
  } else {
    return false;
  }
  return true;
}

// Each kind checks the index against its own count and returns false when it is out of range; for
// example, index 3 on a combo with 3 items fails without changing anything.
bool SetItem(QObject* target, int index, const QString& text) {
  if (auto* list = qobject_cast<QListWidget*>(target)) {
    if (index < 0 || index >= list->count()) return false;
    list->item(index)->setText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(target)) {
    if (index < 0 || index >= combo->count()) return false;
    combo->setItemText(index, text);
  } else if (auto* tabs = qobject_cast<QTabWidget*>(target)) {
    if (index < 0 || index >= tabs->count()) return false;
    tabs->setTabText(index, text);
  } else if (auto* view = qobject_cast<QAbstractItemView*>(target)) {
    // A header section of a list with columns.
    return view->model() && view->model()->setHeaderData(index, Qt::Horizontal, text, Qt::DisplayRole);
  } else if (auto* group = qobject_cast<QGroupBox*>(target)) {
    // Radio buttons are indexed in findChildren order, which includes nested descendants, not only
    // direct children.
    const auto radios = group->findChildren<QRadioButton*>();
    if (index < 0 || index >= radios.size()) return false;
    radios[index]->setText(text);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The root itself is tested first, so a text can name the root by its object name as well as by an
// empty name.
QObject* FindComponent(QObject* root, const QString& name) {
  if (root->objectName() == name) return root;
  return Search(root, name);
}

// Entries are applied in order, so a ClearLines entry must come before the Line entries that
// refill the same editor. An unset root entry is recorded as an empty string in the returned list.
std::vector<std::string> AssignTexts(QObject* root, const std::vector<ResolvedText>& texts) {
  std::vector<std::string> missing;
  for (const auto& t : texts) {
    QObject* target = t.component.empty() ? root : FindComponent(root, QString::fromStdString(t.component));
    bool done = false;
    if (target) {
      const QString text = FromSystemText(t.text);
      // An entry with an empty component always sets the root's window title, whatever its slot.
      if (t.component.empty()) {
        if (auto* w = qobject_cast<QWidget*>(target)) {
          w->setWindowTitle(text);
          done = true;
        }
      } else if (t.slot == TextSlot::Caption) {
        done = SetCaption(target, text);
      } else if (t.slot == TextSlot::CaptionKeepRight) {
        // The right edge is taken before the text changes, and after adjustSize the widget is
        // shifted so that edge stays put. Example: x 100, width 50 gives right 150; a new width of
        // 80 moves x to 70.
        auto* w = qobject_cast<QWidget*>(target);
        const int right = w ? w->x() + w->width() : 0;
        done = SetCaption(target, text);
        if (done && w) {
          w->adjustSize();
          w->move(right - w->width(), w->y());
        }
      } else if (t.slot == TextSlot::CaptionIfChecked || t.slot == TextSlot::CaptionIfUnchecked) {
        auto* action = qobject_cast<QAction*>(target);
        done = action != nullptr;
        if (action && action->isChecked() == (t.slot == TextSlot::CaptionIfChecked)) action->setText(text);
      } else if (t.slot == TextSlot::ClearLines || t.slot == TextSlot::Line) {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
          if (t.slot == TextSlot::ClearLines) plain->clear(); else plain->appendPlainText(text);
          done = true;
        } else if (auto* rich = qobject_cast<QTextEdit*>(target)) {
          if (t.slot == TextSlot::ClearLines) rich->clear(); else rich->append(text);
          done = true;
        }
      } else if (t.slot == TextSlot::Hint) {
        done = SetHint(target, text);
      } else {
        // Every remaining slot is treated as an indexed item and uses t.index.
        done = SetItem(target, t.index, text);
      }
    }
    if (!done) missing.push_back(t.component);
  }
  return missing;
}

// Returns false only when the library fails to load; the list of unset components is discarded.
bool ApplyLibraryTexts(QObject* root, const std::vector<TextAssignment>& list) {
  const auto library = platform::StringLibrary::Load();
  if (!library) return false;
  AssignTexts(root, ResolveTexts(list, [&](uint16_t id) { return library->Text(id); }));
  return true;
}

// Fails when the routine is unknown or its texts could not be loaded. The right-to-left direction
// is applied only after the texts are in place.
bool SetHebCaps(QWidget* window, std::string_view routine) {
  const TextRoutine* r = FindTextRoutine(routine);
  if (!r || !ApplyLibraryTexts(window, r->texts)) return false;
  if (r->rightToLeft) window->setLayoutDirection(Qt::RightToLeft);
  return true;
}

// Sets right-to-left on the bar and on every QMenu below it; a null bar is ignored.
void SetMenuRightJustify(QMenuBar* menu) {
  if (!menu) return;
  menu->setLayoutDirection(Qt::RightToLeft);
  for (QMenu* sub : menu->findChildren<QMenu*>()) sub->setLayoutDirection(Qt::RightToLeft);
}

}  // namespace nuvel
