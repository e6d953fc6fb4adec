/*
 * Connects Palm e-books to the document windows and the main command table. The constructor probes
 * the Palm desktop and installs the load, save and popup hooks on the document windows. It also
 * registers each menu command together with an enable rule, which is computed from a fresh
 * snapshot of the active window (StateNow, then EbookMenuEnabled). Bookmark commands edit the
 * active child's DocFile, mark the document changed and rebuild the Palm menu's bookmark items;
 * installing reuses or writes a .pdb file and hands it to a desktop user. Dialogs come from a
 * replaceable factory, and since each dialog runs the event loop, commands check the active window
 * again afterwards.
 */
#include "app/ebook_commands_qt.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <filesystem>

#include "app/document_windows_qt.h"
#include "app/main_commands_qt.h"
#include "app/mdi_child_qt.h"
#include "core/guarded_call.h"
#include "core/ini_location.h"
#include "core/menu_mru_qt.h"
#include "core/message_texts.h"
#include "core/mru_list.h"
#include "core/qstring_bytes_qt.h"
#include "core/shared_state.h"
#include "editor/editor_widget_qt.h"
#include "editor/heb_text_editor.h"
#include "editor/save_document.h"
#include "formats/doc_file.h"
#include "formats/ebook_damage_text.h"
#include "formats/ebook_names.h"
#include "formats/ebook_places.h"
#include "formats/ebook_settings.h"
#include "formats/ebook_tag_scan.h"
#include "formats/ebook_text_order.h"
#include "formats/palm_desktop.h"
#include "platform/file_facts.h"
#include "platform/input_box.h"
#include "platform/program_path.h"
#include "platform/user_temp_folder.h"
#include "ui/interface_texts.h"
#include "ui/interface_texts_qt.h"
#include "ui/message_format.h"

namespace nuvel {

namespace {

// The factory sits in a function-local static, so it is built on first use. The default one makes
// the Qt dialogs; SetEbookDialogsFactory swaps it in place.
EbookDialogsFactory& Factory() {
  static EbookDialogsFactory factory = [](QWidget* parent) { return MakeQtEbookDialogs(parent); };
  return factory;
}

// The function captures the editor by reference, so it must not outlive `e`. Every caller here
// uses it within one statement.
ParaLengthOf LengthsOf(const TNvcCustomEditor& e) {
  return [&e](int32_t p) { return e.ParaLength(p); };
}

// The caret's place as a paragraph and a byte position in it.
TTextPlace CaretPlace(const TNvcCustomEditor& e) { return {e.CaretPara(), e.CaretPos()}; }

// std::filesystem::equivalent reports false, with an error, when either path does not exist. The
// plain string comparison then still matches a name against itself, for example a save target not
// yet written.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return a == b;
}

}  // namespace

// Returns the factory that was in place, so a caller can put it back later. Only dialogs made
// afterwards use the new one: an EbookCommands that has already made its dialogs keeps them.
EbookDialogsFactory SetEbookDialogsFactory(EbookDialogsFactory factory) {
  EbookDialogsFactory before = std::move(Factory());
  Factory() = std::move(factory);
  return before;
}

// The QObject parent is `docs`, so the document windows own and delete this object. docsAlive_
// watches the same object as docs_ so that the destructor can tell whether it is still there.
EbookCommands::EbookCommands(MainCommands& commands, DocumentWindows& docs, QMenu* palm)
    : QObject(&docs), commands_(commands), docs_(docs), docsAlive_(&docs), palm_(palm) {
  ProbeDesktop();
  docs_.LoadEbook = [this](TMDIChild& child, const std::string& name) { LoadPdbDocument(child, name); };
  docs_.SaveEbook = [this](TMDIChild& child, const std::string& name) { return SavePdbDocument(child, name); };
  docs_.OnChildPopup = [this](TMDIChild& child, QMenu& menu) { AddPopupItems(child, menu); };
  // The bookmark items are rebuilt each time the Palm menu is about to open, so they follow the
  // active window even after a window switch with no load or save.
  if (palm_) connect(palm_, &QMenu::aboutToShow, this, &EbookCommands::RefreshBookmarkMenus);

  // Each entry pairs a command item's name with its handler and with the EbookMenuRules field that
  // enables it.
  struct Command {
    const char* item;
    void (EbookCommands::*run)();
    bool EbookMenuRules::*rule;
  };
  static constexpr Command kCommands[] = {
      {"SendtoPalm1", &EbookCommands::InstallonPalm1Click, &EbookMenuRules::sendToPalm},
      {"Properties2", &EbookCommands::Properties2Click, &EbookMenuRules::properties},
      {"Install1", &EbookCommands::Install1Click, &EbookMenuRules::install},
      {"Settings1", &EbookCommands::Settings1Click, &EbookMenuRules::settings},
      {"AddPDB", &EbookCommands::AddPDBClick, &EbookMenuRules::add},
      {"Update1", &EbookCommands::Update1Click, &EbookMenuRules::update},
      {"Rename1", &EbookCommands::Rename1Click, &EbookMenuRules::rename},
      // Deleting, like renaming, needs a bookmark to choose.
      {"Delete2", &EbookCommands::Delete2Click, &EbookMenuRules::rename},
      {"MoreBookmarks1", &EbookCommands::MoreBookmarks1Click, &EbookMenuRules::more},
  };
  // The enable rule is evaluated each time it is asked for, so it always sees the state of the
  // moment rather than the state at construction.
  for (const Command& c : kCommands) {
    const QString item = QString::fromLatin1(c.item);
    commands_.On(item, [this, run = c.run] { (this->*run)(); });
    commands_.EnableWhen(item, [this, rule = c.rule] { return EbookMenuEnabled(StateNow()).*rule; });
  }
}

EbookCommands::~EbookCommands() {
  // When the document windows go first (the program ending), they take this
  // object with them after their own members, the hooks among them, are
  // gone: there is nothing left to clear then.
  if (!docsAlive_) return;
  // Clearing the hooks stops the document windows from calling into this object once it is gone.
  docs_.LoadEbook = nullptr;
  docs_.SaveEbook = nullptr;
  docs_.OnChildPopup = nullptr;
}

// Builds a TUserData only to learn whether the desktop is there: an EPalmDesktopError leaves
// `users` null and palmEnabled_ false. This is run again by Settings1Click after the desktop
// folder changes, and each run replaces settings_ with a freshly read TSettings.
void EbookCommands::ProbeDesktop() {
  std::unique_ptr<TUserData> users;
  try {
    users = std::make_unique<TUserData>();
  } catch (const EPalmDesktopError&) {
    // No desktop: the e-books still open and save; installing stays off.
  }
  palmEnabled_ = users != nullptr;
  // The e-book settings are the user's: kept in the user's settings folder.
  settings_ = std::make_unique<TSettings>(SettingsFolder() + "docreader.ini", users.get());
}

// Made on first use and kept for the life of this object. The parent is the top window of the
// document area, or null when there is no area.
EbookDialogs& EbookCommands::Dialogs() {
  if (!dialogs_) dialogs_ = Factory()(docs_.Area() ? docs_.Area()->window() : nullptr);
  return *dialogs_;
}

// hasText is false only for a single empty paragraph (ParaCount 1, ParaLength(1) 0), since
// paragraphs are numbered from 1. hasBookmarks needs a DocFile, so it is checked after hasEbook.
EbookMenuState EbookCommands::StateNow() const {
  EbookMenuState s;
  s.palmEnabled = palmEnabled_;
  if (TMDIChild* c = docs_.ActiveChild()) {
    const THebTextEditor& e = c->HebDoc();
    s.activeWindow = true;
    s.hasEbook = c->DocFile != nullptr;
    s.modified = e.Modified();
    s.hasText = e.ParaCount() > 1 || e.ParaLength(1) > 0;
    s.hasBookmarks = s.hasEbook && !c->DocFile->Bookmarks.empty();
  }
  return s;
}

// The active window, but only when it holds an e-book. Commands compare this before and after a
// dialog to find out whether the window changed while the dialog ran.
TMDIChild* EbookCommands::EbookChild() const {
  TMDIChild* c = docs_.ActiveChild();
  return c && c->DocFile ? c : nullptr;
}

// ---- Opening and saving ----

void EbookCommands::LoadPdbDocument(TMDIChild& child, const std::string& name) {
  // The TDocFile is built from `name`, and KeepMarkup is set before GetText is called below.
  auto book = std::make_unique<TDocFile>(name);
  book->KeepMarkup = settings_->ShowPeanutCodes;
  // peanutNoteShown_ belongs to this object, so the warning appears for the first eReader book
  // only, however many are opened later.
  if (book->IsEReader && !peanutNoteShown_) {
    peanutNoteShown_ = true;
    // Shown once the window is settled: a message box runs the event loop.
    QTimer::singleShot(0, this, [] { MessageDlgById(43730, 43780, MsgDlgType::Warning, platform::mbOK); });
  }
  const platform::FileStamp stamp = platform::StampOfFile(name);
  std::string text = book->GetText();
  bool scanned = false;
  if (settings_->BookmarkScan) {
    // Bookmarks found as tags are appended after those stored in the file. `scanned` is true only
    // when at least one tag was found, and only then does the fresh document start out modified.
    std::vector<TBookmark> found = ScanBookmarkTags(text);
    scanned = !found.empty();
    for (TBookmark& b : found) book->Bookmarks.push_back(std::move(b));
  }
  THebTextEditor& ed = child.HebDoc();
  // The order is judged from the text as it was read. LogicalOrder is kept in the book so that
  // saving can convert the text back through EbookTextForBook.
  book->LogicalOrder = EbookTextIsLogical(text);
  ed.LoadString(book->LogicalOrder ? EbookTextToStorage(text, ed.Engm()) : text);
  // This must come after LoadString, because bookmark placement needs the paragraph lengths of the
  // loaded text.
  PlaceBookmarks(LengthsOf(ed), ed.ParaCount(), book->Bookmarks);
  // Tags taken out of the text are a change the file does not hold yet.
  ed.SetModified(scanned);
  ed.SetDiskStamp(stamp);
  ed.SetCaretPosition(1, 1);
  // A damaged book is told once its window stands; what was read differs
  // from the file, so the document counts as changed and its first save
  // keeps the book as it was as the backup copy.
  ed.SetLoadNotice(EbookDamageText(name, *book));
  if (book->TextDamaged) {
    ed.SetModified(true);
    ed.SetBackupOnNextSave(true);
  }
  // The book goes into the child last, so RefreshBookmarkMenus finds it through EbookChild when
  // this child is the active window.
  child.DocFile = std::move(book);
  RefreshBookmarkMenus();
}

TSaveOutcome EbookCommands::SavePdbDocument(TMDIChild& child, const std::string& name) {
  // An eReader book is refused, after a warning, only when it would be saved to the very file it
  // was read from. Saving it under another name goes ahead.
  if (child.DocFile && child.DocFile->IsEReader && SameFile(child.DocFile->FileName, name)) {
    MessageDlg(FormatMessage(GetMessageText(43741, 43791), {FileNameInMessage(name)}), MsgDlgType::Warning,
               platform::mbOK);
    return TSaveOutcome::Refused;
  }
  THebTextEditor& ed = child.HebDoc();
  // Works on a copy of the window's book, or on a new one titled from `name`. If Save throws, the
  // child keeps its old book untouched, and only a successful save replaces it.
  TDocFile book = child.DocFile ? *child.DocFile : TDocFile::CreateNew(name, false, EbookTitleOf(name));
  book.SetFileName(name);
  // A backup is made when the editor keeps backups, or once on request after a damaged load. An
  // empty backup name is passed when no backup is wanted.
  const bool backup = ed.MakeBackup() || ed.BackupOnNextSave();
  book.Save(EbookTextForBook(book.LogicalOrder, ed.Text(), ed.Engm()),
            backup ? BackupFileName(name, ed.BackupExt()) : std::string());
  child.DocFile = std::make_unique<TDocFile>(std::move(book));
  ed.SetModified(false);
  // The one-off backup request is cleared, so later saves follow MakeBackup alone.
  ed.SetBackupOnNextSave(false);
  ed.SetDiskStamp(platform::StampOfFile(name));
  RefreshBookmarkMenus();
  return TSaveOutcome::Saved;
}

// ---- Bookmark menus ----

namespace {

// The accelerator letters (upper case, ASCII) of the shown items of `menu`
// other than its bookmark items.
std::string LettersTaken(const QMenu& menu) {
  // Bookmark items are left out of the count so that their own letters do not block them when they
  // are rebuilt.
  return AcceleratorLettersTaken(
      menu, [](const QAction& a) { return a.objectName().startsWith(QLatin1String(kBookmarkItemPrefix)); });
}

// The bookmark items' texts, numbered as the menu's file lists are: "1".."9",
// then the letters the menu's other items leave free.
std::vector<QString> BookmarkCaptions(const BookmarkMenu& menu, const std::string& taken) {
  // One accelerator key per item; `keys[i]` becomes part of the caption of item `i`.
  const std::vector<char> keys = MruAccelerators(menu.items.size(), taken);
  std::vector<QString> captions;
  for (std::size_t i = 0; i < menu.items.size(); ++i)
    captions.push_back(FromSystemText(BookmarkItemCaption(menu.items[i].caption, keys[i])));
  return captions;
}

}  // namespace

// Old bookmark items are found by the object-name prefix and removed first. Their deletion is
// deferred to the event loop, since the menu may be opening when this runs from aboutToShow.
void EbookCommands::RefreshBookmarkMenus() {
  if (!palm_) return;
  for (QAction* a : palm_->actions()) {
    if (a->objectName().startsWith(QLatin1String(kBookmarkItemPrefix))) {
      palm_->removeAction(a);
      a->deleteLater();
    }
  }
  TMDIChild* c = EbookChild();
  const BookmarkMenu menu = c ? BuildBookmarkMenu(c->DocFile->Bookmarks) : BookmarkMenu{};
  QAction* separator = docs_.Item(QStringLiteral("BookmarkSeparator"));
  QAction* more = docs_.Item(QStringLiteral("MoreBookmarks1"));
  if (separator) separator->setVisible(menu.separatorVisible);
  if (more) more->setVisible(menu.moreVisible);
  // The taken letters are counted after the removal, so only the menu's other items count.
  const std::vector<QString> captions = BookmarkCaptions(menu, LettersTaken(*palm_));
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    const BookmarkMenuItem& item = menu.items[i];
    auto* a = new QAction(captions[i], palm_);
    a->setObjectName(FromUtf8(item.name));
    a->setData(item.tag);
    connect(a, &QAction::triggered, this, [this, tag = item.tag] { JumpToBookmark(tag); });
    // Each item goes in above "More". When that item is missing, `more` is null and Qt appends the
    // item at the end.
    palm_->insertAction(more, a);
  }
  // The enable rules depend on whether bookmarks exist, so the command states are evaluated again.
  commands_.Refresh();
}

// Visibility and enabling come from the active window's state, while the bookmark items come from
// `child`'s own book.
void EbookCommands::AddPopupItems(TMDIChild& child, QMenu& menu) {
  EbookMenuState state = StateNow();
  const EbookMenuRules rules = EbookMenuEnabled(state);
  QAction* n4 = menu.addSeparator();
  n4->setObjectName(QStringLiteral("N4"));
  n4->setVisible(rules.popupVisible);
  QAction* check = menu.addAction(QStringLiteral("Check &on Palm"));
  check->setObjectName(QStringLiteral("CheckPalm1"));
  check->setVisible(rules.popupVisible);
  check->setEnabled(rules.checkPalm);
  connect(check, &QAction::triggered, this, &EbookCommands::CheckPalm1Click);
  QAction* install = menu.addAction(QStringLiteral("Install on &Palm"));
  install->setObjectName(QStringLiteral("InstallonPalm1"));
  install->setVisible(rules.popupVisible);
  install->setEnabled(rules.installOnPalm);
  connect(install, &QAction::triggered, this, &EbookCommands::InstallonPalm1Click);

  QMenu* bookmarks = menu.addMenu(QStringLiteral("&Bookmark"));
  bookmarks->setObjectName(QStringLiteral("Bookmark2"));
  const BookmarkMenu model = child.DocFile ? BuildBookmarkMenu(child.DocFile->Bookmarks) : BookmarkMenu{};
  // "More" first, so that the items, put above it, number around its letter.
  QAction* more = nullptr;
  if (model.moreVisible) {
    more = bookmarks->addAction(QStringLiteral("&More . . . "));
    more->setObjectName(QStringLiteral("MoreBookmarks2"));
    connect(more, &QAction::triggered, this, &EbookCommands::MoreBookmarks1Click);
  }
  // At this point the submenu holds at most "More", so the bookmark items avoid only its letter.
  const std::vector<QString> captions = BookmarkCaptions(model, LettersTaken(*bookmarks));
  for (std::size_t i = 0; i < model.items.size(); ++i) {
    const BookmarkMenuItem& item = model.items[i];
    auto* a = new QAction(captions[i], bookmarks);
    a->setObjectName(FromUtf8(item.name));
    a->setData(item.tag);
    connect(a, &QAction::triggered, this, [this, tag = item.tag] { JumpToBookmark(tag); });
    bookmarks->insertAction(more, a);
  }
  // The submenu is disabled when it has neither bookmark items nor "More".
  bookmarks->menuAction()->setEnabled(!bookmarks->isEmpty());
  // When English prompts are off, texts are assigned to the popup's items by object name.
  if (!EngPrompts)
    ApplyLibraryTexts(&menu, ParseTextAssignments("CheckPalm1 40778; InstallonPalm1 40777; Bookmark2 40587; "
                                                  "MoreBookmarks2 43704"));
}

// A tag is an index into the book's bookmark list, so it is checked against the list as it is now.
// Nothing happens for an index that is out of range.
void EbookCommands::JumpToBookmark(int index) {
  TMDIChild* c = EbookChild();
  if (!c || index < 0 || static_cast<std::size_t>(index) >= c->DocFile->Bookmarks.size()) return;
  const TBookmark& b = c->DocFile->Bookmarks[static_cast<std::size_t>(index)];
  TNvcCustomEditor& ed = c->CurrentDoc();
  // A stored line (1 or more) is used as is; otherwise the byte offset Position is turned into a
  // place.
  TTextPlace place = b.Line >= 1 ? TTextPlace{b.Line, b.Col} : PlaceOfOffset(LengthsOf(ed), ed.ParaCount(), b.Position);
  // Clamps the place into the text. For example, paragraph 10 in a 7-paragraph text becomes 7, and
  // a position past the end of the paragraph becomes ParaLength + 1, just after its last byte.
  place.Para = std::clamp(place.Para, 1, ed.ParaCount());
  place.Pos = std::clamp(place.Pos, 1, ed.ParaLength(place.Para) + 1);
  int32_t line = place.Para, col = place.Pos;
  // Converts the paragraph place into the editor's line and column in place, as SetCaretPosition
  // expects.
  ed.ParaToLine(line, col);
  ed.SetCaretPosition(line, col);
  if (c->CurrentEditor()) c->CurrentEditor()->setFocus();
}

// ---- Bookmark commands ----

std::optional<std::string> EbookCommands::AskBookmarkName(uint32_t promptEng) {
  // The prompt id and its pair differ by 50, like every GetMessageText pair in this file.
  platform::InputBoxRequest ask;
  ask.caption = GetMessageText(43731, 43781);
  ask.prompt = GetMessageText(promptEng, promptEng + 50);
  std::optional<std::string> name = platform::AskInputBox(ask);
  // A name that is too long is cut to kBookmarkNameMax bytes after the user is told. A cancelled
  // box returns nullopt.
  if (name && name->size() > kBookmarkNameMax) {
    MessageDlg(FormatMessage(GetMessageText(43733, 43783), {static_cast<int64_t>(kBookmarkNameMax)}),
               MsgDlgType::Information, platform::mbOK);
    name->resize(kBookmarkNameMax);
  }
  return name;
}

// Returns an index into the active e-book's bookmark list. It gives nullopt when there is no
// e-book, when the dialog is cancelled, or when the active window changed during the dialog.
std::optional<int> EbookCommands::ChooseBookmark(uint32_t engId) {
  TMDIChild* c = EbookChild();
  if (!c) return std::nullopt;
  std::vector<std::string> names;
  for (const TBookmark& b : c->DocFile->Bookmarks) names.push_back(b.Name);
  std::optional<int> chosen = Dialogs().ChooseBookmark(GetMessageText(engId, engId + 50), names);
  // The dialog ran the event loop: the window may have gone meanwhile.
  if (!chosen || EbookChild() != c || *chosen < 0 || static_cast<std::size_t>(*chosen) >= names.size())
    return std::nullopt;
  return chosen;
}

// Besides setting the modified flag, this refreshes the toolbar buttons and the command states,
// which depend on it.
void EbookCommands::MarkChanged(TMDIChild& child) {
  child.HebDoc().SetModified(true);
  docs_.UpdateButtons();
  commands_.Refresh();
}

// A new bookmark stores both the caret's byte offset from the start of the text and its paragraph
// and position.
void EbookCommands::AddPDBClick() {
  TMDIChild* c = EbookChild();
  if (!c) return;
  std::optional<std::string> name = AskBookmarkName(43732);
  // The input box ran the event loop, so the active window is checked again.
  if (!name || EbookChild() != c) return;
  const TNvcCustomEditor& ed = c->CurrentDoc();
  const TTextPlace place = CaretPlace(ed);
  c->DocFile->AddBookmark(*name, OffsetOfPlace(LengthsOf(ed), ed.ParaCount(), place), place.Para, place.Pos);
  MarkChanged(*c);
  RefreshBookmarkMenus();
}

// ChooseBookmark has already checked that the e-book window is unchanged, so `c` is not null here.
// The names are unchanged as well, so the menus are not rebuilt.
void EbookCommands::Update1Click() {
  std::optional<int> i = ChooseBookmark(43734);
  if (!i) return;
  TMDIChild* c = EbookChild();
  const TNvcCustomEditor& ed = c->CurrentDoc();
  const TTextPlace place = CaretPlace(ed);
  c->DocFile->SetBookmark(static_cast<std::size_t>(*i), OffsetOfPlace(LengthsOf(ed), ed.ParaCount(), place), place.Para,
                          place.Pos);
  MarkChanged(*c);
}

void EbookCommands::Rename1Click() {
  std::optional<int> i = ChooseBookmark(43735);
  if (!i) return;
  TMDIChild* c = EbookChild();
  std::optional<std::string> name = AskBookmarkName(43737);
  // A second dialog ran, so the window is checked again before the rename.
  if (!name || EbookChild() != c) return;
  c->DocFile->RenameBookmark(static_cast<std::size_t>(*i), *name);
  MarkChanged(*c);
  RefreshBookmarkMenus();
}

// Deleting shifts the later bookmarks down by one index, so the menus are rebuilt to keep their
// tags matching the list.
void EbookCommands::Delete2Click() {
  std::optional<int> i = ChooseBookmark(43800);
  if (!i) return;
  TMDIChild* c = EbookChild();
  c->DocFile->DeleteBookmark(static_cast<std::size_t>(*i));
  MarkChanged(*c);
  RefreshBookmarkMenus();
}

// The chosen index is the same number used as a bookmark item's tag.
void EbookCommands::MoreBookmarks1Click() {
  if (std::optional<int> i = ChooseBookmark(43736)) JumpToBookmark(*i);
}

// ---- Properties and settings ----

void EbookCommands::Properties2Click() {
  // The dialog is opened as editable, so a confirmed choice is returned.
  TMDIChild* c = EbookChild();
  if (!c) return;
  std::optional<DatabaseInfoChoice> choice = Dialogs().DatabaseInfo(*c->DocFile, true);
  if (!choice || EbookChild() != c) return;
  TDocFile& book = *c->DocFile;
  // The values take effect at the next save of the e-book.
  book.Name = choice->name.substr(0, 31);
  book.ReadOnly = choice->readOnly;
  book.Backup = choice->backup;
  book.Overwrite = choice->overwrite;
  book.ForceReset = choice->forceReset;
  book.NoBeam = choice->noBeam;
  book.Compressed = choice->compressed;
  MarkChanged(*c);
}

// Passes the current desktop folder in, so a change can be detected when the dialog returns.
void EbookCommands::Settings1Click() {
  std::optional<EbookSettingsChoice> choice = Dialogs().Settings(*settings_, PalmDesktopFolder());
  if (!choice) return;
  if (choice->desktopFolder != PalmDesktopFolder()) {
    SetPalmDesktopFolder(choice->desktopFolder);
    // Re-probing replaces settings_, so `s` below is bound afterwards and the choices land on the
    // new settings.
    ProbeDesktop();
  }
  TSettings& s = *settings_;
  s.DefaultDirectory = choice->defaultDirectory;
  s.EditMode = choice->editMode;
  s.BookmarkScan = choice->bookmarkScan;
  // Integration is changed only when the desktop was found and the choice differs. The
  // registration runs inside Guarded.
  if (s.DesktopFound && choice->integrate != s.IntegrateWithDesktop) {
    s.IntegrateWithDesktop = choice->integrate;
    Guarded([&] {
      if (choice->integrate)
        IntegrateWithDesktop(platform::ProgramFile());
      else
        RemoveFromDesktop();
    });
  }
  // Writes the settings, then refreshes the commands, whose rules may depend on them.
  s.Save();
  commands_.Refresh();
}

// ---- Installing ----

void EbookCommands::InstallDialog(const std::string& file) {
  // A fresh TUserData on each call, so the list of users is current.
  std::unique_ptr<TUserData> users;
  try {
    users = std::make_unique<TUserData>();
  } catch (const EPalmDesktopError&) {
  }
  const std::string shown = FileNameInMessage(std::filesystem::path(file).filename().string());
  // With exactly one user, the file is installed without a dialog; a failure is reported after the
  // notice.
  if (users && users->Count() == 1) {
    const bool ok = users->InstallFile(0, file);
    MessageDlg(FormatMessage(GetMessageText(43739, 43789), {users->UserName(0)}), MsgDlgType::Information, platform::mbOK);
    if (!ok)
      MessageDlg(FormatMessage(GetMessageText(43740, 43790), {shown, users->UserName(0)}), MsgDlgType::Warning,
                 platform::mbOK);
    return;
  }
  std::vector<std::string> names;
  for (int i = 0; users && i < users->Count(); ++i) names.push_back(users->UserName(i));
  // With no desktop, the user dialog still opens with an empty list, and nothing is installed.
  std::optional<int> chosen = Dialogs().ChooseUser(names, users ? users->LastUserIndex() : 0);
  if (!chosen || !users) return;
  if (!users->InstallFile(*chosen, file))
    MessageDlg(FormatMessage(GetMessageText(43740, 43790), {shown, users->UserName(*chosen)}), MsgDlgType::Warning,
               platform::mbOK);
}

void EbookCommands::Install1Click() {
  if (TMDIChild* c = EbookChild()) InstallDialog(c->DocFile->FileName);
}

void EbookCommands::InstallonPalm1Click() {
  // A QPointer, because saving can run the event loop and close the window; the check after
  // SaveChild catches that case.
  QPointer<TMDIChild> c = docs_.ActiveChild();
  if (!c) return;
  if (c->HebDoc().Modified()) {
    // An unsaved document is installed only when autosave is on; otherwise the user is told, and
    // nothing happens.
    if (!docs_.Options.Timer.AutoSave) {
      MessageDlgById(43738, 43788, MsgDlgType::Information, platform::mbOK);
      return;
    }
    if (!docs_.SaveChild(*c) || !c) return;
  }
  const std::string name = c->HebDoc().FileName();
  // An e-book that is its own file goes to the desktop as it is: never
  // written again, so an eReader book is not turned into a plain Doc.
  if (c->DocFile && IsPdbFileName(name) && SameFile(c->DocFile->FileName, name)) {
    InstallDialog(name);
    return;
  }
  // Any other document goes as a copy under its own base name in the
  // program's private temporary folder, never beside the document.
  std::string file;
  // Guarded reports whether the copy was written. `file` is set only once its path has been
  // computed, so an earlier failure leaves it empty.
  const bool written = Guarded([&] {
    const std::filesystem::path folder = std::filesystem::path(platform::UserTempFolder()) / "install";
    std::filesystem::create_directories(folder);
    const std::string title = EbookTitleOf(PdbNameOf(name));
    file = (folder / (title + ".pdb")).string();
    TDocFile book = c->DocFile ? *c->DocFile : TDocFile::CreateNew(file, false, title);
    book.SetFileName(file);
    book.Save(EbookTextForBook(book.LogicalOrder, c->HebDoc().Text(), c->HebDoc().Engm()));
  });
  if (written) InstallDialog(file);
  std::error_code ec;
  // The temporary copy is removed whether or not installing succeeded; errors from the removal are
  // ignored.
  if (!file.empty()) std::filesystem::remove(file, ec);
}

// Opens the copy with the document's .pdb base name from DocCheckDirectory. Nothing happens when
// no folder is set or no such regular file exists.
void EbookCommands::CheckPalm1Click() {
  TMDIChild* c = docs_.ActiveChild();
  if (!c || settings_->DocCheckDirectory.empty()) return;
  const std::string base = std::filesystem::path(PdbNameOf(c->HebDoc().FileName())).filename().string();
  const std::string backedUp = (std::filesystem::path(settings_->DocCheckDirectory) / base).string();
  std::error_code ec;
  if (std::filesystem::is_regular_file(backedUp, ec)) docs_.OpenFile(backedUp, 255, true);
}

// The returned pointer does not own the object; `docs` does, as its QObject parent.
EbookCommands* AttachEbookCommands(MainCommands& commands, DocumentWindows& docs, QMenu* palm) {
  auto* ebooks = new EbookCommands(commands, docs, palm);
  ebooks->setObjectName(QStringLiteral("EbookCommands"));
  return ebooks;
}

}  // namespace nuvel
