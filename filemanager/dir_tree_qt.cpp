#include "filemanager/dir_tree_qt.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <sys/stat.h>

#include <algorithm>

#include "filemanager/bounded_call.h"
#include "filemanager/folder_listing.h"

namespace nuvel {

namespace {

QString ShownName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

std::string PathOf(const QTreeWidgetItem* item) {
  return item ? item->data(0, TDirTree::kPathRole).toByteArray().toStdString() : std::string();
}

std::optional<long long> StampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

TDirTree::TDirTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("DirTree"));
  setHeaderHidden(true);
  setColumnCount(1);
  setSortingEnabled(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { ScanIfChanged(item); });
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (!current) return;
    const std::string path = PathOf(current);
    memory_.Remember(roots_, path);
    emit DirectoryChanged(QString::fromStdString(path));
  });
}

bool TDirTree::OnRemoteRoot(const std::string& path) const {
  const int r = RootOf(roots_, path);
  return r >= 0 && roots_[static_cast<size_t>(r)].Remote();
}

bool TDirTree::FolderExists(const std::string& path) const {
  if (!OnRemoteRoot(path)) return IsFolder(path);
  return CallWithin<bool>([path] { return IsFolder(path); }, RemoteLimit).value_or(false);
}

std::optional<long long> TDirTree::FolderStamp(const std::string& path) const {
  if (!OnRemoteRoot(path)) return StampOf(path);
  return CallWithin<std::optional<long long>>([path] { return StampOf(path); }, RemoteLimit).value_or(std::nullopt);
}

void TDirTree::ScanIfChanged(QTreeWidgetItem* item) {
  if (!item) return;
  if (item->data(0, kReadRole).toBool()) {
    const std::optional<long long> now = FolderStamp(PathOf(item));
    const QVariant then = item->data(0, kStampRole);
    // A folder gone, or on a share that does not answer, keeps what was read.
    if (!now || (then.isValid() && then.toLongLong() == *now)) return;
    item->setData(0, kReadRole, false);
  }
  // The selected folder, when it lay in this one, is selected again: its
  // node was made anew.
  const std::string current = Directory();
  ScanFolder(item);
  if (current != "?" && Directory() != current) SetDirectory(current);
}

void TDirTree::ReadBranchAgain() {
  QTreeWidgetItem* item = currentItem();
  if (!item) return;
  // Its open subfolders are read again with it (see ScanFolder).
  item->setData(0, kReadRole, false);
  ScanFolder(item);
}

QTreeWidgetItem* TDirTree::AddNode(QTreeWidgetItem* parent, const std::string& path, const QString& text,
                                   bool placeholder) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  item->setText(0, text);
  item->setData(0, kPathRole, QByteArray::fromStdString(path));
  item->setData(0, kReadRole, false);
  item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
  if (placeholder) new QTreeWidgetItem(item, QStringList{QStringLiteral("**")});
  return item;
}

void TDirTree::SetRoots(std::vector<DirRoot> roots) {
  roots_ = std::move(roots);
  Reload();
}

void TDirTree::Reload() {
  const std::string keep = Directory();
  {
    const QSignalBlocker block(this);
    clear();
    for (const DirRoot& r : roots_) {
      // A root that is slow or not always there gets a placeholder without
      // being looked at; the others show an expand button only with subfolders.
      const bool placeholder = r.Lazy() || HasSubfolder(r.path);
      // A root's caption is a path: one left-to-right run, "/" first, in a
      // right-to-left window too.
      AddNode(nullptr, r.path, QChar(0x2066) + ShownName(r.caption) + QChar(0x2069), placeholder);
    }
  }
  if (keep != "?") SetDirectory(keep);
}

void TDirTree::ScanFolder(QTreeWidgetItem* item) {
  if (!item || item->data(0, kReadRole).toBool()) return;
  const std::string path = PathOf(item);
  if (path.empty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool remote = OnRemoteRoot(path);
  struct Scan {
    SubfolderListing list;
    std::vector<bool> deeper;
  };
  auto scan = [path, remote] {
    Scan s;
    s.list = ListSubfolders(path);
    for (const auto& name : s.list.names) s.deeper.push_back(remote || HasSubfolder(Join(path, name)));
    return s;
  };
  std::optional<Scan> result;
  if (remote)
    result = CallWithin<Scan>(scan, RemoteLimit);
  else
    result = scan();
  QApplication::restoreOverrideCursor();
  if (!result) {
    // Not read: opening it again asks again.
    emit FolderNoAnswer(QString::fromStdString(path));
    return;
  }
  const std::optional<long long> stamp = FolderStamp(path);
  const QSignalBlocker block(this);
  // The subfolders shown open stay open where they are still there.
  std::vector<std::string> opened;
  for (int i = 0; i < item->childCount(); ++i) {
    if (item->child(i)->isExpanded()) opened.push_back(PathOf(item->child(i)));
  }
  qDeleteAll(item->takeChildren());
  item->setData(0, kReadRole, true);
  item->setData(0, kStampRole, stamp ? QVariant(*stamp) : QVariant());
  for (size_t i = 0; i < result->list.names.size(); ++i) {
    const std::string& name = result->list.names[i];
    // A name reads in the direction of its own first letter.
    AddNode(item, Join(path, name), QChar(0x2068) + ShownName(name) + QChar(0x2069), result->deeper[i]);
  }
  for (int i = 0; i < item->childCount(); ++i) {
    QTreeWidgetItem* child = item->child(i);
    if (std::find(opened.begin(), opened.end(), PathOf(child)) != opened.end()) {
      ScanFolder(child);
      child->setExpanded(true);
    }
  }
}

QTreeWidgetItem* TDirTree::ChildWithPath(QTreeWidgetItem* parent, const std::string& path) {
  if (!parent) {
    for (int i = 0; i < topLevelItemCount(); ++i) {
      if (PathOf(topLevelItem(i)) == path) return topLevelItem(i);
    }
    return nullptr;
  }
  const bool readBefore = parent->data(0, kReadRole).toBool();
  ScanFolder(parent);
  const auto find = [&]() -> QTreeWidgetItem* {
    for (int i = 0; i < parent->childCount(); ++i) {
      if (PathOf(parent->child(i)) == path) return parent->child(i);
    }
    return nullptr;
  };
  if (QTreeWidgetItem* found = find()) return found;
  // A level made since the folder was read: it is read again.
  if (!readBefore) return nullptr;
  parent->setData(0, kReadRole, false);
  ScanFolder(parent);
  return find();
}

std::string TDirTree::Directory() const {
  const QTreeWidgetItem* item = currentItem();
  return item ? PathOf(item) : std::string("?");
}

bool TDirTree::SetDirectory(const std::string& asked) {
  if (asked == "?" || asked.empty()) return false;
  std::string path = CleanFolderPath(asked);
  int root = RootOf(roots_, path);
  if (root < 0) return false;
  if (!FolderExists(path)) path = roots_[static_cast<size_t>(root)].path;
  root = RootOf(roots_, path);
  QTreeWidgetItem* item = nullptr;
  for (const std::string& level : FolderChain(roots_[static_cast<size_t>(root)].path, path)) {
    item = ChildWithPath(item, level);
    if (!item) return false;
  }
  if (!item) return false;
  {
    // The levels on the way were just read: opening them reads nothing
    // again, which would make their nodes anew under this one.
    const QSignalBlocker block(this);
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
  }
  setCurrentItem(item);
  scrollToItem(item);
  ShowCurrentName();
  return PathOf(item) == CleanFolderPath(asked);
}

void TDirTree::ShowCurrentName() {
  QTreeWidgetItem* item = currentItem();
  if (!item) return;
  executeDelayedItemsLayout();
  QScrollBar* bar = horizontalScrollBar();
  const int room = viewport()->width();
  // How far the name's start (its icon) is in from the side lines start on.
  const auto inset = [&] {
    const QRect r = visualItemRect(item);
    return isRightToLeft() ? room - 1 - r.right() : r.left();
  };
  constexpr int kMargin = 4;
  const int now = inset();
  if (now >= kMargin && now <= room / 3) return;
  // Which way the bar's value moves the names depends on the direction.
  const int value = bar->value();
  bar->setValue(value + 1);
  const int sign = inset() < now ? 1 : -1;
  bar->setValue(value + sign * (now - kMargin));
}

void TDirTree::SetRootOf(const std::string& path) {
  const int r = RootOf(roots_, path);
  if (r < 0) return;
  const std::string& rootPath = roots_[static_cast<size_t>(r)].path;
  if (RootOf(roots_, Directory()) == r) return;
  SetDirectory(memory_.FolderOn(rootPath));
}

}  // namespace nuvel
