/*
 * Builds two Qt dialogs for the file manager. TChangeForm asks for a target name for an operation
 * such as a copy or rename: it shows the folder and the source name read-only, starts the editable
 * target at the source name, and lets the user pick one through the Browse hook when set, else
 * through a save-file dialog. To() hands the trimmed target back as file-system bytes.
 * TFileAttrForm shows a file's name, folder and date with attribute check boxes, and Attributes()
 * merges the boxes back into the value it was given.
 */
#include "filemanager/change_form_qt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/message_texts.h"
#include "core/qstring_bytes_qt.h"
#include "core/shared_state.h"
#include "filemanager/file_entry.h"

namespace nuvel {

namespace {

// File-system bytes become text through QFile::decodeName; To() and BrowseBtn1Click take the
// reverse step with encodeName.
QString Decoded(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

// A path or a name inside text that may run right to left: one
// left-to-right run, "/" first.
QString Isolated(const QString& path) { return QChar(0x2066) + path + QChar(0x2069); }

// The dialog's title: the operation's name, in Hebrew from the string
// library in the Hebrew interface.
QString TitleOf(const QString& operation) {
  if (EngPrompts) return operation;
  static const struct {
    const char* operation;
    uint16_t id;
  } kTitles[] = {{"Move", 41848}, {"Copy", 41849}, {"Rename", 41850}, {"Compress", 41851}, {"DeCompress", 41852}};
  for (const auto& t : kTitles)
    if (operation == QLatin1String(t.operation)) return FromSystemText(GetMessageText(t.id, t.id));
  // An operation missing from the table, such as "Delete", keeps its name as the title in either
  // interface.
  return operation;
}

}  // namespace

TChangeForm::TChangeForm(const QString& operation, const std::string& folder, const std::string& from,
                         QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ChangeForm"));
  setWindowTitle(TitleOf(operation));
  // Drops the context-help button from the title bar.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QGridLayout(this);
  // The folder goes inside isolate marks so a right-to-left interface keeps its "/" separators and
  // names in path order.
  CurrentDir = new QLabel(Isolated(Decoded(folder)), this);
  CurrentDir->setObjectName(QStringLiteral("CurrentDir"));
  layout->addWidget(CurrentDir, 0, 0, 1, 3);
  auto* fromLabel = new QLabel(QStringLiteral("&From:"), this);
  fromLabel->setObjectName(QStringLiteral("Label2"));
  FromFileName = new QLineEdit(Decoded(from), this);
  FromFileName->setObjectName(QStringLiteral("FromFileName"));
  // The source name is shown only: it cannot be edited and is skipped by keyboard focus.
  FromFileName->setReadOnly(true);
  FromFileName->setFocusPolicy(Qt::NoFocus);
  FromFileName->setLayoutDirection(Qt::LeftToRight);
  fromLabel->setBuddy(FromFileName);
  layout->addWidget(fromLabel, 1, 0);
  layout->addWidget(FromFileName, 1, 1, 1, 2);
  auto* toLabel = new QLabel(QStringLiteral("&To:"), this);
  toLabel->setObjectName(QStringLiteral("Label3"));
  // The target starts as the source name; with the focus and select-all below, typing replaces it
  // whole.
  ToFileName = new QLineEdit(Decoded(from), this);
  ToFileName->setObjectName(QStringLiteral("ToFileName"));
  ToFileName->setLayoutDirection(Qt::LeftToRight);
  toLabel->setBuddy(ToFileName);
  layout->addWidget(toLabel, 2, 0);
  layout->addWidget(ToFileName, 2, 1);
  auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
  browse->setObjectName(QStringLiteral("BrowseBtn1"));
  // Browse never becomes the default button, so Enter in the target field accepts the dialog
  // rather than opening the chooser.
  browse->setAutoDefault(false);
  layout->addWidget(browse, 2, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtn1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BitBtn2"));
  layout->addWidget(buttons, 3, 0, 1, 3);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(browse, &QPushButton::clicked, this, [this] { BrowseBtn1Click(); });
  ToFileName->setFocus();
  ToFileName->selectAll();
  setMinimumWidth(420);
}

// Surrounding blanks are cut, so " a.txt " gives "a.txt".
std::string TChangeForm::To() const { return QFile::encodeName(ToFileName->text().trimmed()).toStdString(); }

void TChangeForm::BrowseBtn1Click() {
  // In English the title follows the window title, e.g. "Choose File for Copy".
  const std::string title = EngPrompts ? "Choose File for " + windowTitle().toStdString()
                                       : FromSystemText(GetMessageText(41853, 41853)).toStdString();
  std::optional<std::string> chosen;
  if (Browse) {
    // The hook gets the current target as bytes; answering nothing leaves the field unchanged.
    chosen = Browse(title, To());
  } else {
    const QString name = QFileDialog::getSaveFileName(this, QString::fromStdString(title), ToFileName->text(), {},
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (!name.isEmpty()) chosen = QFile::encodeName(name).toStdString();
  }
  if (chosen) ToFileName->setText(Decoded(*chosen));
}

TFileAttrForm::TFileAttrForm(const std::string& name, const std::string& folder, const std::string& modified,
                             uint32_t attributes, QWidget* parent)
    : QDialog(parent), original_(attributes) {
  setObjectName(QStringLiteral("FileAttrForm"));
  setWindowTitle(QStringLiteral("File Attributes"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QVBoxLayout(this);
  const struct {
    const char* object;
    QString text;
  } labels[] = {{"FileName", Isolated(Decoded(name))},
                {"FilePath", Isolated(Decoded(folder))},
                {"ChangeDate", QString::fromStdString(modified)}};
  for (const auto& l : labels) {
    auto* label = new QLabel(l.text, this);
    label->setObjectName(QString::fromLatin1(l.object));
    layout->addWidget(label);
  }
  auto* group = new QGroupBox(QStringLiteral("Attributes"), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  auto* boxes = new QGridLayout(group);
  const auto box = [&](const char* object, const char* text, uint32_t bit, bool enabled, int row, int col) {
    auto* b = new QCheckBox(QString::fromLatin1(text), group);
    b->setObjectName(QString::fromLatin1(object));
    // A disabled box shows unchecked even when its bit is set.
    b->setChecked(enabled && (attributes & bit) != 0);
    b->setEnabled(enabled);
    boxes->addWidget(b, row, col);
    return b;
  };
  ReadOnly = box("ReadOnly", "&ReadOnly", faReadOnly, true, 0, 0);
  Hidden = box("Hidden", "&Hidden", faHidden, true, 0, 1);
  // This system has no system or archive attribute: shown, always off.
  System = box("System", "&System", faSystem, false, 1, 0);
  Archive = box("Archive", "&Archive", faArchive, false, 1, 1);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtn1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BitBtn2"));
  // The OK button takes the first focus, so Enter accepts at once.
  buttons->button(QDialogButtonBox::Ok)->setFocus();
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

uint32_t TFileAttrForm::Attributes() const {
  // Every bit outside the four attributes is kept from the original. System and Archive always
  // come back cleared, since their boxes are never checked. For example, an original of ReadOnly
  // plus System plus some other bit, with both boxes left as shown, gives ReadOnly plus that other
  // bit.
  uint32_t a = original_ & ~(faReadOnly | faHidden | faSystem | faArchive);
  if (ReadOnly->isChecked()) a |= faReadOnly;
  if (Hidden->isChecked()) a |= faHidden;
  return a;
}

}  // namespace nuvel
