/*
 * Shows an MruList as actions of a Qt menu and keeps the two in step. Each setter and list change
 * ends in RebuildMenu, which removes every action whose object name holds Tag() and inserts fresh
 * ones at the chosen position. Their accelerators are chosen around the letters the menu's other
 * items use. A click goes through ItemClicked to the OnClick handler and then back to the list. A
 * TNvcAbstractStore, when set, supplies the list in Loaded and receives it in the destructor, in
 * the section given by StoreSection.
 */
#include "core/menu_mru_qt.h"

#include <QApplication>
#include <QFontMetrics>
#include <vector>

#include "core/qstring_bytes_qt.h"
#include "core/message_table.h"

namespace nuvel {
namespace {


// Takes an item out of its menu. It is deleted later, as the item may be the
// one whose click is being handled.
void Discard(QMenu* menu, QAction* action) {
  menu->removeAction(action);
  action->setParent(nullptr);
  action->deleteLater();
}

}  // namespace

std::string AcceleratorLettersTaken(const QMenu& menu, const std::function<bool(const QAction&)>& leaveOut) {
  std::string taken;
  for (const QAction* a : menu.actions()) {
    if (a->isSeparator() || !a->isVisible() || leaveOut(*a)) continue;
    const QString text = a->text();
    // The first single '&' marks the accelerator; "&&" is a literal ampersand and is skipped, and
    // a '&' at the end of the text marks nothing. Example: "Fish && &Chips" gives 'C'.
    for (qsizetype k = 0; k + 1 < text.size(); ++k) {
      if (text[k] != '&') continue;
      if (text[k + 1] == '&') {
        ++k;
        continue;
      }
      const char16_t c = text[k + 1].toUpper().unicode();
      // Letters outside ASCII are not recorded, as taken holds single chars.
      if (c < 0x80) taken.push_back(static_cast<char>(c));
      break;
    }
  }
  return taken;
}

TNvcMenuMRU::TNvcMenuMRU(QObject* owner) : QObject(owner) {}

TNvcMenuMRU::~TNvcMenuMRU() {
  if (!store_) return;
  const std::string section = StoreSection();
  store_->Open();
  // The section is erased first, so entries left over from a longer list do not survive.
  store_->EraseSection(section);
  const auto& items = list_.Items();
  // Count is the full list size, while at most MaxItems entries, keyed "0", "1" and on, are
  // written; Loaded reads no more than MaxItems of them.
  store_->WriteInteger(section, "Count", static_cast<int>(items.size()));
  const size_t count = std::min(items.size(), static_cast<size_t>(list_.MaxItems()));
  for (size_t i = 0; i < count; ++i) store_->WriteString(section, std::to_string(i), items[i]);
  store_->Close();
}

QStringList TNvcMenuMRU::ItemsList() const {
  QStringList out;
  for (const auto& item : list_.Items()) out.push_back(FromUtf8(item));
  return out;
}

void TNvcMenuMRU::SetItemsList(const QStringList& items) {
  std::vector<std::string> names;
  for (const QString& item : items) names.push_back(ToUtf8(item));
  list_.SetItems(std::move(names));
  // This setter and the ones below end in RebuildMenu, so the menu shows the change at once.
  // Without a menu the rebuild does nothing.
  RebuildMenu();
}

void TNvcMenuMRU::SetMaxItems(int max) {
  list_.SetMaxItems(max);
  RebuildMenu();
}

void TNvcMenuMRU::SetAddPosition(MruAddPosition position) {
  addPosition_ = position;
  RebuildMenu();
}

void TNvcMenuMRU::SetAnchorItem(QAction* anchor) {
  anchor_ = anchor;
  RebuildMenu();
}

void TNvcMenuMRU::SetEnabled(bool enabled) {
  enabled_ = enabled;
  RebuildMenu();
}

void TNvcMenuMRU::SetVisible(bool visible) {
  visible_ = visible;
  RebuildMenu();
}

void TNvcMenuMRU::SetHint(const QString& hint) {
  hint_ = hint;
  RebuildMenu();
}

void TNvcMenuMRU::SetMaxMenuWidth(int pixels) {
  maxMenuWidth_ = pixels;
  RebuildMenu();
}

void TNvcMenuMRU::SetMenuItem(QMenu* menu) {
  // The old menu loses its items.
  if (menu_ && menu_ != menu) {
    QPointer<QMenu> keep = menu_;
    menu_ = nullptr;
    const QString tag = Tag();
    // Only the actions tagged by this component are taken from the old menu; its other items stay.
    for (QAction* action : keep->actions()) {
      if (action->objectName().contains(tag)) Discard(keep, action);
    }
  }
  menu_ = menu;
  RebuildMenu();
}

void TNvcMenuMRU::SetOptions(const MruOptions& options) {
  options_ = options;
  RebuildMenu();
}

void TNvcMenuMRU::SetStyle(MruStyle style) {
  list_.SetStyle(style);
  RebuildMenu();
}

std::string TNvcMenuMRU::StoreSection() const {
  const QObject* owner = parent();
  // With no owner, the owner part is an empty string, and MruStoreSection joins the two names into
  // the section.
  return MruStoreSection(owner ? ToUtf8(owner->objectName()) : std::string(),
                         ToUtf8(objectName()));
}

void TNvcMenuMRU::Loaded() {
  list_.MRUClear();
  section_ = StoreSection();
  if (store_) {
    store_->Open();
    // The stored count is capped at MaxItems, and each missing entry reads as an empty string.
    const int count = std::min(store_->ReadInteger(section_, "Count", 0), list_.MaxItems());
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(store_->ReadString(section_, std::to_string(i), ""));
    list_.SetItems(std::move(names));
    store_->Close();
  }
  RebuildMenu();
}

void TNvcMenuMRU::MRUAdd(const QString& name) {
  list_.MRUAdd(ToUtf8(name));
  RebuildMenu();
}

void TNvcMenuMRU::MRUAddSplit(const QString& name, int group) {
  // Splitting needs a menu, while MRUAdd works without one.
  if (!menu_) throw EMenuMRUError(GetLibraryString(kMsgMruNoMenuItem));
  list_.MRUAddSplit(ToUtf8(name), group);
  RebuildMenu();
}

void TNvcMenuMRU::MRURemove(const QString& name) {
  list_.MRURemove(ToUtf8(name));
  RebuildMenu();
}

void TNvcMenuMRU::MRUClear() {
  list_.MRUClear();
  RebuildMenu();
}

QString TNvcMenuMRU::Tag() const { return QStringLiteral("NvcMRU") + objectName(); }

QString TNvcMenuMRU::MRUCaption(const QString& name, int number) const {
  // Widths are measured in the menu's font, or in the application's QMenu font when there is no
  // menu. The width function captures metrics by reference and is used only within this call.
  const QFont font = menu_ ? menu_->font() : QApplication::font("QMenu");
  const QFontMetrics metrics(font);
  const TextWidthFn width = [&metrics](std::string_view s) {
    return metrics.horizontalAdvance(FromUtf8(s));
  };
  return FromUtf8(nuvel::MRUCaption(ToUtf8(name), number, options_, maxMenuWidth_, width));
}

QString TNvcMenuMRU::KeyedCaption(const QString& name, char key) const {
  const QFont font = menu_ ? menu_->font() : QApplication::font("QMenu");
  const QFontMetrics metrics(font);
  const TextWidthFn width = [&metrics](std::string_view s) {
    return metrics.horizontalAdvance(FromUtf8(s));
  };
  return FromUtf8(nuvel::MRUCaptionWithKey(ToUtf8(name), key, options_, maxMenuWidth_, width));
}

void TNvcMenuMRU::RebuildMenu() {
  if (!menu_) return;
  const QString tag = Tag();
  // Old actions go first, so the insertion point below is found among the menu's other items only.
  for (QAction* action : menu_->actions()) {
    if (action->objectName().contains(tag)) Discard(menu_, action);
  }
  const auto& items = list_.Items();
  // A hidden component or an empty list leaves the menu with none of its items, the separator
  // included.
  if (items.empty() || !visible_) return;

  QAction* before = nullptr;  // insert before this one; none: at the end
  const QList<QAction*> actions = menu_->actions();
  switch (addPosition_) {
    case MruAddPosition::apAnchor:
      // An anchor no longer in the menu falls back to the top. value(0) is null on an empty menu,
      // which makes the insert append.
      before = anchor_ && actions.contains(anchor_.data()) ? anchor_.data() : actions.value(0);
      break;
    case MruAddPosition::apTop:
      before = actions.value(0);
      break;
    case MruAddPosition::apBottom:
      before = nullptr;
      break;
  }
  if (options_.AddSeparator) {
    auto* separator = new QAction(menu_);
    separator->setSeparator(true);
    separator->setObjectName(tag + "Separator");
    menu_->insertAction(before, separator);
    // Above the anchor the items come before the separator; at the bottom
    // they follow it.
    if (addPosition_ != MruAddPosition::apBottom) before = separator;
  }
  // The list's accelerators leave out the letters the menu's other items use.
  const std::string taken =
      AcceleratorLettersTaken(*menu_, [&tag](const QAction& a) { return a.objectName().contains(tag); });
  // There is one key per item, but number advances only for items given a caption, so dividers
  // take no key.
  const std::vector<char> keys = MruAccelerators(items.size(), taken);
  int number = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    auto* action = new QAction(menu_);
    action->setObjectName(tag + QString::number(i + 1));
    // A divider entry becomes a separator only in split style; in any other style it is shown as
    // an ordinary item.
    if (items[i] == kMruDivider && list_.Style() == MruStyle::msSplit) {
      action->setSeparator(true);
    } else {
      action->setText(KeyedCaption(FromUtf8(items[i]), keys[static_cast<size_t>(number++)]));
      action->setEnabled(enabled_);
      action->setStatusTip(hint_);
      const int index = static_cast<int>(i);
      // The item's index is captured, not its text, and ItemClicked checks it against the list
      // again.
      connect(action, &QAction::triggered, this, [this, index] { ItemClicked(index); });
    }
    // Inserting each item before the same action keeps them in list order; with before null they
    // are appended in order.
    menu_->insertAction(before, action);
  }
}

void TNvcMenuMRU::ItemClicked(int index) {
  if (index < 0 || static_cast<size_t>(index) >= list_.Items().size()) return;
  // The name is copied because the handler may change the list.
  const std::string name = list_.Items()[index];
  QString text = FromUtf8(name);
  // The handler starts from move-to-top and may change the action or leave it.
  int action = kMruActionMoveToTop;
  if (OnClick) OnClick(this, text, action);
  // The handler may have changed the list; act only on the item clicked.
  const auto& now = list_.Items();
  if (static_cast<size_t>(index) < now.size() && now[index] == name) {
    list_.ApplyClick(index, action);
  }
  // The menu is rebuilt even when a change made by the handler left the click with nothing to
  // apply.
  RebuildMenu();
}

}  // namespace nuvel
