/*
 * The main window of a multi-document text editor. The constructor builds the toolbar, then the
 * menus, then the status bar, and only then runs FormCreate, which reads the saved settings into
 * those widgets, fonts, keyboard state and option fields. Menu items and toolbar buttons are
 * registered by object name. MainCommands enables them and runs their handlers, finding them
 * through the name lookups. Keyboard-language state lives in keyboard_ and is mirrored back into
 * the menu and buttons after each change. An application-wide event filter sees every key press
 * aimed at this window. Dropped, command-line and second-instance files all open through one path,
 * and FormClose writes the window placement back for the next start.
 */
#include "app/main_form_qt.h"
#include "tools/macro_magic_qt.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QToolBar>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <exception>

#include "core/qstring_bytes_qt.h"
#include "app/document_windows_qt.h"
#include "app/main_form_flags.h"
#include "app/main_commands_qt.h"
#include "app/main_form_keys.h"
#include "app/main_menu_layout.h"
#include "app/mdi_child_qt.h"
#include "app/qt_translations_qt.h"
#include "app/startup_file.h"
#include "app/svg_file_icon_qt.h"
#include "app/window_placement.h"
#include "app/wordstar_commands.h"
#include "core/guarded_call.h"
#include "core/conv_mode.h"
#include "core/fixed_font_qt.h"
#include "core/main_window_command_tables.h"
#include "core/message_texts.h"
#include "core/positional_shortcuts_qt.h"
#include "core/settings.h"
#include "platform/file_facts.h"
#include "core/shared_state.h"
#include "platform/program_path.h"
#include "platform/qt/key_edge_qt.h"
#include "platform/string_library.h"
#include "tools/calendar_dialogs_qt.h"
#include "tools/text_histories.h"
#include "ui/interface_language.h"
#include "ui/interface_texts.h"
#include "ui/interface_texts_qt.h"
#include "ui/message_format.h"
#include "ui/screen_fonts_qt.h"
#include "ui/shortcut_sets.h"

namespace nuvel {

namespace {


// Loads the string library once and returns a lookup that shares it through a shared_ptr, so every
// copy of the function uses the same loaded library; if loading yielded nothing, every id maps to
// an empty string.
std::function<std::string(uint16_t)> LibraryLookup() {
  auto library = std::make_shared<std::optional<platform::StringLibrary>>(platform::StringLibrary::Load());
  return [library](uint16_t id) { return *library ? (*library)->Text(id) : std::string(); };
}

// The toolbar's glyph size in pixels.
constexpr int kToolbarIconSize = 20;

// Status bar panel widths, Panel2 .. Panel8.
constexpr int kPanelWidths[7] = {100, 65, 81, 105, 105, 85, 85};

}  // namespace

// Looks for ProgPath + "icons/" + name + ".svg", e.g. "TstBtn" gives ProgPath/icons/TstBtn.svg; a
// missing file gives a null icon, which BuildSpeedPanel takes as a sign to leave the button
// showing its text only.
QIcon ToolbarIcon(const QString& name) {
  const QString path = QString::fromStdString(ProgPath) + QStringLiteral("icons/") + name + QStringLiteral(".svg");
  return QFileInfo::exists(path) ? SvgFileIcon(path) : QIcon();
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Nuvel Text"));
  MainController = new TNvcController(this);
  MainController->setObjectName(QStringLiteral("MainController"));
  // The tables must be in place before FormCreate, which looks up the "WordStar" table by name and
  // adds WordStar commands to the same set.
  MainController->EntryCommands().LoadTables(MainWindowCommandTables());
  MainController->EntryOptions = {true, true, true};
  MainController->SetEpoch(1950);

  ClientArea = new QMdiArea(this);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(ClientArea);

  // The toolbar first: the menu commands connect its buttons.
  BuildSpeedPanel();
  BuildMenus();
  BuildStatusBar();
  // Last, because it reaches items and buttons by object name, and those exist only once the three
  // builders above have run.
  FormCreate();
}

TMainForm::~TMainForm() {
  // The routing looks at this window's items, which go before its children.
  delete Commands;
  Commands = nullptr;
  // qtHebrew_ is only created by SetHebCaps_MainForm; deleting it while still null does nothing.
  delete qtHebrew_;
  qtHebrew_ = nullptr;
  // FormDestroy: stop filtering the application's events and taking drops.
  qApp->removeEventFilter(this);
  setAcceptDrops(false);
}

// Every menu action, named separator, submenu entry and extra window action is stored in items_
// under its object name; unknown names give nullptr.
QAction* TMainForm::Item(const QString& name) const {
  const auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

QMenu* TMainForm::Menu(const QString& name) const {
  const auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

// Searches the toolbar's children by object name at each call; gives nullptr before
// BuildSpeedPanel has run or for unknown names.
QToolButton* TMainForm::Button(const QString& name) const {
  return SpeedPanel ? SpeedPanel->findChild<QToolButton*>(name) : nullptr;
}

void TMainForm::BuildMenus() {
  menuBar()->setObjectName(QStringLiteral("MainMenu1"));
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  menus_[QStringLiteral("PopupMenu1")] = PopupMenu1;
  // One exclusive group collects every item flagged kRadio across all menus, so checking one
  // unchecks the others wherever they sit.
  auto* radio = new QActionGroup(this);
  radio->setExclusive(true);

  // Walks the layout in order, so a definition's parent menu must come earlier in the table to be
  // found in menus_; separators and plain items need such a parent, while submenus with no parent
  // go on the menu bar.
  for (const MenuItemDef& def : MainMenuLayout()) {
    const QString name = FromUtf8(def.name);
    QMenu* parentMenu = def.parent.empty() ? nullptr : Menu(FromUtf8(def.parent));
    if (def.flags & kSeparator) {
      QAction* sep = parentMenu->addSeparator();
      // Only named separators go into items_, so only they can later be found and shown or hidden
      // by name.
      if (!name.isEmpty()) {
        sep->setObjectName(name);
        items_[name] = sep;
      }
      if (def.flags & kHidden) sep->setVisible(false);
      continue;
    }
    QAction* action = nullptr;
    if (IsSubmenu(def.name)) {
      QMenu* menu = parentMenu ? parentMenu->addMenu(FromUtf8(def.caption)) : menuBar()->addMenu(FromUtf8(def.caption));
      menu->setObjectName(name);
      menus_[name] = menu;
      action = menu->menuAction();
    } else {
      action = parentMenu->addAction(FromUtf8(def.caption));
      action->setObjectName(name);
    }
    // A submenu is stored through its menuAction, so Item() finds submenus as well as leaf items.
    items_[name] = action;
    action->setStatusTip(FromUtf8(def.hint));
    action->setCheckable(def.flags & kCheckable);
    action->setChecked(def.flags & kChecked);
    // Items are enabled by the command routing once they have a handler;
    // submenus stay enabled until the routing sees what they hold.
    action->setEnabled(IsSubmenu(def.name));
    if (def.flags & kRadio) radio->addAction(action);
    if (def.flags & kHidden) {
      action->setVisible(false);
      // A hidden item's shortcut works through an action of the window itself.
      // (Qt disables hidden actions, so the window action runs the item's
      // handler itself, when the item has a command.)
      auto* proxy = new QAction(this);
      proxy->setObjectName(name + QStringLiteral("Shortcut"));
      proxy->setEnabled(false);
      addAction(proxy);
      keyProxies_[name] = proxy;
    }
    // Runs after the proxy above is made, so SetItemShortcut puts a hidden item's keys on its
    // proxy rather than on the invisible action.
    if (!def.shortcut.empty()) SetItemShortcut(name, QKeySequence(FromUtf8(def.shortcut)));
  }

  // ActionList1: New with Ctrl+N while the menu's New item has no shortcut, and Open.
  auto* newfile = new QAction(QStringLiteral("New"), this);
  newfile->setObjectName(QStringLiteral("Newfile"));
  newfile->setEnabled(false);
  addAction(newfile);
  items_[QStringLiteral("Newfile")] = newfile;
  auto* openfile = new QAction(QStringLiteral("Open"), this);
  openfile->setObjectName(QStringLiteral("OpenFile"));
  openfile->setEnabled(false);
  addAction(openfile);
  items_[QStringLiteral("OpenFile")] = openfile;

  CommandSurface surface;
  // The lambdas look names up at call time, so MainCommands also finds items added later, such as
  // the window tool items from AddWindowToolItems.
  surface.item = [this](const QString& name) { return Item(name); };
  surface.proxy = [this](const QString& name) -> QAction* {
    const auto proxy = keyProxies_.find(name);
    return proxy == keyProxies_.end() ? nullptr : proxy->second;
  };
  surface.button = [this](const QString& name) -> QAbstractButton* { return Button(name); };
  Commands = new MainCommands(surface, this);
  // PopupMenu1 is in menus_ too, so it is watched like the menu-bar menus.
  for (const auto& [name, menu] : menus_) Commands->RefreshOnShow(menu);

  // The batch object lives to the end of this method, so every registration below happens while it
  // exists.
  MainCommands::Batch batch(*Commands);
  // Adapts a member-function pointer into a handler registered under an item's name.
  auto on = [this](const char* name, void (TMainForm::*handler)()) {
    Commands->On(name, [this, handler] { (this->*handler)(); });
  };
  on("Exit1", &TMainForm::Exit1Click);
  on("Engm1", &TMainForm::Engm1Click);
  on("ToggleKeyboard1", &TMainForm::Kbd_LangClick);
  on("SecondLanguage1", &TMainForm::SecondLanguage1Click);
  on("EnglishKeyboard1", &TMainForm::EnglishKeyboard1Click);
  on("HebrewKeyboard1", &TMainForm::HebrewKeyboard1Click);
  on("NikudKeyboard1", &TMainForm::NikudKeyboard1Click);
  on("PhoneticKbd", &TMainForm::PhoneticKbdClick);
  on("NikudCursor1", &TMainForm::NikudCursor1Click);
  on("HebrewMenus1", &TMainForm::HebrewMenus1Click);
  on("DateConversion1", &TMainForm::DateConversion1Click);
  // The nikud cursor serves the nikud keyboard of the active document.
  Commands->EnableWhen(QStringLiteral("NikudCursor1"), [this] {
    // With no active keyboard document the item is enabled; with one, only while NikudKeyboard1 is
    // checked.
    return !(ActiveKeyboard && ActiveKeyboard()) || Item(QStringLiteral("NikudKeyboard1"))->isChecked();
  });
  // Each time the Languages menu is about to open, Languages1Click asks the routing to refresh.
  connect(Menu(QStringLiteral("Languages1")), &QMenu::aboutToShow, this, [this] { Languages1Click(); });
}

void TMainForm::BuildSpeedPanel() {
  // The buttons sit in a row inside SpeedPanel, which sits inside a fixed toolbar; FormCreate
  // shows or hides the whole bar through SpeedPanel->parentWidget().
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("SpeedBar"));
  bar->setMovable(false);
  SpeedPanel = new QWidget(bar);
  SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
  // The buttons never keep the window from getting narrower.
  SpeedPanel->setMinimumWidth(1);
  auto* row = new QHBoxLayout(SpeedPanel);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(0);  // the buttons carry their own padding
  // Every checkable button joins this exclusive group, so at most one of them is pressed at a
  // time; PressFormatButton picks which.
  auto* formats = new QButtonGroup(SpeedPanel);
  formats->setExclusive(true);
  for (const ToolButtonDef& def : SpeedPanelLayout()) {
    auto* b = new QToolButton(SpeedPanel);
    const QString name = FromUtf8(def.name);
    b->setObjectName(name);
    b->setText(FromUtf8(def.label));
    b->setToolTip(FromUtf8(def.hint));
    b->setStatusTip(FromUtf8(def.hint));
    b->setAutoRaise(true);
    // The glyph, with the caption as its tooltip; the keyboard button shows
    // its letter beside it, the format buttons their short names.
    const QIcon icon = ToolbarIcon(name == QLatin1String("EngmBtnE")   ? QStringLiteral("EngmButton-ltr")
                                   : name == QLatin1String("EngmBtnH") ? QStringLiteral("EngmButton-rtl")
                                   : name == QLatin1String("EngmButton") ? QStringLiteral("EngmButton-ltr")
                                                                         : name);
    if (!icon.isNull()) {
      b->setIcon(icon);
      b->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
      // Kbd_Lang keeps its text visible because ShowKbdLangCaption writes the current keyboard
      // letter into it.
      b->setToolButtonStyle(name == QLatin1String("Kbd_Lang") ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
    b->setEnabled(false);  // the command routing enables it
    if (def.flags & kCheckable) {
      b->setCheckable(true);
      formats->addButton(b);
    }
    if (def.flags & kHidden) b->setVisible(false);
    row->addWidget(b);
  }
  // The stretch keeps the buttons packed at the row's start instead of spread across the bar.
  row->addStretch(1);
  bar->addWidget(SpeedPanel);
  addToolBar(Qt::TopToolBarArea, bar);
}

void TMainForm::BuildStatusBar() {
  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(true);
  // Panel1 fills the status bar. Its hint label takes all the spare width, followed by seven
  // sunken labels of fixed width: i = 0 makes Panel2 at 100 pixels, and i = 6 makes Panel8 at 85.
  Panel1 = new QWidget(bar);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* row = new QHBoxLayout(Panel1);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  Panel1Hint = new QLabel(Panel1);
  Panel1Hint->setObjectName(QStringLiteral("Panel1Hint"));
  row->addWidget(Panel1Hint, 1);
  for (int i = 0; i < 7; ++i) {
    auto* panel = new QLabel(Panel1);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i + 2));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setFixedWidth(kPanelWidths[i]);
    // The designed width is also stored on the label as a property, so it stays readable even
    // after the widget's width changes.
    panel->setProperty(kPanelWidthProperty, kPanelWidths[i]);
    row->addWidget(panel);
    Panels.push_back(panel);
  }
  Panel8 = Panels.back();
  // Panel8 shows the clock; FormCreate makes it visible only when ShowTime is set.
  Panel8->setVisible(false);
  bar->addWidget(Panel1, 1);
  setStatusBar(bar);
}

// A hidden item's keys go on its proxy action, since the hidden action itself would not fire; a
// name that is neither a proxy nor an item is ignored.
void TMainForm::SetItemShortcut(const QString& name, const QKeySequence& keys) {
  const auto proxy = keyProxies_.find(name);
  if (proxy != keyProxies_.end()) {
    proxy->second->setShortcut(keys);
  } else if (QAction* item = Item(name)) {
    item->setShortcut(keys);
  }
}

void TMainForm::SetWordStarShortcuts() {
  // Clears each listed Windows-style shortcut and gives Ctrl+N to the separate Newfile action
  // instead.
  for (const auto& s : WindowsShortcuts()) SetItemShortcut(FromUtf8(s.item), QKeySequence());
  Item(QStringLiteral("Newfile"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
}

void TMainForm::SetWindowsShortcuts() {
  // The reverse of SetWordStarShortcuts. Each item gets Ctrl plus its letter, whose character code
  // is used directly as the Qt key: Qt::Key_A to Key_Z equal the uppercase ASCII codes 0x41 to
  // 0x5A.
  Item(QStringLiteral("Newfile"))->setShortcut(QKeySequence());
  for (const auto& s : WindowsShortcuts())
    SetItemShortcut(FromUtf8(s.item), QKeySequence(QKeyCombination(Qt::CTRL, static_cast<Qt::Key>(s.letter))));
}

void TMainForm::LoadEngPrompts() { Formats = LoadMainMessageFormats(true, LibraryLookup()); }

void TMainForm::SetHebCaps_MainForm() {
  // When SetHebCaps reports failure, the menus, popup and message formats stay as they were.
  if (!SetHebCaps(this, "SetHebCaps_MainForm")) return;
  // Qt's own dialogs and buttons in Hebrew too, once ours are.
  if (!qtHebrew_) qtHebrew_ = new QtHebrewInterface(this);
  SetMenuRightJustify(menuBar());
  PopupMenu1->setLayoutDirection(Qt::RightToLeft);
  // false selects the Hebrew message formats, where LoadEngPrompts passes true.
  Formats = LoadMainMessageFormats(false, LibraryLookup());
}

void TMainForm::LoadFontResources(const MainFormSettings& s) {
  ScreenFontFiles::InstallStandIns();
  // LoadFont1, LoadFont2, LoadFont4, LoadFont3, in this order.
  for (int number : {1, 2, 4, 3}) {
    // LoadFont is indexed from zero, so font number 3 reads LoadFont[2].
    if (s.LoadFont[number - 1]) ScreenFontFiles::Load(number);
  }
}

void TMainForm::FormCreate() {
  firstActivation_ = true;
  UnicodeClipboard = true;
  Options.TabSize = 8;
  Options.WrapColumn = 80;
  Options.EngFontChanged = Options.HebFontChanged = false;
  setAcceptDrops(true);
  // From here on eventFilter sees every key press in the application; the destructor removes the
  // filter.
  qApp->installEventFilter(this);
  Options.HelpFile = ProgPath + "Nuvel.Hlp";

  // Kept in settings_ because ShowByState reads the show state after construction.
  settings_ = ReadMainFormSettings();
  const MainFormSettings& s = settings_;
  LoadFontResources(s);
  // Runs after the font files are loaded, so those fonts are available to it.
  InitFixedFonts();

  Options.EnglishUI = s.EnglishUI;
  EngPrompts = Options.EnglishUI;
  if (Options.EnglishUI) {
    LoadEngPrompts();
    QGuiApplication::setApplicationDisplayName(QGuiApplication::applicationName());
  } else {
    SetHebCaps_MainForm();
    // The system adds the program's name to every window's title: in Hebrew
    // it is the Hebrew name the main window bears.
    QGuiApplication::setApplicationDisplayName(windowTitle());
  }

  // Left and Top place the window's frame, title bar included.
  resize(s.Placement.Width, s.Placement.Height);
  // Left and Top are optional; only when both are present is the window moved, otherwise it keeps
  // the position the system gives it.
  if (s.Placement.Left && s.Placement.Top) move(*s.Placement.Left, *s.Placement.Top);

  Item(QStringLiteral("Createbackupfile1"))->setChecked(s.MakeBackup);
  Item(QStringLiteral("Autoindentation1"))->setChecked(s.AutoIndent);
  Item(QStringLiteral("WordStarCommands1"))->setChecked(s.WordStarCommands);
  // The WordStar table's activity and the shortcut set both follow the same setting, so the two
  // stay in step.
  if (auto* table = MainController->EntryCommands().GetTableByName("WordStar"))
    table->SetIsActive(s.WordStarCommands);
  if (s.WordStarCommands) {
    SetWordStarShortcuts();
  } else {
    SetWindowsShortcuts();
  }
  AddWordStarCommands(MainController->EntryCommands());

  Options.Timer.AutoSave = s.AutoSave;
  Options.Timer.AutoSaveInt = s.AutoSaveInt;
  Options.Timer.AutoSaveCount = 0;
  SpeedPanel->parentWidget()->setVisible(s.ShowToolBar);
  Options.ShowFileTabs = s.ShowFileTabs;
  Options.WinTabFullPath = s.WinTabFullPath;
  Options.Timer.ShowTime = s.ShowTime;
  if (Options.Timer.ShowTime) {
    // The clock panel starts with the current time in the locale's short format.
    Panel8->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    Panel8->setVisible(true);
  }
  Options.RepWoDlg = s.RepWoDlg;
  FullNuvel = s.FullNuvel;
  NuvelDlg = s.NuvelDlg;

  NoConversion = NuvDosConfig = ForceCP1255 = TagConfig = Config6 = false;
  // A missing EditConfig becomes -1 and, like any other value not listed, leaves all five flags
  // false.
  switch (s.EditConfig.value_or(-1)) {
    case 1:
      NoConversion = true;
      Item(QStringLiteral("Wordwrap1"))->setChecked(false);
      break;
    case 3: NuvDosConfig = true; break;
    case 4:
      ForceCP1255 = true;
      // The 3B2 entry is put before the existing open-dialog filter and appended to the stored
      // filter.
      Options.OpenDialogFilter = "3B2 files (*.3T)|*.3T|" + Options.OpenDialogFilter;
      Options.StoredFilter = "|3B2 files (*.3T)|*.3T" + Options.StoredFilter;
      break;
    case 5: TagConfig = true; break;
    case 6: Config6 = true; break;
    default: break;
  }
  Options.ReopenList = s.Reopen;

  // Both callbacks are set before the keyboard calls below. StoreLetter saves a letter under
  // GENPREFS/KEYTYPE, and ApplyOptions passes the change on to the active document when a handler
  // is set.
  keyboard_.StoreLetter = [](char letter) { WriteIniString("GENPREFS", "KEYTYPE", std::string(1, letter)); };
  keyboard_.ApplyOptions = [this] {
    if (ApplyOptionsToActive) ApplyOptionsToActive();
  };
  keyboard_.EnglishFile = s.EngFile;
  SetKeyboardByDirection();
  // A saved keyboard type, when present, is applied after the direction-based choice and so takes
  // precedence.
  if (s.KeyType) CheckKeyboardItem(*s.KeyType);

  // When NoConversion() holds, the wrap and block settings are skipped, leaving the menu defaults
  // and the earlier Wordwrap1 state in place.
  if (!s.NoConversion()) {
    Item(QStringLiteral("Wordwrap1"))->setChecked(s.WordWrap);
    Item(QStringLiteral("WraptoWindow1"))->setChecked(s.WrapToWindow);
    Options.WrapColumn = s.WrapColumn;
    Item(QStringLiteral("PersistentBlocks1"))->setChecked(s.PersistentBlocks);
  }
  PressFormatButton(s.DiskFmt);
  SaveConvMode(s.Conversion);

  Options.ChildState = s.ChildState;
  Item(QStringLiteral("SheimHashemProtection1"))->setChecked(s.HebSheimProt);
  Options.EngSheimProt = s.EngSheimProt;
  Options.Timer.AutoMin = s.AutoMin;
  Options.Timer.AutoMinInt = s.AutoMinInt;
  IdleCounter = 0;

  // Drag images over the window are the desktop's own; nothing to mark.
  MacroMagic = new TMacroMagic(this);
  MacroMagic->setObjectName(QStringLiteral("MacroMagic"));
  // These items and TstBtn are hidden on every start; they must exist in the layouts, because
  // Item() and Button() results are used directly.
  for (const char* name : {"Testing1", "Testing21", "N01"}) Item(QString::fromLatin1(name))->setVisible(false);
  Button(QStringLiteral("TstBtn"))->setVisible(false);
}

// Maps 0, 1 and 2 to NuvWinBtn, NuvDosBtn and DosTextBtn, e.g. 1 presses NuvDosBtn; any other
// value leaves the format buttons as they are.
void TMainForm::PressFormatButton(int diskFmt) {
  const char* names[] = {"NuvWinBtn", "NuvDosBtn", "DosTextBtn"};
  if (diskFmt < 0 || diskFmt > 2) return;
  Button(QString::fromLatin1(names[diskFmt]))->setChecked(true);
}

void TMainForm::ShowByState() {
  if (settings_.ShowState == WindowShowState::Maximized) {
    showMaximized();
  } else {
    show();
    // Queued for the event loop, so the check runs after the window has been shown and has its
    // frame.
    QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(); });
  }
}

// Skipped unless the window is in its normal state. The frame, title bar included, is fitted to
// the screen's available area. Any shrink is applied to the client size, e.g. a frame 1000 wide
// kept at 900 takes 100 off width().
void TMainForm::KeepFrameOnScreen() {
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
  const QScreen* screen = this->screen();
  if (!screen) return;
  const QRect frame = frameGeometry();
  const QRect avail = screen->availableGeometry();
  const PlaceRect kept = KeepOnScreen({frame.x(), frame.y(), frame.width(), frame.height()},
                                      {avail.x(), avail.y(), avail.width(), avail.height()});
  // The frame may be larger than its client by the title bar and borders.
  if (kept.width < frame.width() || kept.height < frame.height())
    resize(width() - (frame.width() - kept.width), height() - (frame.height() - kept.height));
  if (kept.x != frame.x() || kept.y != frame.y()) move(kept.x, kept.y);
}

void TMainForm::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  // Records the geometry only while the window is normal and visible, so FormClose still has the
  // normal placement after a maximize or minimize.
  if (windowState() == Qt::WindowNoState && isVisible()) normalFrame_ = QRect(pos(), size());
}

void TMainForm::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (windowState() == Qt::WindowNoState && isVisible()) normalFrame_ = QRect(pos(), size());
}

// ---- keyboard language ----

void TMainForm::ShowKbdLangCaption(char letter) {
  // The one-byte caption from KeyboardButtonByte depends on the letter and on whether the
  // interface is English, and goes through FromSystemText to become text.
  Button(QStringLiteral("Kbd_Lang"))->setText(FromSystemText(std::string(1, static_cast<char>(KeyboardButtonByte(letter, Options.EnglishUI)))));
}

void TMainForm::UpdateKbdLangCaption() {
  KeyboardDocument* doc = ActiveKeyboard ? ActiveKeyboard() : nullptr;
  // The active document's keyboard type wins; with no document the stored letter is shown.
  ShowKbdLangCaption(doc ? KeytypeLetter(doc->KeyType()) : keyboard_.Letter);
}

// Mirrors keyboard_ into the menu checks and buttons. keyboard_.Checked indexes the four radio
// items in the order English, Hebrew, Nikud, Phonetic. EngmButton copies its text and icon from
// EngmBtnE or EngmBtnH, according to EnglishFile.
void TMainForm::SyncKeyboardItems() {
  Item(QStringLiteral("Engm1"))->setChecked(keyboard_.EnglishFile);
  Item(QStringLiteral("SecondLanguage1"))->setChecked(keyboard_.SecondLanguage);
  const char* radios[] = {"EnglishKeyboard1", "HebrewKeyboard1", "NikudKeyboard1", "PhoneticKbd"};
  Item(QString::fromLatin1(radios[static_cast<int>(keyboard_.Checked)]))->setChecked(true);
  ShowKbdLangCaption(keyboard_.Letter);
  QToolButton* glyph = Button(keyboard_.EnglishFile ? QStringLiteral("EngmBtnE") : QStringLiteral("EngmBtnH"));
  Button(QStringLiteral("EngmButton"))->setText(glyph->text());
  Button(QStringLiteral("EngmButton"))->setIcon(glyph->icon());
}

void TMainForm::SetKeyboardByDirection() {
  keyboard_.SetKeyboardByDirection(ActiveKeyboard ? ActiveKeyboard() : nullptr);
  SyncKeyboardItems();
}

void TMainForm::CheckKeyboardItem(char letter) {
  keyboard_.CheckKeyboardItem(letter);
  SyncKeyboardItems();
}

// ChooseDirection is called with the new value before ToggleMainLanguage flips
// keyboard_.EnglishFile.
void TMainForm::Engm1Click() {
  if (ChooseDirection) ChooseDirection(!keyboard_.EnglishFile);
  keyboard_.ToggleMainLanguage(ActiveKeyboard ? ActiveKeyboard() : nullptr);
  SyncKeyboardItems();
}

void TMainForm::Kbd_LangClick() {
  // Each keyboard handler below changes keyboard_ for the active document (or none) and then calls
  // SyncKeyboardItems so the menu and buttons match.
  keyboard_.NextKeyboard(ActiveKeyboard ? ActiveKeyboard() : nullptr);
  SyncKeyboardItems();
}

void TMainForm::SecondLanguage1Click() {
  keyboard_.ToggleSecondLanguage(ActiveKeyboard ? ActiveKeyboard() : nullptr);
  SyncKeyboardItems();
}

void TMainForm::EnglishKeyboard1Click() {
  keyboard_.ChooseKeyboard(TKeytype::English, ActiveKeyboard ? ActiveKeyboard() : nullptr);
  SyncKeyboardItems();
}

void TMainForm::HebrewKeyboard1Click() {
  keyboard_.ChooseKeyboard(TKeytype::Hebrew, ActiveKeyboard ? ActiveKeyboard() : nullptr);
  SyncKeyboardItems();
}

void TMainForm::NikudKeyboard1Click() {
  keyboard_.ChooseKeyboard(TKeytype::Nikud, ActiveKeyboard ? ActiveKeyboard() : nullptr);
  SyncKeyboardItems();
}

void TMainForm::PhoneticKbdClick() {
  keyboard_.ChooseKeyboard(TKeytype::Phonetic, ActiveKeyboard ? ActiveKeyboard() : nullptr);
  SyncKeyboardItems();
}

void TMainForm::NikudCursor1Click() {
  // The menu check is set from the flag, not toggled itself, so the two cannot drift apart.
  VowelSkip = !VowelSkip;
  Item(QStringLiteral("NikudCursor1"))->setChecked(VowelSkip);
}

void TMainForm::Languages1Click() { Commands->Refresh(); }

void TMainForm::HebrewMenus1Click() {
  // Older Windows systems without Middle-East support refused the Hebrew
  // menus here; every system this runs on can show them.
  const std::string next = NextEngPrompts(ReadIniString("StartUp", "Eng_Prompts"), Options.EnglishUI);
  WriteIniString("StartUp", "Eng_Prompts", next);
  // The item is checked only when the value written is "Hebrew"; the change takes effect after a
  // restart, as the notice says.
  Item(QStringLiteral("HebrewMenus1"))->setChecked(next == "Hebrew");
  MessageDlg(RestartNotice(next), MsgDlgType::Information, platform::mbOK);
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::DateConversion1Click() {
  const bool hebrew = !Options.EnglishUI;
  // hebToGreg lives across the whole loop; a fresh gregToHeb is built on each pass.
  Thebf hebToGreg(this, hebrew);
  if (hebrew) {
    SetHebCaps(&hebToGreg, "SetHebCaps_hebf");
    hebToGreg.Convert();  // the language button's caption follows the display
  }
  // gregToHeb is shown first; if it returns mrYes, hebToGreg is shown, and if that also returns
  // mrYes the loop starts again. Any other result ends it.
  for (;;) {
    Tgrgf gregToHeb(this, hebrew);
    if (hebrew) {
      SetHebCaps(&gregToHeb, "SetHebCaps_grgf");
      gregToHeb.Convert();
    }
    if (gregToHeb.exec() != platform::mrYes) break;
    if (hebToGreg.exec() != platform::mrYes) break;
  }
}

// ---- hint, drops, activation, closing ----

void TMainForm::AppHint(const QString& hint) {
  // A hint hides all seven panels so it gets the whole width. An empty hint clears it and brings
  // the panels back, Panel8 only while ShowTime is on.
  if (!hint.isEmpty()) {
    Panel1Hint->setText(hint);
    for (QLabel* p : Panels) p->setVisible(false);
  } else {
    Panel1Hint->clear();
    for (QLabel* p : Panels) p->setVisible(p != Panel8 || Options.Timer.ShowTime);
  }
}

bool TMainForm::event(QEvent* e) {
  // Status tips are taken here and consumed, so the hint appears only in Panel1Hint and not
  // through QMainWindow's own handling.
  if (e->type() == QEvent::StatusTip) {
    AppHint(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QMainWindow::event(e);
}

// Compares name exactly with each child's caption, or with a plain subwindow's title turned into a
// file name, and activates the first match.
bool TMainForm::ActivateOpenWindow(const std::string& name) {
  for (QMdiSubWindow* w : ClientArea->subWindowList()) {
    auto* child = qobject_cast<TMDIChild*>(w);
    const std::string caption = child ? child->Caption() : ToFileName(w->windowTitle());
    if (caption == name) {
      ClientArea->setActiveSubWindow(w);
      w->setFocus();
      return true;
    }
  }
  return false;
}

void TMainForm::DropFiles(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // Files already open are only brought forward. Others go to OpenFile, whose last argument is
    // true only when a single file was dropped.
    if (!ActivateOpenWindow(name) && OpenFile) OpenFile(name, 255, names.size() == 1);
  }
  // Afterwards the window is restored if minimized, otherwise raised.
  if (isMinimized()) {
    showNormal();
  } else {
    raise();
  }
}

void TMainForm::dragEnterEvent(QDragEnterEvent* e) {
  // Only drags carrying URLs are accepted; anything else shows as not droppable.
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* e) {
  std::vector<std::string> names;
  for (const QUrl& url : e->mimeData()->urls()) {
    // Non-local URLs are dropped silently. If none are local, DropFiles gets an empty list and
    // only restores or raises the window.
    if (url.isLocalFile()) names.push_back(url.toLocalFile().toStdString());
  }
  e->acceptProposedAction();
  DropFiles(names);
}

void TMainForm::SecondInstance(const std::vector<std::string>& fileNames) {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  for (const std::string& name : fileNames) {
    // Empty names are skipped; the rest take the same path as command-line files.
    if (!name.empty()) OpenCommandLineFile(name);
  }
}

void TMainForm::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // On returning to the normal state, the frame is fitted back onto the screen once the state
  // change has settled.
  if (e->type() == QEvent::WindowStateChange && windowState() == Qt::WindowNoState)
    QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(); });
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Several activations before FormActivate runs may queue several calls; the firstActivation_
    // test there lets only the first do any work.
    if (firstActivation_) QTimer::singleShot(0, this, [this] { FormActivate(); });
  }
}

// Adds four hidden items to the Window menu and registers them by name, so other code can find
// them and show them.
void TMainForm::AddWindowToolItems() {
  QMenu* window = Menu(QStringLiteral("Window1"));
  const struct { const char* name; std::string caption; } tools[] = {
      {"HTMLViewer", "HTML Viewer"},
      {"FileViewer", "File Viewer"},
      {"SCalculator", GetMessageText(38457, 41157)},
      {"TextSearch", "Text Search"},
  };
  for (const auto& t : tools) {
    QAction* item = window->addAction(FromSystemText(t.caption));
    item->setObjectName(QString::fromLatin1(t.name));
    item->setVisible(false);
    items_[item->objectName()] = item;
  }
}

void TMainForm::FormActivate() {
  if (!firstActivation_) return;
  firstActivation_ = false;
  // Taken first: opening a file runs events, and a second start's files
  // may come in meanwhile.
  const std::vector<std::string> arguments = std::move(commandLineArguments_);
  // A moved-from vector is only valid, not guaranteed empty; clear() makes it empty for anything
  // that arrives later.
  commandLineArguments_.clear();
  for (const std::string& argument : arguments) {
    if (!argument.empty()) OpenCommandLineFile(argument);
  }
  AddWindowToolItems();
  // Emitted after the startup files are opened and the tool items exist.
  emit FirstActivationFinished();
}

void TMainForm::OpenCommandLineFile(const std::string& argument) {
  // The argument is resolved against the current folder; nullopt means nothing to open.
  const auto name = StartupFileArgument(argument, CurrentFolder());
  if (!name) return;
  if (ActivateOpenWindow(*name)) return;
  // The name's own bytes, whatever their encoding.
  if (platform::KindOfFile(*name) != platform::FileKind::Missing) {
    if (OpenFile) OpenFile(*name, 255, true);
  } else {
    MessageDlg(FormatMessage(Formats.FileNotFoundFmt, {FileNameInMessage(*name)}), MsgDlgType::Information,
               platform::mbOK);
  }
}

void TMainForm::CloseWithoutSaving() {
  // keepSettings_ makes FormClose skip saving; it is reset if the close does not go through.
  keepSettings_ = true;
  if (!close()) keepSettings_ = false;
}

void TMainForm::FormClose() {
  if (keepSettings_) return;
  // The state is saved as one digit: '1' minimized, '2' maximized, otherwise '0'.
  const char state = isMinimized() ? '1' : isMaximized() ? '2' : '0';
  WriteIniString("StartUp", "WindowState", std::string(1, state));
  if (ActiveChildStateDigit) {
    if (const auto digit = ActiveChildStateDigit()) WriteRegString("GENPREFS", "ChildState", std::to_string(*digit));
  }
  // The frame's position and the client's size of the normal window, as
  // the window takes them back at the next start.
  QRect r = normalFrame_.isValid() ? normalFrame_ : QRect(pos(), size());
  // normalFrame_ is used only while the window is maximized or minimized; in the normal state the
  // current geometry is taken.
  if (windowState() == Qt::WindowNoState) r = QRect(pos(), size());
  // Written as "height width x y", e.g. "600 800 10 20" for an 800x600 window at (10, 20).
  WriteIniString("StartUp", "WindowPosition",
                 std::to_string(r.height()) + " " + std::to_string(r.width()) + " " + std::to_string(r.x()) +
                     " " + std::to_string(r.y()));
  WriteIniString("GENPREFS", "ENG_FILE", keyboard_.EnglishFile ? "1" : "0");
  SaveTextHistories();
  if (SaveToolWindows) SaveToolWindows();
}

void TMainForm::closeEvent(QCloseEvent* e) {
  // Every close saves, unless keepSettings_ is set, and is always accepted.
  FormClose();
  e->accept();
}

// ---- the application filter ----

bool TMainForm::AppMessageKey(QKeyEvent* key) {
  const platform::KeyStroke stroke = platform::KeyStrokeOf(*key);
  const bool document = HasDocument && HasDocument();
  // With a document open, a key that DigitKeyCommand maps to a non-zero command runs it and is
  // consumed.
  if (document && ActiveUserCommand) {
    const uint16_t command = DigitKeyCommand(stroke.Shift, static_cast<uint8_t>(stroke.VirtualKey & 0xFF));
    if (command != 0) {
      ActiveUserCommand(command);
      return true;
    }
  }
  if (!document) {
    const uint8_t vk = static_cast<uint8_t>(stroke.VirtualKey & 0xFF);
    uint8_t ch = stroke.Typed;
    // With no document, Ctrl plus a letter becomes its control code, e.g. Ctrl+K with VirtualKey
    // 0x4B gives 0x0B; a key with no character is not taken.
    if ((stroke.Shift & platform::kShiftBitCtrl) && vk >= 'A' && vk <= 'Z') ch = static_cast<uint8_t>(vk - 0x40);
    if (ch == 0) return false;
    // CtrlKStep keeps the sequence state in CtrlKPending across key presses and says whether the
    // keys so far call for Open or Exit.
    switch (CtrlKStep(CtrlKPending, ch)) {
      case CtrlKAction::Open:
        if (OpenCommand) OpenCommand();
        return true;
      case CtrlKAction::Exit:
        close();
        return true;
      case CtrlKAction::None: break;
    }
  }
  // Returning false lets eventFilter try the positional shortcuts next.
  return false;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses aimed at widgets of this window are considered; everything else passes
  // untouched.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != this) return false;
  // A key event travels from the focused widget (or the window itself) up to
  // its parents; take it once, at the first of them.
  QWidget* first = QApplication::focusWidget();
  if (!first || first->window() != this) first = this;
  // Without this test the same key would be handled again at each parent it passes through.
  if (widget != first) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // taken starts true, so if the call inside Guarded ends before assigning it, the key is still
  // consumed.
  bool taken = true;
  // Positional shortcuts are tried only when AppMessageKey declines the key, since || stops at the
  // first true.
  Guarded([&] { taken = AppMessageKey(key) || TriggerShortcutByKeyPlace(*this, QApplication::focusWidget(), *key); });
  return taken;
}

}  // namespace nuvel
