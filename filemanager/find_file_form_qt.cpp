/*
 * Builds the Find a File window and runs its search in slices. FindNow creates a FileSearch and
 * starts a zero-interval timer. Each timeout, SearchStep asks the search for kEntriesPerStep
 * entries and adds each path found as a row that keeps the full path under kPathRole. When the
 * search runs out or Stop is pressed, Ended stops the timer, drops the search, swaps the buttons
 * back, updates the count and emits SearchEnded. The count label chooses its wording from search_
 * and stopped_.
 */
#include "filemanager/find_file_form_qt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/message_texts.h"
#include "core/qstring_bytes_qt.h"
#include "core/shared_state.h"
#include "filemanager/file_search.h"
#include "ui/message_format.h"

namespace nuvel {

namespace {

// The window's texts: the English one under its id, the Hebrew one in the
// string library under the id + 50.
enum class FindText : uint32_t {
  Caption = 43500,
  Named = 43501,
  LookIn = 43502,
  Browse = 43503,
  Subfolders = 43504,
  FindNow = 43505,
  Stop = 43506,
  NameColumn = 43507,
  FolderColumn = 43508,
  Found = 43509,      // %s the count
  Searching = 43510,  // %s the count
  Stopped = 43511,    // %s the count
};

// The built-in texts, used when the string library has none for an id.
const char* English(FindText id) {
  switch (id) {
    case FindText::Caption: return "Find a File";
    case FindText::Named: return "&Named:";
    case FindText::LookIn: return "&Look in:";
    case FindText::Browse: return "&Browse...";
    case FindText::Subfolders: return "Include &subfolders";
    case FindText::FindNow: return "&Find Now";
    case FindText::Stop: return "&Stop";
    case FindText::NameColumn: return "Name";
    case FindText::FolderColumn: return "In Folder";
    case FindText::Found: return "%s files found";
    case FindText::Searching: return "Searching... %s files found so far";
    case FindText::Stopped: return "Stopped: %s files found";
  }
  // Reached only for a value outside the enum.
  return "";
}

// The library text for the id and its pair at id + 50 is used when non-empty; otherwise the
// English text is read as Latin-1.
QString Text(FindText id) {
  const auto eng = static_cast<uint32_t>(id);
  const std::string text = GetMessageText(eng, eng + 50);
  return text.empty() ? QString::fromLatin1(English(id)) : FromSystemText(text);
}

// Same choice of format as Text; the count is then filled in as decimal text, so Found with 12
// reads "12 files found".
QString CountText(FindText id, std::size_t count) {
  const auto eng = static_cast<uint32_t>(id);
  std::string format = GetMessageText(eng, eng + 50);
  if (format.empty()) format = English(id);
  return FromSystemText(FormatMessage(format, {std::to_string(count)}));
}

// Column 0 of each result row stores its full path as raw bytes under this role.
constexpr int kPathRole = Qt::UserRole;

}  // namespace

// Qt::Window makes the form a window of its own even when it has a parent.
TFindFileForm::TFindFileForm(Hooks hooks, QWidget* parent) : QWidget(parent, Qt::Window), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("FindFileForm"));
  setWindowTitle(Text(FindText::Caption));
  // With Hebrew prompts the window lays out right to left; the two edits below are turned back to
  // left to right.
  if (!EngPrompts) setLayoutDirection(Qt::RightToLeft);

  auto* grid = new QGridLayout;
  auto* namedLabel = new QLabel(Text(FindText::Named));
  NamedEdit = new QLineEdit;
  NamedEdit->setObjectName(QStringLiteral("NamedEdit"));
  NamedEdit->setLayoutDirection(Qt::LeftToRight);  // "*.txt" reads left to right
  namedLabel->setBuddy(NamedEdit);
  auto* lookInLabel = new QLabel(Text(FindText::LookIn));
  LookInEdit = new QLineEdit;
  LookInEdit->setObjectName(QStringLiteral("LookInEdit"));
  LookInEdit->setLayoutDirection(Qt::LeftToRight);
  lookInLabel->setBuddy(LookInEdit);
  BrowseBtn = new QPushButton(Text(FindText::Browse));
  BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
  SubfoldersCheck = new QCheckBox(Text(FindText::Subfolders));
  SubfoldersCheck->setObjectName(QStringLiteral("SubfoldersCheck"));
  // Subfolders are searched unless the box is cleared.
  SubfoldersCheck->setChecked(true);
  grid->addWidget(namedLabel, 0, 0);
  grid->addWidget(NamedEdit, 0, 1);
  grid->addWidget(lookInLabel, 1, 0);
  grid->addWidget(LookInEdit, 1, 1);
  grid->addWidget(BrowseBtn, 1, 2);
  grid->addWidget(SubfoldersCheck, 2, 1);

  FindNowBtn = new QPushButton(Text(FindText::FindNow));
  FindNowBtn->setObjectName(QStringLiteral("FindNowBtn"));
  // As the default button, Find Now also answers Enter pressed elsewhere in the window; the two
  // edits are wired to FindNow as well.
  FindNowBtn->setDefault(true);
  StopBtn = new QPushButton(Text(FindText::Stop));
  StopBtn->setObjectName(QStringLiteral("StopBtn"));
  // Stop is enabled only while a search runs.
  StopBtn->setEnabled(false);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(FindNowBtn);
  buttons->addWidget(StopBtn);
  buttons->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(grid, 1);
  top->addLayout(buttons);

  ResultList = new QTreeWidget;
  ResultList->setObjectName(QStringLiteral("ResultList"));
  ResultList->setColumnCount(2);
  ResultList->setHeaderLabels({Text(FindText::NameColumn), Text(FindText::FolderColumn)});
  ResultList->setRootIsDecorated(false);
  ResultList->setUniformRowHeights(true);
  ResultList->header()->setStretchLastSection(true);
  ResultList->setColumnWidth(0, 200);
  CountLabel = new QLabel;
  CountLabel->setObjectName(QStringLiteral("CountLabel"));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(ResultList, 1);
  layout->addWidget(CountLabel);
  resize(560, 380);

  timer_ = new QTimer(this);
  // A zero interval fires on each pass of the event loop, so events are handled between steps.
  timer_->setInterval(0);
  connect(timer_, &QTimer::timeout, this, [this] { SearchStep(); });
  connect(FindNowBtn, &QPushButton::clicked, this, [this] { FindNow(); });
  connect(NamedEdit, &QLineEdit::returnPressed, this, [this] { FindNow(); });
  connect(LookInEdit, &QLineEdit::returnPressed, this, [this] { FindNow(); });
  connect(StopBtn, &QPushButton::clicked, this, [this] { Stop(); });
  connect(BrowseBtn, &QPushButton::clicked, this, [this] {
    // With no folder hook, Browse does nothing.
    if (!hooks_.chooseFolder) return;
    if (auto folder = hooks_.chooseFolder(Folder())) SetFolder(*folder);
  });
  // Enter or a double click, as the platform activates an item.
  connect(ResultList, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item, int) { OpenResult(ResultList->indexOfTopLevelItem(item)); });
}

TFindFileForm::~TFindFileForm() = default;

void TFindFileForm::SetFolder(const std::string& folder) { LookInEdit->setText(FromFileName(folder)); }

std::string TFindFileForm::Folder() const { return ToFileName(LookInEdit->text().trimmed()); }

// Any search still running is destroyed first and the list emptied. The new search is built from
// the trimmed folder, the name pattern and the subfolder box. SearchEnded is not emitted for a
// search replaced this way.
void TFindFileForm::FindNow() {
  search_.reset();
  ResultList->clear();
  stopped_ = false;
  search_ = std::make_unique<FileSearch>(Folder(), ToFileName(NamedEdit->text()), SubfoldersCheck->isChecked());
  FindNowBtn->setEnabled(false);
  StopBtn->setEnabled(true);
  // With search_ set, the label shows the Searching text with a count of 0.
  ShowCount();
  timer_->start();
}

// Does nothing when no search runs; stopped_ makes the count read as stopped rather than found.
void TFindFileForm::Stop() {
  if (!search_) return;
  stopped_ = true;
  Ended();
}

// Each found path is split at its last slash into name and folder. For example, "/a/b.txt" gives
// "b.txt" in "/a", and "/b.txt" gives "b.txt" in "/".
void TFindFileForm::SearchStep() {
  if (!search_) return;
  std::vector<std::string> found;
  const bool more = search_->Step(kEntriesPerStep, found);
  for (const std::string& path : found) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    auto* item = new QTreeWidgetItem({FromFileName(path.substr(slash + 1)), FromFileName(folder)});
    // Kept as bytes so Results and OpenResult give back the path exactly as the file system holds
    // it.
    item->setData(0, kPathRole, QByteArray::fromStdString(path));
    ResultList->addTopLevelItem(item);
  }
  // While the search has more, only the count is refreshed; otherwise the search ends here.
  if (more) {
    ShowCount();
  } else {
    Ended();
  }
}

// search_ is reset before ShowCount, so the label shows Found or Stopped and not Searching.
void TFindFileForm::Ended() {
  timer_->stop();
  search_.reset();
  FindNowBtn->setEnabled(true);
  StopBtn->setEnabled(false);
  ShowCount();
  emit SearchEnded();
}

void TFindFileForm::ShowCount() {
  const auto count = static_cast<std::size_t>(ResultList->topLevelItemCount());
  // A running search shows Searching; a stopped one Stopped; a finished one Found.
  CountLabel->setText(CountText(search_ ? FindText::Searching : stopped_ ? FindText::Stopped : FindText::Found, count));
}

std::vector<std::string> TFindFileForm::Results() const {
  std::vector<std::string> out;
  for (int i = 0; i < ResultList->topLevelItemCount(); ++i)
    out.push_back(ResultList->topLevelItem(i)->data(0, kPathRole).toByteArray().toStdString());
  return out;
}

void TFindFileForm::OpenResult(int row) {
  // Rows out of range, or a missing open hook, are ignored.
  if (row < 0 || row >= ResultList->topLevelItemCount() || !hooks_.open) return;
  hooks_.open(ResultList->topLevelItem(row)->data(0, kPathRole).toByteArray().toStdString());
}

void TFindFileForm::closeEvent(QCloseEvent* e) {
  // Closing ends a running search so its timer stops with the window.
  Stop();
  QWidget::closeEvent(e);
}

}  // namespace nuvel
