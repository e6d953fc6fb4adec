/*
 * Runs the text search window: a catalogue tree on the left, a scroll area of text panels on the
 * right, and a toolbar with the search input and the word-position toggles. GoBtnClick closes
 * earlier results and walks the collection under the selected node through WalkCollection, which
 * calls OpenAndSearch for each file. A file with a hit gets a read-only editor inside a new
 * TTextPanel, placed at the top. states_ runs parallel to tree_.nodes and holds each node's icon
 * state (-1 none, 1 opened by double-click, 2 open with a hit); panels_ holds the open panels in
 * opening order, and cur_ holds the current one. The constructor reads the history and the panel
 * height from the settings store, and closeEvent writes them back.
 */
#include "textsearch/text_search_window_qt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <charconv>
#include <memory>

#include "core/form_state_qt.h"
#include "core/ini_location.h"
#include "core/message_texts.h"
#include "core/positional_shortcuts_qt.h"
#include "core/qstring_bytes_qt.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "editor/heb_edit_win_qt.h"
#include "editor/heb_text_editor_widget_qt.h"
#include "platform/ascii_case.h"
#include "textsearch/collection_walk.h"
#include "textsearch/meter_qt.h"
#include "textsearch/nvc_label_qt.h"
#include "textsearch/progress_window_qt.h"
#include "textsearch/spinner_qt.h"
#include "textsearch/text_about_box_qt.h"
#include "textsearch/text_hit.h"
#include "ui/interface_texts_qt.h"
#include "ui/message_format.h"

namespace nuvel {

namespace {

// Label colour of the current panel; every other panel's label goes back to clBtnFace.
constexpr TColor clActiveCaption = SystemColor(2);
// Each tree item stores its index into tree_.nodes under this role; ItemOf and the click handlers
// read it back.
constexpr int kNodeRole = Qt::UserRole;
// On close, entries past the fiftieth are dropped from the back, where the oldest sit because new
// entries go in at the front.
constexpr size_t kHistoryLimit = 50;

// The pictures of the state images: a dot for a text opened by a
// double-click, a filled square for a text open with a hit.
QIcon StateIcon(int state) {
  // 12x12 transparent pixmap: state 1 draws the blue dot, state 2 the green square, and any other
  // state leaves it blank.
  QPixmap pm(12, 12);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (state == 1) {
    p.setBrush(QColor(0, 0, 160));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(3, 3, 6, 6));
  } else if (state == 2) {
    p.setBrush(QColor(0, 140, 0));
    p.setPen(QColor(0, 80, 0));
    p.drawRect(QRect(1, 1, 9, 9));
  }
  return QIcon(pm);
}

// While a search runs: the hourglass, the text area hidden and the
// progress window shown; all three undone on every way out.
class SearchRun {
 public:
  // The progress window is created last so that the destructor can take it down first, before the
  // text area and the cursor come back.
  SearchRun(QWidget* owner, QWidget* filePanel) : filePanel_(filePanel) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    filePanel_->hide();
    progress_ = std::make_unique<TNuvPrgress>(owner);
    progress_->ShowCentred();
  }
  // Also runs when the scope is left by an exception, so the cursor override is always popped once
  // for the one push.
  ~SearchRun() {
    progress_.reset();
    filePanel_->show();
    QApplication::restoreOverrideCursor();
  }
  // The reference is valid only while this object lives.
  TNuvPrgress& Progress() { return *progress_; }

 private:
  QWidget* filePanel_;
  std::unique_ptr<TNuvPrgress> progress_;
};

// The window's menu shortcuts found by the key's place too, for a desktop
// layout without Latin letters (the Hebrew layout alone), where Qt matches
// none of them: a key is looked at once, at the widget that has the focus
// (or the window itself), before that widget takes it.
class KeyPlaceShortcuts : public QObject {
 public:
  // Installed on the application, so it sees key presses for every widget. It is a child of the
  // window, so Qt deletes it with the window, and a deleted filter is removed from the
  // application.
  explicit KeyPlaceShortcuts(QWidget& window) : QObject(&window), window_(window) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Anything other than a key press addressed to a widget passes through untouched.
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != &window_) return false;
    QWidget* focus = QApplication::focusWidget();
    // A key that the focus widget leaves unused goes on to its parents and through this filter
    // again; only the copy at the focus widget (or at the window, when the focus lies elsewhere)
    // is tried, so a shortcut fires once.
    if (widget != (focus && focus->window() == &window_ ? focus : &window_)) return false;
    return TriggerShortcutByKeyPlace(window_, focus, *static_cast<QKeyEvent*>(e));
  }

 private:
  QWidget& window_;
};

}  // namespace

// The 35-pixel label sits on top; OpenAndSearch adds the editor below it. node_ records the tree
// node the text came from, for closing and double-click lookup.
TTextPanel::TTextPanel(QWidget* parent, int node) : QWidget(parent), node_(node) {
  setObjectName(QStringLiteral("TextPanel"));
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(1, 1, 1, 1);
  box->setSpacing(0);
  Label = new TNvcLabel(this);
  Label->setFixedHeight(35);
  Label->SetTransparent(false);
  Label->SetColor(clBtnFace);
  box->addWidget(Label);
}

TTextSearch::TTextSearch(const std::string& programFolder, Hooks hooks, QWidget* parent)
    : QMainWindow(parent),
      hooks_(std::move(hooks)),
      files_([&programFolder] {
        // The program folder's texts, then those the user keeps in the user's data folder.
        std::vector<std::filesystem::path> roots;
        for (const std::string& folder : TextCollectionFolders(programFolder)) roots.emplace_back(folder);
        return roots;
      }()) {
  setObjectName(QStringLiteral("TextSearch"));
  setWindowTitle(QStringLiteral("TextSearch"));
  resize(872, 481);
  BuildMenus();
  BuildToolbar();
  // Parented to this window, so it needs no other owner.
  new KeyPlaceShortcuts(*this);

  auto* split = new QSplitter(this);
  tree1_ = new QTreeWidget(split);
  tree1_->setObjectName(QStringLiteral("TreeView1"));
  tree1_->setHeaderHidden(true);
  tree1_->setIndentation(19);
  QFont bold = tree1_->font();
  bold.setBold(true);
  tree1_->setFont(bold);
  filePanel_ = new QScrollArea(split);
  filePanel_->setObjectName(QStringLiteral("FilePanel"));
  filePanel_->setToolTip(QStringLiteral("Close Current Text Window"));
  filePanel_->setWidgetResizable(true);
  panelBox_ = new QWidget(filePanel_);
  panelLayout_ = new QVBoxLayout(panelBox_);
  panelLayout_->setContentsMargins(0, 0, 0, 0);
  panelLayout_->setSpacing(0);
  panelLayout_->addStretch(1);
  filePanel_->setWidget(panelBox_);
  split->addWidget(tree1_);
  split->addWidget(filePanel_);
  // The tree starts 169 pixels wide out of 872; the stretch factor gives any extra width to the
  // text side.
  split->setSizes({169, 872 - 169});
  split->setStretchFactor(1, 1);
  setCentralWidget(split);

  BuildTree(EngPrompts);
  connect(tree1_, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) {
    // Pressing a node only shows its caption in the toolbar; the search itself uses the tree's
    // current item.
    if (item) scopeLabel_->setText(item->text(0));
  });
  connect(tree1_, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1DblClick(); });

  // History entries in their stored order, the newest first.
  LoadRegStrings("TextSrchList", history_);
  const std::string wid = ReadRegString("TextSrchPnl", "PnlWid");
  int v = 150;
  if (wid != "NotFound") {
    // The whole string must parse as an int; "200x" stops early at p, so the height falls back to
    // 150, as it does for a missing key.
    const auto [p, ec] = std::from_chars(wid.data(), wid.data() + wid.size(), v);
    if (ec != std::errc() || p != wid.data() + wid.size()) v = 150;
  }
  pnlWid_ = v;

  // The placement is restored when the window is first shown and saved
  // when it closes (the state component watches both).
  if (hooks_.store != nullptr) {
    // Created only when a store is given; the destructor checks formState_ for null.
    formState_ = new TNvcFormState(this);
    formState_->SetStorage(hooks_.store);
    formState_->SetSection("TextSearch");
  }
}

TTextSearch::~TTextSearch() {
  // File | Exit destroys the window without closing it: where it stands now
  // is kept.
  if (formState_ == nullptr) return;
  if (isVisible())
    formState_->FormCloseQuery();
  else
    formState_->FormDestroying();
}

// Each action takes an object name so that Item() can find it later; an empty key sequence leaves
// the action without a shortcut.
void TTextSearch::BuildMenus() {
  auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                    std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [run] { run(); });
    return a;
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->menuAction()->setObjectName(QStringLiteral("File1"));
  add(file, "Close1", QStringLiteral("Close"), QKeySequence(QStringLiteral("Ctrl+F4")), [this] { Close1Click(); });
  add(file, "CloseAll1", QStringLiteral("Close &All"), {}, [this] { CloseAll1Click(); });
  add(file, "ReturntoEditing1", QStringLiteral("Return to Editing"), QKeySequence(QStringLiteral("Ctrl+Alt+T")), [this] {
    if (hooks_.returnToEditing) hooks_.returnToEditing();
  });
  // deleteLater destroys the window without a close event, so closeEvent's history and height
  // saving does not run on this path.
  add(file, "Exit1", QStringLiteral("E&xit"), {}, [this] { deleteLater(); });

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->menuAction()->setObjectName(QStringLiteral("Edit1"));
  auto copy = [this] {
    if (THebTextEditorWidget* e = CurEditor()) e->HebEditor().CopyToClipboard();
  };
  add(edit, "Copy1", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")), copy);
  add(edit, "Copy2", QStringLiteral("Copy2"), QKeySequence(QStringLiteral("Ctrl+Ins")), copy)->setVisible(false);
  addAction(Item("Copy2"));  // its shortcut works while hidden
  add(edit, "SelectAll1", QStringLiteral("&Select All"), QKeySequence(QStringLiteral("Ctrl+A")), [this] {
    if (THebTextEditorWidget* e = CurEditor()) e->HebEditor().SelectAll(true);
  });
  add(edit, "WordWrap1", QStringLiteral("&Word Wrap"), {}, [this] { WordWrap1Click(); })->setCheckable(true);
  QAction* choseir = add(edit, "CheckChoseir1", QStringLiteral("Chec&k Choseir Also"), {}, [this] { CheckChoseir1Click(); });
  choseir->setCheckable(true);
  choseir->setStatusTip(QStringLiteral("Search also for spellings of words without internal \"vav\" and \"yud\""));
  add(edit, "FindAgain1", QStringLiteral("Find &Again"), QKeySequence(QStringLiteral("Ctrl+L")), [this] { FindAgain1Click(); });
  add(edit, "ClearSearchText1", QStringLiteral("C&lear Search Text"), QKeySequence(QStringLiteral("Alt+C")), [this] { ClearTClick(); });
  // 0 and 1 index the root node's children; see SearchTanach1Click.
  add(edit, "SearchTanach1", QStringLiteral("Search Only &Tanach"), QKeySequence(QStringLiteral("Ctrl+T")), [this] { SearchTanach1Click(0); });
  add(edit, "SearchOnlyBavli1", QStringLiteral("Search Only &Bavli"), QKeySequence(QStringLiteral("Ctrl+B")), [this] { SearchTanach1Click(1); });

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->menuAction()->setObjectName(QStringLiteral("Help1"));
  add(help, "Help2", QStringLiteral("Help"), {}, [this] {
    if (hooks_.help) hooks_.help();
  });
  add(help, "About1", QStringLiteral("About"), {}, [this] { About1Click(); });
}

void TTextSearch::BuildToolbar() {
  QToolBar* bar = addToolBar(QStringLiteral("ToolBar1"));
  bar->setObjectName(QStringLiteral("ToolBar1"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* staticText = new QLabel(QStringLiteral("Search In: "), bar);
  staticText->setObjectName(QStringLiteral("StaticText1"));
  bar->addWidget(staticText);
  scopeLabel_ = new TNvcLabel(bar);
  scopeLabel_->setObjectName(QStringLiteral("NvcLabel1"));
  scopeLabel_->setFixedWidth(113);
  scopeLabel_->setWordWrap(false);
  QFont f(QStringLiteral("Times New Roman"));
  f.setPointSize(22);
  scopeLabel_->setFont(f);
  scopeLabel_->Effects().SetAppearance(TNvcAppearance::apCustom);
  scopeLabel_->Effects().Settings().SetShadowDepth(0);
  scopeLabel_->Effects().Settings().SetHighlightDepth(0);
  scopeLabel_->setText(QStringLiteral("All Texts"));
  bar->addWidget(scopeLabel_);
  bar->addSeparator();
  spinner_ = new TNvcSpinner(bar);
  spinner_->setObjectName(QStringLiteral("NvcSpinner1"));
  spinner_->setFixedSize(16, 21);
  spinner_->setToolTip(QStringLiteral("Make text windows bigger/smaller"));
  spinner_->Press().DelayTime = 500;
  spinner_->Press().SetAcceleration(5);
  // Only the spin state is used; the other arguments are ignored.
  spinner_->OnClick = [this](TNvcSpinner&, TNvcSpinState state, double, bool) { NvcSpinner1Click(state); };
  // Stays disabled until OpenAndSearch opens a panel.
  spinner_->setEnabled(false);
  bar->addWidget(spinner_);

  auto button = [this, bar](const char* name, const QString& caption, const QString& hint, std::function<void()> run) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [run] { run(); });
    bar->addWidget(b);
    return b;
  };
  button("CopyBtn", QStringLiteral("Copy"), QStringLiteral("Copy selected text to clipboard"), [this] {
    if (THebTextEditorWidget* e = CurEditor()) e->HebEditor().CopyToClipboard();
  });
  button("FNextBtn", QStringLiteral("Next"), QStringLiteral("Find Next Instance"), [this] { FindAgain1Click(); });
  bar->addSeparator();
  button("ClearT", QStringLiteral("&C"), QStringLiteral("Clear the search text"), [this] { ClearTClick(); });
  button("HistBtn", QStringLiteral("History"), QStringLiteral("Search History"), [this] { HistBtn1Click(); });

  auto* findPanel = new QWidget(bar);
  findPanel->setObjectName(QStringLiteral("FindPanel"));
  // Narrow enough for the whole toolbar to fit the window's first width.
  constexpr int kFindWidth = 250;
  findPanel->setFixedSize(kFindWidth, 23);
  searchEdit_ = new THebEditWin(findPanel);
  searchEdit_->setObjectName(QStringLiteral("SearchEdit"));
  searchEdit_->setGeometry(4, 0, kFindWidth - 8, 23);
  QFont ef = searchEdit_->font();
  ef.setPointSize(12);
  searchEdit_->setFont(ef);
  THebEditLine& line = searchEdit_->Line();
  // The search text is capped at 50 characters.
  line.MaxLength = 50;
  line.HebrewKeys = true;
  line.EnglishMode = false;
  line.OnHistoryKey = [this] { HistBtn1Click(); };
  // Lets eventFilter catch Return and Enter and start the search.
  searchEdit_->installEventFilter(this);
  bar->addWidget(findPanel);
  button("GoBtn", QStringLiteral("&Go!"), QStringLiteral("Do the search"), [this] { GoBtnClick(); });
  bar->addSeparator();
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
  } toggles[] = {{"WrdEnd", "^X", "End of a word"}, {"WrdWhole", "^X^", "Whole words"}, {"WrdBeg", "X^", "Beginning of a word"}};
  for (const auto& t : toggles) {
    // The empty run would throw std::bad_function_call if called, so that connection is removed
    // and replaced by one that passes the button's name and its checked state.
    QToolButton* b = button(t.name, QString::fromLatin1(t.caption), QString::fromLatin1(t.hint), {});
    b->setCheckable(true);
    disconnect(b, &QToolButton::clicked, this, nullptr);
    // The captured pointer refers to a string literal, which lives as long as the program.
    const char* name = t.name;
    connect(b, &QToolButton::clicked, this, [this, name](bool down) { ToggleWordButton(name, down); });
  }
  // Stays disabled until a panel opens.
  button("CloseBtn", QStringLiteral("Close"), QStringLiteral("Close the current text"), [this] { Close1Click(); })
      ->setEnabled(false);
}

bool TTextSearch::eventFilter(QObject* watched, QEvent* e) {
  if (watched == searchEdit_ && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      GoBtnClick();
      // Consumed, so the search line never receives the key.
      return true;
    }
  }
  if (auto* editor = qobject_cast<THebTextEditorWidget*>(watched)) {
    auto* panel = qobject_cast<TTextPanel*>(editor->parentWidget());
    if (panel && e->type() == QEvent::FocusIn) MakeCurrent(panel, false);
    // Losing focus only uncolours the label; cur_ stays set, so Copy, Close and Find Again still
    // act on that panel.
    if (panel && e->type() == QEvent::FocusOut && cur_) cur_->Label->SetColor(clBtnFace);
  }
  return QMainWindow::eventFilter(watched, e);
}

void TTextSearch::BuildTree(bool english) {
  // Built from the catalogue with a check that each path is a file; states_ restarts at -1 for
  // every node.
  tree_ = BuildCatalogueTree(english, [this](std::string_view p) { return files_.IsFile(p); });
  states_.assign(tree_.nodes.size(), -1);
  tree1_->clear();
  std::vector<QTreeWidgetItem*> items(tree_.nodes.size(), nullptr);
  for (int n : tree_.TreeOrder()) {
    const CatalogueNode& node = tree_.nodes[static_cast<size_t>(n)];
    // Depends on TreeOrder listing each parent before its children, since items[parent] must
    // already exist; a null parent would leave the item outside the tree.
    auto* item = node.parent < 0 ? new QTreeWidgetItem(tree1_) : new QTreeWidgetItem(items[static_cast<size_t>(node.parent)]);
    item->setText(0, FromSystemText(node.caption));
    item->setData(0, kNodeRole, n);
    items[static_cast<size_t>(n)] = item;
  }
  if (!items.empty()) {
    // Node 0, the first in the list, starts selected and expanded.
    tree1_->setCurrentItem(items[0]);
    items[0]->setExpanded(true);
  }
}

QTreeWidgetItem* TTextSearch::ItemOf(int node) const {
  // Linear walk over every item, repeated on each lookup.
  for (QTreeWidgetItemIterator it(tree1_); *it; ++it)
    if ((*it)->data(0, kNodeRole).toInt() == node) return *it;
  return nullptr;
}

int TTextSearch::NodeState(int node) const {
  // An out-of-range node reads as -1, like an untouched one.
  return node >= 0 && node < static_cast<int>(states_.size()) ? states_[static_cast<size_t>(node)] : -1;
}

void TTextSearch::SetNodeState(int node, int state) {
  if (node < 0 || node >= static_cast<int>(states_.size())) return;
  states_[static_cast<size_t>(node)] = state;
  // A negative state clears the icon.
  if (QTreeWidgetItem* item = ItemOf(node)) item->setIcon(0, state < 0 ? QIcon() : StateIcon(state));
}

std::string TTextSearch::SearchText() const { return searchEdit_->Line().Text; }

void TTextSearch::PutSearchText(const std::string& bytes) {
  searchEdit_->Line().Text = bytes;
  // The caret column is 1-based and sits after the last byte: 3 bytes put it at 4, and ClearTClick
  // uses 1 for an empty line.
  searchEdit_->Line().CaretCol = static_cast<int32_t>(bytes.size()) + 1;
  searchEdit_->Line().RefreshText();
  searchEdit_->update();
}

void TTextSearch::SetSearchText(const std::string& bytes) {
  // Differs from PutSearchText only by setting ClearOnType and clearing AllSelected first.
  searchEdit_->Line().ClearOnType = true;
  searchEdit_->Line().AllSelected = false;
  PutSearchText(bytes);
}

void TTextSearch::SetSearchKeys(TKeytype type) {
  THebEditLine& line = searchEdit_->Line();
  // Nikud and Phonetic both keep the Hebrew keys on; only English turns them off.
  line.HebrewKeys = type != TKeytype::English;
  line.NikudKeys = type == TKeytype::Nikud;
  line.PhoneticKeys = type == TKeytype::Phonetic;
}

THebTextEditorWidget* TTextSearch::CurEditor() const { return cur_ ? cur_->Editor : nullptr; }

QAction* TTextSearch::Item(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }
QToolButton* TTextSearch::Button(const char* name) const {
  return findChild<QToolButton*>(QString::fromLatin1(name));
}

void TTextSearch::SelectNode(int node) {
  if (QTreeWidgetItem* item = ItemOf(node)) tree1_->setCurrentItem(item);
}

uint16_t TTextSearch::SearchOptions() const {
  return TextSearchOptions(Button("WrdWhole")->isChecked(), Button("WrdBeg")->isChecked(),
                           Button("WrdEnd")->isChecked());
}

// WrdWhole sets the other two to its own state. WrdBeg pressed while WrdEnd is down also sets
// WrdWhole, and releasing either one releases WrdWhole.
void TTextSearch::ToggleWordButton(const char* name, bool down) {
  QToolButton* whole = Button("WrdWhole");
  QToolButton* beg = Button("WrdBeg");
  QToolButton* end = Button("WrdEnd");
  const std::string_view n = name;
  if (n == "WrdWhole") {
    beg->setChecked(down);
    end->setChecked(down);
  } else {
    QToolButton* other = n == "WrdBeg" ? end : beg;
    if (down && other->isChecked()) whole->setChecked(true);
    if (!down) whole->setChecked(false);
  }
}

void TTextSearch::AddToHistory(const std::string& text) {
  // Case-insensitive: a text already present keeps its place and is not moved to the front.
  for (const std::string& h : history_)
    if (platform::EqualsNoCase(h, text)) return;
  history_.insert(history_.begin(), text);
}

void TTextSearch::MakeCurrent(TTextPanel* panel, bool focus) {
  // Passing nullptr clears the current panel after uncolouring the old one.
  if (cur_ && cur_ != panel) cur_->Label->SetColor(clBtnFace);
  cur_ = panel;
  if (!panel) return;
  panel->Label->SetColor(clActiveCaption);
  if (focus) panel->Editor->setFocus(Qt::OtherFocusReason);
  // Scrolls the area so the panel is in view.
  filePanel_->ensureWidgetVisible(panel);
}

bool TTextSearch::OpenAndSearch(int node, const std::filesystem::path& file, const std::string& text) {
  // historyNoted_ is reset by GoBtnClick, so one search adds its text to history once, not once
  // per file.
  if (!historyNoted_) {
    lastSearchText_ = text;
    AddToHistory(text);
    historyNoted_ = true;
  }
  auto editor = std::make_unique<THebTextEditorWidget>();
  editor->SetController(hooks_.controller);
  THebTextEditor& ed = editor->HebEditor();
  ed.SetEngm(false);
  ed.SetDisk_Conv(0);
  ed.SetWordWrap(true);
  ed.SetWrapToWindow(true);
  ed.SetFileName(file.string());
  ed.LoadFromFile(file.string());
  ed.SetReadOnly(true);
  // The search reads the text as it shows, as the search input holds it.
  ed.SetSearchAsItReads(true);
  // With no hit the unique_ptr frees the editor on return, and no panel is made.
  if (!FindTextHit(ed, text, SearchOptions(), Item("CheckChoseir1")->isChecked())) return false;

  // A hit: the text gets a panel of its own above the ones opened before.
  auto* panel = new TTextPanel(panelBox_, node);
  // Assumes a file node always carries a catalogue entry.
  const TCatalogueEntry* entry = tree_.nodes[static_cast<size_t>(node)].entry;
  panel->Label->setText(QString::fromStdString(entry->english));
  panel->Label->OnClick = [this, panel](TNvcLabel&) { MakeCurrent(panel, true); };
  // Ownership passes from the unique_ptr to the panel through Qt parenting.
  panel->Editor = editor.release();
  panel->Editor->setParent(panel);
  panel->layout()->addWidget(panel->Editor);
  panel->Editor->installEventFilter(this);
  panel->setFixedHeight(pnlWid_);
  // Index 0 puts the newest panel on top, above the stretch added in the constructor.
  panelLayout_->insertWidget(0, panel);
  panels_.push_back(panel);
  panel->show();
  // Done after show so the column count reflects the panel's width; zero columns means no width
  // yet, and the column is left alone.
  if (ed.VisibleColumns() > 0) ed.SetWrapColumn(ed.VisibleColumns());
  if (QAction* wrap = Item("WordWrap1")) wrap->setChecked(true);
  MakeCurrent(panel, false);
  spinner_->setEnabled(true);
  Button("CloseBtn")->setEnabled(true);
  // State 2 draws the hit square in the tree.
  SetNodeState(node, 2);
  return true;
}

void TTextSearch::GoBtnClick() {
  QTreeWidgetItem* item = tree1_->currentItem();
  if (!item) {
    // A missing tree selection or an empty search text only shows a message; nothing is closed.
    MessageDlgById(38458, 41158, MsgDlgType::Information, platform::mbOK);
    return;
  }
  const std::string text = SearchText();
  if (text.empty()) {
    MessageDlgById(38459, 41159, MsgDlgType::Information, platform::mbOK);
    return;
  }
  // Results from earlier searches are closed first, so the panels show only this search.
  CloseAll1Click();
  const int node = item->data(0, kNodeRole).toInt();
  historyNoted_ = false;
  CollectionWalkResult result;
  std::string error;
  {
    SearchRun run(this, filePanel_);
    TNuvPrgress& progress = run.Progress();
    CollectionWalkEvents ev;
    // repaint paints the meter at once, since the event loop does not run during the walk.
    ev.outerProgress = [&progress](int percent) {
      progress.NvcMeter1->SetPercent(percent);
      progress.repaint();
    };
    ev.innerProgress = [&progress](int percent) {
      progress.NvcMeter2->show();
      progress.NvcMeter2->SetPercent(percent);
    };
    ev.innerDone = [&progress] { progress.NvcMeter2->hide(); };
    // Returns whether the file had a hit; OpenAndSearch opens the panel itself.
    ev.searchText = [this, &text](int n, const std::filesystem::path& file) { return OpenAndSearch(n, file, text); };
    try {
      // If the walk throws, result keeps its default values and only the error message is kept.
      result = WalkCollection(tree_, node, files_, ev);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  // Reported once the cursor, the progress window and the text area are back.
  if (!error.empty()) MessageDlg(error, MsgDlgType::Error, platform::mbOK);
  // A search with hits focuses the current editor. A search with none reports message 38414 with
  // the text put in. If no file was searched, nothing is reported.
  if (THebTextEditorWidget* e = CurEditor()) {
    e->setFocus(Qt::OtherFocusReason);
  } else if (error.empty() && result.searched > 0) {
    MessageDlg(FormatMessage(GetMessageText(38414, 41114), {text}), MsgDlgType::Information, platform::mbOK);
  }
}

void TTextSearch::TreeView1DblClick() {
  QTreeWidgetItem* item = tree1_->currentItem();
  if (!item) return;
  const int node = item->data(0, kNodeRole).toInt();
  const int state = NodeState(node);
  // An open node only has its panel brought forward and focused.
  if (state == 2) {
    for (TTextPanel* p : panels_)
      if (p->Node() == node) MakeCurrent(p, true);
    return;
  }
  // Only leaf nodes with no panel are opened, by searching for the one-byte text set below; that
  // text also becomes lastSearchText_ and enters history, as any search does.
  if (state != -1 || !tree_.nodes[static_cast<size_t>(node)].children.empty()) return;
  const std::string kept = SearchText();
  searchEdit_->Line().Text = "\xE0";  // alef
  GoBtnClick();
  searchEdit_->Line().Text = kept;
  // Replaces the state 2 set by OpenAndSearch with 1, so the node shows the dot instead of the
  // square.
  if (CurEditor()) SetNodeState(node, 1);
}

void TTextSearch::ClosePanel(TTextPanel* panel) {
  panels_.erase(std::remove(panels_.begin(), panels_.end(), panel), panels_.end());
  if (cur_ == panel) cur_ = nullptr;
  // Deleting the panel also deletes its editor, its Qt child.
  delete panel;
}

// With two panels the neighbour is the other one; otherwise the first panel passes to the second,
// and any other to the one opened just before it. For panels_ [A,B,C], closing C makes B current,
// and closing A makes B current.
void TTextSearch::Close1Click() {
  TTextPanel* panel = cur_;
  if (!panel) return;
  SetNodeState(panel->Node(), -1);
  spinner_->setEnabled(false);
  Button("CloseBtn")->setEnabled(false);
  if (panels_.size() == 1) {
    ClosePanel(panel);
    return;
  }
  const auto k = static_cast<size_t>(std::find(panels_.begin(), panels_.end(), panel) - panels_.begin());
  TTextPanel* neighbour = panels_.size() == 2 ? panels_[1 - k] : k == 0 ? panels_[1] : panels_[k - 1];
  // Re-enabled because a panel remains after this one closes.
  spinner_->setEnabled(true);
  Button("CloseBtn")->setEnabled(true);
  ClosePanel(panel);
  MakeCurrent(neighbour, true);
}

void TTextSearch::CloseAll1Click() {
  while (!panels_.empty()) {
    // Closed from the back; ClosePanel clears cur_ when it meets it.
    TTextPanel* p = panels_.back();
    SetNodeState(p->Node(), -1);
    ClosePanel(p);
  }
  cur_ = nullptr;
  spinner_->setEnabled(false);
  Button("CloseBtn")->setEnabled(false);
}

void TTextSearch::FindAgain1Click() {
  THebTextEditorWidget* e = CurEditor();
  if (!e) return;
  // Searches for lastSearchText_, the text of the last search, not for what the input holds now.
  if (!FindTextHit(e->HebEditor(), lastSearchText_, SearchOptions(), Item("CheckChoseir1")->isChecked()))
    MessageDlg(FormatMessage(GetMessageText(38414, 41114), {lastSearchText_}), MsgDlgType::Information,
               platform::mbOK);
  e->setFocus(Qt::OtherFocusReason);
}

void TTextSearch::HistBtn1Click() {
  if (history_.empty()) return;
  std::string text = SearchText();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0')) text.pop_back();
  size_t next = 0;
  for (size_t i = 0; i < history_.size(); ++i) {
    if (platform::EqualsNoCase(history_[i], text)) {
      // The next entry after a case-insensitive match, wrapping around: in [a,b,c], "b" gives c
      // and "c" gives a. With no match, next stays 0, the newest entry.
      next = (i + 1) % history_.size();
      break;
    }
  }
  PutSearchText(history_[next]);
  searchEdit_->RefreshText();
}

void TTextSearch::ClearTClick() {
  searchEdit_->Line().Text.clear();
  searchEdit_->Line().DisplayText.clear();
  searchEdit_->Line().CaretCol = 1;
  searchEdit_->RefreshText();
}

void TTextSearch::SearchTanach1Click(int collection) {
  // Assumes the root node has at least collection+1 children.
  scopeLabel_->setText(FromSystemText(CollectionName(collection, EngPrompts)));
  SelectNode(tree_.nodes[0].children[static_cast<size_t>(collection)]);
}

void TTextSearch::WordWrap1Click() {
  THebTextEditorWidget* w = CurEditor();
  if (!w) return;
  THebTextEditor& e = w->HebEditor();
  // Both flags flip together, and the menu check follows WrapToWindow.
  e.SetWrapToWindow(!e.WrapToWindow());
  e.SetWordWrap(!e.WordWrap());
  Item("WordWrap1")->setChecked(e.WrapToWindow());
  if (e.WrapToWindow() && e.VisibleColumns() > 0) e.SetWrapColumn(e.VisibleColumns());
}

void TTextSearch::CheckChoseir1Click() {
  // The triggered signal comes after the toggle, so the notice shows only when the item becomes
  // checked.
  if (Item("CheckChoseir1")->isChecked()) MessageDlgById(45362, 41162, MsgDlgType::Information, platform::mbOK);
}

void TTextSearch::ApplyPanelHeights() {
  for (TTextPanel* p : panels_) p->setFixedHeight(pnlWid_);
}

void TTextSearch::NvcSpinner1Click(int state) {
  // ssDown grows panels by 10 while 40 pixels of the area stay free; ssUp shrinks them by 10 while
  // they are over 15, so from 150 they stop at 10. Any other state changes nothing.
  if (state == ssDown) {
    if (filePanel_->height() - 40 > pnlWid_) pnlWid_ += 10;
  } else if (state == ssUp) {
    if (pnlWid_ > 15) pnlWid_ -= 10;
  } else {
    return;
  }
  ApplyPanelHeights();
}

void TTextSearch::About1Click() {
  TTextAboutBox box(this);
  // Hebrew captions are set unless English prompts are on; the hook may show the box, and
  // otherwise it runs modally here.
  if (!EngPrompts) SetHebCaps(&box, "SetHebCaps_TextAboutBox");
  if (hooks_.showAbout)
    hooks_.showAbout(box);
  else
    box.exec();
}

void TTextSearch::closeEvent(QCloseEvent* e) {
  while (history_.size() > kHistoryLimit) history_.pop_back();
  SaveRegStrings("TextSrchList", history_);
  WriteRegString("TextSrchPnl", "PnlWid", std::to_string(pnlWid_));
  if (hooks_.hidden) hooks_.hidden();
  // The close is always accepted after saving.
  e->accept();
}

void TTextSearch::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // The window becomes active: the search input takes the keys.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) searchEdit_->RefreshText();
}

void TTextSearch::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Refreshes the line's display when the window appears.
  searchEdit_->Line().RefreshText();
  searchEdit_->update();
}

}  // namespace nuvel
