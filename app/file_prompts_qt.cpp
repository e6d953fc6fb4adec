#include "app/file_prompts_qt.h"

#include <QFile>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTreeView>
#include <algorithm>

#include "app/dialog_filter.h"
#include "app/file_name_parts.h"
#include "core/qstring_bytes_qt.h"
#include "core/shared_state.h"
#include "tools/file_str_dlg_qt.h"

namespace nuvel {

namespace {

// The size, type and date columns of a right-to-left file list in the
// interface's locale (Qt writes sizes and dates in the system's), each cell
// one left-to-right run, so that "5.81 MiB" and "11.12.2026 18:16" do not come
// out back to front. The name column is left as it is: the dialog takes the
// chosen name from it.
class LeftToRightDetails : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    QVariant value = QIdentityProxyModel::data(index, role);
    if (role != Qt::DisplayRole || index.column() == 0 || value.typeId() != QMetaType::QString) return value;
    QString shown = value.toString();
    if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()); files && !shown.isEmpty()) {
      const QFileInfo info = files->fileInfo(mapToSource(index));
      if (index.column() == 1 && info.isFile()) shown = QLocale().formattedDataSize(info.size());
      if (index.column() == 3) shown = QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    }
    return QString(QChar(0x2066)) + shown + QChar(0x2069);
  }
};

// Paints a combo box's shown text as one left-to-right run. Qt lays the
// text of a combo box out in the application's direction whatever the box's
// own, so a folder in a right-to-left interface would read "work/docs/".
class LeftToRightComboText : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QComboBox*>(watched);
    if (!box || event->type() != QEvent::Paint) return false;
    QStylePainter painter(box);
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.frame = true;
    option.subControls = QStyle::SC_All;
    option.currentIcon = box->itemIcon(box->currentIndex());
    option.iconSize = box->iconSize();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const int room = field.width() - option.iconSize.width() - 4;
    option.currentText =
        QChar(0x2066) + option.fontMetrics.elidedText(box->currentText(), Qt::ElideMiddle, room) + QChar(0x2069);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    return true;
  }
};

// The file dialog of the file prompts. A name with a wildcard ("*.rle", the
// name a new rule file is offered) chooses which files the list shows, as
// in the dialogs of old; it is never taken as the file to open or write.
class FilePromptDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text().trimmed() : QString();
    if (!IsNamePattern(ToFileName(typed))) {
      QFileDialog::accept();
      return;
    }
    // "folder/*.rle" goes to the folder first.
    const int slash = typed.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) setDirectory(QDir(directory()).absoluteFilePath(typed.left(slash + 1)));
    const QString patterns = typed.mid(slash + 1);
    if (auto* files = findChild<QFileSystemModel*>()) {
      files->setNameFilterDisables(false);
      files->setNameFilters(patterns.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts));
    }
    edit->setText(patterns);
    edit->selectAll();
  }
};

}  // namespace

void PrepareFileDialog(QFileDialog& dialog, bool hebrew) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (hebrew) {
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setProxyModel(new LeftToRightDetails(&dialog));
    // The folder and the name are left-to-right runs, "/" first.
    for (const char* name : {"lookInCombo", "fileNameEdit"})
      if (auto* w = dialog.findChild<QWidget*>(QString::fromLatin1(name))) w->setLayoutDirection(Qt::LeftToRight);
    if (auto* folder = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo")))
      folder->installEventFilter(new LeftToRightComboText(folder));
  }
  if (const QScreen* screen = dialog.screen()) {
    const QRect room = screen->availableGeometry();
    dialog.resize(std::min(900, room.width() * 9 / 10), std::min(560, room.height() * 9 / 10));
  }
  if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
}

namespace {

// A file dialog in the interface's language and direction.
QStringList RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const std::string& title,
                          const std::string& filter, const std::string& start) {
  const FilterLanguage language = EngPrompts ? FilterLanguage::English : FilterLanguage::Hebrew;
  FilePromptDialog dialog(parent, QString::fromStdString(FileDialogTitle(title, language)), FromFileName(start),
                          QString::fromStdString(QtFilterString(filter, language)));
  PrepareFileDialog(dialog, !EngPrompts);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

}  // namespace

std::vector<std::string> QtFilePrompts::OpenFileNames(const std::string& title, const std::string& filter,
                                                      const std::string& folder) {
  std::vector<std::string> out;
  for (const QString& n : RunFileDialog(parent_, QFileDialog::AcceptOpen, title, filter, folder))
    out.push_back(ToFileName(n));
  return out;
}

std::optional<std::string> QtFilePrompts::SaveFileName(const std::string& title, const std::string& filter,
                                                       const std::string& suggested) {
  const QStringList names = RunFileDialog(parent_, QFileDialog::AcceptSave, title, filter, suggested);
  if (names.isEmpty() || names.front().isEmpty()) return std::nullopt;
  return ToFileName(names.front());
}

std::optional<std::string> QtFilePrompts::FolderName(const std::string& title, const std::string& start) {
  FilePromptDialog dialog(parent_,
                          QString::fromStdString(FileDialogTitle(title, EngPrompts ? FilterLanguage::English
                                                                                   : FilterLanguage::Hebrew)),
                          FromFileName(start));
  PrepareFileDialog(dialog, !EngPrompts);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ToFileName(dialog.selectedFiles().front());
}

TFileStrAnswer QtFilePrompts::AskFileStr(const TFileStrRequest& request) { return RunFileStrDlg(parent_, request); }

}  // namespace nuvel
