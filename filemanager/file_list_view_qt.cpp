/*
 * Backs both views with one FileListModel and one QItemSelectionModel inside a QStackedLayout, so
 * switching between the report and the list keeps the rows and their selection. TFileListView owns
 * the SortOrder: SetFiles sorts the incoming files before the model resets. A header click goes
 * through ColumnClick to SetOrder, which sorts the model in place and selects the same names
 * again. Enter on either view and a double click both end in OpenRequested.
 */
#include "filemanager/file_list_view_qt.h"

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QStackedLayout>
#include <QTreeView>
#include <algorithm>
#include <set>

namespace nuvel {

namespace {

// A name as the file system's bytes decode.
QString ShownName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

// Wraps the text in the two directional marks that isolate it, so a bidirectional layout treats it
// as one left-to-right run.
QString LeftToRight(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }

}  // namespace

// The model is a flat table: only the invisible root has rows, and no item has children.
int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(files_.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(files_.size())) return {};
  const FileEntry& f = files_[static_cast<size_t>(index.row())];
  // The tooltip shows the same text as the cell, so a name cut off by a narrow column can still be
  // read whole.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    switch (index.column()) {
      case kColName: return ShownName(f.name);
      // Sizes, kinds and dates are left-to-right runs in a right-to-left
      // list too ("2026/12/11 18:16", not its parts swapped).
      case kColSize: return LeftToRight(QString::fromStdString(SizeText(f.size)));
      // The type text comes from the raw name bytes and is decoded the same way as the name.
      case kColType: return LeftToRight(ShownName(FileTypeText(f.name)));
      case kColModified: return LeftToRight(QString::fromStdString(ModifiedText(f.modifiedNs)));
      default: return {};
    }
  }
  if (role == Qt::TextAlignmentRole && index.column() == kColSize)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  // UserRole gives the raw bytes of the name, which carry the real name even when they do not
  // decode.
  if (role == Qt::UserRole) return QByteArray::fromStdString(f.name);
  return {};
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole && section >= 0 && section < kColumns) return captions_[section];
  if (role == Qt::TextAlignmentRole && section == kColSize)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  return {};
}

// Only horizontal captions in the display or edit role can be set. Anything else returns false and
// leaves the captions as they were.
bool FileListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
  if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0 ||
      section >= kColumns)
    return false;
  captions_[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

void FileListModel::SetFiles(std::vector<FileEntry> files) {
  // A reset rather than row inserts, because the whole folder's list is replaced. The shared
  // selection model drops its selection with the reset.
  beginResetModel();
  files_ = std::move(files);
  endResetModel();
}

void FileListModel::Sort(const SortOrder& order) {
  // Sorting in place keeps the row count, so a layout change lets the views redraw without a
  // reset. TFileListView::SetOrder selects the same names again afterwards.
  emit layoutAboutToBeChanged();
  SortFiles(files_, order);
  emit layoutChanged();
}

TFileListView::TFileListView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FileList"));
  model_ = new FileListModel(this);
  // This one selection model is handed to both views below, so a row selected in the report is
  // selected in the list too.
  selection_ = new QItemSelectionModel(model_, this);

  report_ = new QTreeView(this);
  report_->setObjectName(QStringLiteral("ReportView"));
  report_->setModel(model_);
  report_->setSelectionModel(selection_);
  report_->setRootIsDecorated(false);
  report_->setItemsExpandable(false);
  report_->setUniformRowHeights(true);
  report_->setAllColumnsShowFocus(true);
  report_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  report_->setSelectionBehavior(QAbstractItemView::SelectRows);
  report_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  report_->setDragEnabled(true);
  report_->header()->setSectionsClickable(true);
  report_->header()->setSortIndicatorShown(true);
  report_->header()->setStretchLastSection(false);
  // Starting widths of Name, Size, Type and Modified, in that order.
  const int widths[FileListModel::kColumns] = {118, 76, 55, 100};
  for (int c = 0; c < FileListModel::kColumns; ++c) report_->setColumnWidth(c, widths[c]);
  // A date with its time is as wide as the font makes it: the Modified
  // column takes the width of what it shows, so that no date is cut.
  report_->header()->setSectionResizeMode(kColModified, QHeaderView::ResizeToContents);

  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("ListView"));
  list_->setModel(model_);
  list_->setSelectionModel(selection_);
  list_->setViewMode(QListView::ListMode);
  list_->setFlow(QListView::TopToBottom);
  list_->setWrapping(true);
  list_->setResizeMode(QListView::Adjust);
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setDragEnabled(true);

  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(report_);
  stack_->addWidget(list_);

  // The sort runs before HeaderClicked is emitted, so a listener already sees the new order.
  connect(report_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    ColumnClick(column);
    emit HeaderClicked(column);
  });
  connect(selection_, &QItemSelectionModel::selectionChanged, this, [this] { emit SelectionChanged(); });
  connect(report_, &QAbstractItemView::doubleClicked, this, [this] { emit OpenRequested(); });
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { emit OpenRequested(); });
  report_->installEventFilter(this);
  list_->installEventFilter(this);
  // Focus given to this widget goes to the view shown, and SetListView moves the proxy when the
  // view changes.
  setFocusProxy(report_);
  report_->header()->setSortIndicator(order_.column, Qt::AscendingOrder);
}

bool TFileListView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter opens only with no modifiers and at least one row selected. The event is then
    // consumed; any other key goes on to the view.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier &&
        !SelectedRows().empty()) {
      emit OpenRequested();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFileListView::SetFiles(std::vector<FileEntry> files) {
  // Sorting before the reset means the views never show the folder unsorted. SelectionChanged
  // follows because the reset cleared the selection.
  SortFiles(files, order_);
  model_->SetFiles(std::move(files));
  emit SelectionChanged();
}

void TFileListView::SetOrder(const SortOrder& order) {
  order_ = order;
  report_->header()->setSortIndicator(order_.column, order_.forward ? Qt::AscendingOrder : Qt::DescendingOrder);
  // Keep the selected files selected across the new order.
  std::set<std::string> names;
  // Rows are remembered by name, since the sort moves them.
  for (int r : SelectedRows()) names.insert(Entry(r).name);
  model_->Sort(order_);
  if (names.empty()) return;
  QItemSelection selected;
  for (int r = 0; r < Count(); ++r) {
    if (names.count(Entry(r).name)) selected.select(model_->index(r, 0), model_->index(r, FileListModel::kColumns - 1));
  }
  // ClearAndSelect replaces the old selection, whose indexes pointed at rows as they stood before
  // the sort.
  selection_->select(selected, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TFileListView::ColumnClick(int column) {
  SortOrder o = order_;
  o.Click(column);
  SetOrder(o);
}

std::vector<int> TFileListView::SelectedRows() const {
  std::vector<int> rows;
  // selectedRows gives one index per fully selected row, in the order they were selected rather
  // than list order; hence the sort.
  for (const QModelIndex& i : selection_->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

int TFileListView::FocusedRow() const {
  const QModelIndex cur = selection_->currentIndex();
  // The current row counts only while it is selected. Otherwise the lowest selected row stands in,
  // and -1 means nothing is selected. Example: current row 5 unselected, rows 2 and 7 selected,
  // gives 2.
  if (cur.isValid() && selection_->isRowSelected(cur.row(), {})) return cur.row();
  const auto rows = SelectedRows();
  return rows.empty() ? -1 : rows.front();
}

void TFileListView::SelectRow(int row) {
  if (row < 0 || row >= Count()) return;
  const QModelIndex index = model_->index(row, 0);
  // The row becomes current and the only selection. Both views scroll to it, so the hidden one is
  // already in place after a switch.
  selection_->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  report_->scrollTo(index);
  list_->scrollTo(index);
}

void TFileListView::SelectAll() {
  if (Count() == 0) return;
  // Select adds to whatever is selected. The early return covers an empty list, where no last row
  // exists.
  selection_->select(QItemSelection(model_->index(0, 0), model_->index(Count() - 1, FileListModel::kColumns - 1)),
                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool TFileListView::SelectName(const std::string& name) {
  for (int r = 0; r < Count(); ++r) {
    if (Entry(r).name == name) {
      SelectRow(r);
      return true;
    }
  }
  return false;
}

bool TFileListView::IsListView() const { return stack_->currentWidget() == list_; }

void TFileListView::SetListView(bool list) {
  stack_->setCurrentWidget(list ? static_cast<QWidget*>(list_) : report_);
  setFocusProxy(list ? static_cast<QWidget*>(list_) : report_);
  emit SelectionChanged();
}

std::array<int, 4> TFileListView::ColumnWidths() const {
  return {report_->columnWidth(0), report_->columnWidth(1), report_->columnWidth(2), report_->columnWidth(3)};
}

void TFileListView::SetColumnWidths(const std::array<int, 4>& widths) {
  // The Modified column resizes to its contents, so a width given for it may not stay.
  for (int c = 0; c < 4; ++c) report_->setColumnWidth(c, widths[static_cast<size_t>(c)]);
}

}  // namespace nuvel
