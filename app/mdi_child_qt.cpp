/*
 * Implements the document window: an MDI subwindow holding a vertical splitter with one editor, or
 * two after a split. It routes the editors' keys, focus and user commands to the owner's menu
 * items and to the macro player. The owner supplies the option checks, the controller and the
 * commands, and is told when the window closes or is destroyed. current_ follows the focused
 * editor, so commands, macros and block operations act on the pane last focused, while Doc()
 * always names the lower editor. InUse guards let a window closed during its own use live on until
 * the last guard ends.
 */
#include "app/mdi_child_qt.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>

#include "app/close_query.h"
#include "app/document_windows_qt.h"
#include "app/main_commands_qt.h"
#include "app/macro_script.h"
#include "app/new_doc_numbers.h"
#include "app/user_commands.h"
#include "core/file_messages.h"
#include "core/message_texts.h"
#include "core/shared_state.h"
#include "editor/heb_text_editor_widget_qt.h"
#include "editor/heb_text_editor.h"
#include "editor/para_list.h"
#include "editor/text_file_editor.h"
#include "formats/doc_file.h"
#include "platform/virtual_keys.h"
#include "ui/interface_texts.h"
#include "ui/interface_texts_qt.h"
#include "ui/message_format.h"

namespace nuvel {

// Feeds one macro byte to an editor. When a WordStar prefix is already pending, even a Tab goes
// through the key path, so the prefix gets its second key. In an editor that is not a
// THebTextEditor, 13 makes a new line and bytes from 32 up type as characters. Every other byte
// below 32 except 9 is dropped there: byte 10, for example, types nothing.
void TypeMacroByte(TNvcEditorWidget& w, uint8_t byte) {
  TNvcCustomEditor& e = w.Editor();
  auto* heb = dynamic_cast<THebTextEditor*>(&e);
  const bool prefixPending = heb && heb->WordStarPrefix() != 0;
  if (byte == 9 && !prefixPending) {
    // A Tab types what the Tab key types.
    e.DoCommand(ccTab, 9);
    return;
  }
  if (heb) {
    // In a document kept in reading order a character goes in as the
    // writer types it, where the caret stands in the text as it reads, and
    // without the keyboard layer: "ab" types "ab" whichever keyboard is on.
    // Control characters, the key after a WordStar prefix and every key of
    // the system's visual forms go through the editor's WordStar
    // translation of fed keys, in the stored order.
    if (heb->LogicalOrder() && byte >= 32 && !prefixPending) {
      heb->DoCommand(ccChar, byte);
      return;
    }
    heb->ExecKey(byte);
    return;
  }
  if (byte == 13)
    e.DoCommand(ccNewLine, 13);
  else if (byte >= 32)
    e.KeyChar(byte);
}

// Builds the splitter with the single lower editor, which is also current_, then applies the
// stored editor look and the owner's options. Children may not collapse, so a pane never shrinks
// to nothing. The window deletes itself on close unless closeEvent turns that off while the window
// is in use.
TMDIChild::TMDIChild(DocumentWindows& owner) : owner_(owner), ownerAlive_(&owner) {
  setAttribute(Qt::WA_DeleteOnClose);
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("SplitPanel"));
  splitter_->setHandleWidth(5);
  splitter_->setChildrenCollapsible(false);
  editor_ = MakeEditor();
  editor_->setObjectName(QStringLiteral("Editor"));
  splitter_->addWidget(editor_);
  setWidget(splitter_);
  current_ = editor_;
  lastClientHeight_ = height();
  look_ = ReadEditorLook();
  ApplyEditorLook(*editor_, look_);
  ApplyOptions();
}

namespace {
// The modal dialogs shown now.
QList<QPointer<QWidget>> OpenModalDialogs() {
  QList<QPointer<QWidget>> open;
  // Only visible, modal QDialog top-level windows count; a hidden or modeless dialog is left out,
  // so closeEvent never rejects it.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QDialog*>(w) && w->isModal() && w->isVisible()) open.append(w);
  }
  return open;
}
}  // namespace

// The first of nested guards records the modal dialogs already open. closeEvent later rejects only
// the dialogs opened after that, so a dialog that was there before the use began stays.
TMDIChild::InUse::InUse(TMDIChild& child) : child_(child) {
  if (child_.uses_++ == 0) child_.dialogsBefore_ = OpenModalDialogs();
}

// The last guard to end deletes a window that was closed while in use. The deletion happens later,
// through the event loop, so the code that held the guard returns through a live object first.
TMDIChild::InUse::~InUse() {
  if (--child_.uses_ == 0 && child_.closedInUse_) child_.deleteLater();
}

// The owner is told only while ownerAlive_ still points to it; when the owner was destroyed first,
// the call is skipped.
TMDIChild::~TMDIChild() {
  if (ownerAlive_) owner_.ChildDestroyed(this);
}

// Every editor, lower or top, is made here with the same hooks. The event filter installed below
// is what lets this window see the editor's focus changes and keys (eventFilter, FormKeyDown).
TNvcEditorWidget* TMDIChild::MakeEditor() {
  auto* w = new THebTextEditorWidget();
  w->SetController(owner_.Controller());
  TNvcCustomEditor& m = w->Editor();
  // A document's visual forms are searched as they read, as its other forms are.
  if (auto* heb = dynamic_cast<THebTextEditor*>(&m)) heb->SetSearchAsItReads(true);
  // User commands from either editor go to EditorUserCommand, which acts on current_ rather than
  // on the editor that raised them.
  m.OnUserCommand = [this](TNvcCustomEditor&, TNvcCommand command) { EditorUserCommand(command); };
  // Any status change refreshes the owner's buttons; the line and column passed in are not used.
  m.OnShowStatus = [this](TNvcCustomEditor&, int32_t, int32_t) {
    owner_.UpdateButtons();
  };
  // Where memory cannot keep what a Replace All would change, the user
  // chooses before anything changes.
  w->HebEditor().ConfirmReplaceWithoutUndo = [] {
    return MessageDlg(FileMessageText(FileMessage::ReplaceAllWithoutUndo, {}), MsgDlgType::Confirmation,
                      platform::mbYes | platform::mbNo) == platform::mrYes;
  };
  w->installEventFilter(this);
  return w;
}

// The lower editor's document, whichever pane has focus. The cast is of a reference, so it throws
// std::bad_cast if that editor is not a text file editor.
TNvcCustomTextFileEditor& TMDIChild::Doc() const {
  return dynamic_cast<TNvcCustomTextFileEditor&>(editor_->Editor());
}

// Relies on MakeEditor always making a THebTextEditorWidget.
THebTextEditor& TMDIChild::HebDoc() const { return static_cast<THebTextEditorWidget*>(editor_)->HebEditor(); }

TNvcCustomTextFileEditor& TMDIChild::CurrentDoc() const {
  return dynamic_cast<TNvcCustomTextFileEditor&>(current_->Editor());
}

std::string TMDIChild::Caption() const { return caption_; }

// caption_ keeps the bytes as given. The title decodes them as a file name with QFile::decodeName.
void TMDIChild::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  // Shown as one left-to-right run, so that a path reads right also in a
  // right-to-left interface.
  setWindowTitle(QChar(0x2066) + QFile::decodeName(QByteArray(caption.data(), static_cast<qsizetype>(caption.size()))) +
                 QChar(0x2069));
}

// The first call adds a top editor that copies the lower one's fixed and second fonts, key type
// and Hebrew screen font, and attaches it to the lower editor; the next call removes it. A new top
// editor shows its selection even without focus. The split halves the splitter's height with the
// odd pixel going to the top: 301 pixels give 151 and 150.
void TMDIChild::ToggleSplit() {
  if (!topEditor_) {
    topEditor_ = MakeEditor();
    topEditor_->setObjectName(QStringLiteral("TopEditor"));
    topEditor_->Editor().SetHideSelection(false);
    topEditor_->FixedFont().Assign(editor_->FixedFont());
    auto* top = static_cast<THebTextEditorWidget*>(topEditor_);
    auto* main = static_cast<THebTextEditorWidget*>(editor_);
    top->SetSecondFont(main->SecondFont());
    top->HebEditor().SetKeyType(main->HebEditor().KeyType());
    top->HebEditor().SetHebScreenFont(main->HebEditor().HebScreenFont());
    splitter_->insertWidget(0, topEditor_);
    ApplyEditorLook(*topEditor_, look_);
    ApplyEditorOptions(*topEditor_);
    topEditor_->Editor().Attach(&editor_->Editor());
    int h = splitter_->height();
    splitter_->setSizes({h - h / 2, h / 2});
  } else {
    // current_ goes back to the lower editor before the top one is deleted, so it never points at
    // a freed widget.
    current_ = editor_;
    TNvcEditorWidget* top = topEditor_;
    topEditor_ = nullptr;
    delete top;
    editor_->setFocus();
  }
  // The Split menu item's check follows the state after the toggle.
  if (QAction* split = owner_.Item("Split1")) split->setChecked(SplitView());
}

void TMDIChild::SetLook(const EditorLook& look) {
  // The look is kept so that a top editor made later by ToggleSplit gets it too.
  look_ = look;
  ApplyEditorLook(*editor_, look_);
  if (topEditor_) ApplyEditorLook(*topEditor_, look_);
}

void TMDIChild::ApplyOptions() {
  ApplyEditorOptions(*editor_);
  if (topEditor_) ApplyEditorOptions(*topEditor_);
}

// Reads the owner's checked menu items and options. The tab-type checks are tested in turn, so if
// several are checked the last one, Smart, wins; with none checked the editor keeps its tab type.
// Wrap to Window replaces the wrap column with the visible column count, but only once the editor
// reports that count above 0.
void TMDIChild::ApplyEditorOptions(TNvcEditorWidget& w) {
  TNvcCustomEditor& e = w.Editor();
  e.SetReadOnly(owner_.Checked("ReadOnly1"));
  e.SetTabSize(static_cast<uint8_t>(owner_.Options.TabSize));
  e.SetWordWrap(owner_.Checked("Wordwrap1"));
  e.SetWrapColumn(owner_.Options.WrapColumn);
  e.SetAutoIndent(owner_.Checked("Autoindentation1"));
  if (auto* f = dynamic_cast<TNvcCustomTextFileEditor*>(&e)) f->SetMakeBackup(owner_.Checked("Createbackupfile1"));
  if (owner_.Checked("Fixedtabs1")) e.SetTabType(TTabType::ttFixed);
  if (owner_.Checked("Realtabs1")) e.SetTabType(TTabType::ttReal);
  if (owner_.Checked("Smarttabs1")) e.SetTabType(TTabType::ttSmart);
  if (owner_.Checked("WraptoWindow1") && e.VisibleColumns() > 0) e.SetWrapColumn(e.VisibleColumns());
  if (auto* heb = dynamic_cast<THebTextEditor*>(&e); heb && owner_.ApplyLanguageOptions) owner_.ApplyLanguageOptions(*heb);
}

// Only the two editors of this window are acted on. A focus change makes that pane current_, and a
// key that FormKeyDown handles goes no further.
bool TMDIChild::eventFilter(QObject* watched, QEvent* e) {
  auto* w = qobject_cast<TNvcEditorWidget*>(watched);
  if (w && (w == editor_ || w == topEditor_)) {
    if (e->type() == QEvent::FocusIn) {
      current_ = w;
    } else if (e->type() == QEvent::KeyPress) {
      if (FormKeyDown(static_cast<QKeyEvent*>(e))) return true;
    }
  }
  return QMdiSubWindow::eventFilter(watched, e);
}

bool TMDIChild::FormKeyDown(QKeyEvent* key) {
  Qt::KeyboardModifiers m = key->modifiers();
  bool ctrl = m & Qt::ControlModifier, shift = m & Qt::ShiftModifier, alt = m & Qt::AltModifier;
  // With the WordStar commands Ctrl+C pages down once; the key goes no
  // further, so the editor's own table does not page a second time. With
  // the Windows shortcuts it copies, through the editor's own table.
  if (ctrl && !shift && !alt && key->key() == Qt::Key_C && owner_.Checked("WordStarCommands1")) {
    current_->Editor().DoCommand(ccNextPage, 0);
    return true;
  }
  // Shift+Delete cuts.
  if (key->key() == Qt::Key_Delete) {
    platform::TShiftState state;
    state.Shift = shift;
    state.Ctrl = ctrl;
    state.Alt = alt;
    // The Hebrew editor decides whether this Delete with these modifiers is its cut. When it
    // declines, the key is not a digit, so FormKeyDown returns false and the editor gets it.
    if (auto* heb = dynamic_cast<THebTextEditor*>(&current_->Editor());
        heb && heb->ShiftDeleteKey(platform::VK_DELETE, state))
      return true;
  }
  // Digits by position, so that they work under any keyboard layout.
  int digit = -1;
  quint32 sc = key->nativeScanCode();
  // X11 key codes 10 to 18 give digits 1 to 9 (code minus 9), and 19 gives 0. Any other scan code
  // falls back to the key value, so Qt::Key_5 gives 5.
  if (sc >= 10 && sc <= 19) digit = sc == 19 ? 0 : static_cast<int>(sc) - 9;  // X11 keycodes of 1..9, 0
  if (digit < 0 && key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) digit = key->key() - Qt::Key_0;
  if (digit < 0) return false;
  // A digit becomes a command only for the modifier combinations that DocumentDigitCommand maps;
  // any other digit key is left to the editor.
  if (auto cmd = DocumentDigitCommand(ctrl, shift, alt, digit)) {
    EditorUserCommand(*cmd);
    return true;
  }
  return false;
}

void TMDIChild::EditorUserCommand(TNvcCommand command) {
  // Decodes the command and runs its action. Most actions run the owner's menu items by component
  // name, so they behave as if chosen from the menu.
  UserCommand uc = DecodeUserCommand(command);
  TNvcCustomEditor& e = current_->Editor();
  switch (uc.action) {
    case UserAction::None: break;
    case UserAction::PlayMacro:
      // A slot outside 0 to kMacroSlots - 1 plays nothing.
      if (uc.slot >= 0 && uc.slot < kMacroSlots) PlayMacroText(MacroKeys[static_cast<size_t>(uc.slot)]);
      break;
    case UserAction::Find: owner_.RunItem("Find1"); break;
    case UserAction::Replace: owner_.RunItem("Replace1"); break;
    case UserAction::FindNext:
      // Nothing searched yet: Find Next asks as Find does.
      owner_.RunItem(owner_.SearchString.empty() ? "Find1" : "Findnext1");
      break;
    case UserAction::Open: owner_.Open1Click(); break;
    case UserAction::SaveAndClose: {
      // Closed only when the save wrote the file: a save cancelled or
      // refused keeps the window, changed or not.
      if (owner_.SaveChild(*this)) close();
      break;
    }
    case UserAction::Save: owner_.Save1Click(); break;
    case UserAction::FlipCase: owner_.RunItem("ChangeCaseofCharacter1"); break;
    case UserAction::GotoChar: {
      // The Go To Character item runs with WsQTKey set to '<', and WsQTKey is set to 7 once it
      // returns.
      WsQTKey = '<';
      owner_.RunItem("GotoChar1");
      WsQTKey = 7;
      break;
    }
    case UserAction::BlockBegin:
    case UserAction::BlockEnd:
    case UserAction::CopyBlock:
    case UserAction::DeleteBlock:
    case UserAction::MoveBlock: BlockCommand(command); break;
    case UserAction::CutWord: owner_.RunItem("CutaWord1"); break;
    case UserAction::ReformatParagraph: owner_.RunItem("ReformatParagraph1"); break;
    case UserAction::BuiltInFilter: owner_.RunBuiltInFilter(uc.filterKind); break;
    case UserAction::MacroFind: MacroFindReplace(false); break;
    case UserAction::MacroReplace: MacroFindReplace(true); break;
    case UserAction::NextParagraph: {
      // The caret's line and column are turned into a paragraph, and the caret goes to position 1
      // of the next one. On the last paragraph (para equal to ParaCount) the caret stays.
      int32_t col = 0;
      int32_t line = e.GetCaretPosition(col);
      int32_t para = line, pos = col;
      e.LineToPara(para, pos);
      if (para < e.ParaCount()) e.MoveCaretToPara(para + 1, 1, false);
      break;
    }
  }
}

namespace {

// The block markers 100 and 101 as (line, column); line 0 when unset.
int32_t BlockMarkerLine(TNvcCustomEditor& e, int n, int32_t& col) {
  // Paragraph 0 marks an unset marker. A set marker is turned from its paragraph and position into
  // a line and column through the paragraph list.
  TParaPos m = e.ParaList().Marker(n);
  col = 0;
  if (m.Para == 0) return 0;
  uint32_t c = 0;
  auto line = static_cast<int32_t>(e.ParaList().LineOf(m.Para, m.Pos, c));
  col = static_cast<int32_t>(c);
  return line;
}

void SetBlockMarker(TNvcCustomEditor& e, int n) {
  int32_t col = 0;
  // SetMarker takes the caret's line and column; BlockMarkerLine reads the marker back as a
  // paragraph and position.
  int32_t line = e.GetCaretPosition(col);
  e.ParaList().SetMarker(n, static_cast<uint32_t>(line), static_cast<uint32_t>(col));
}

}  // namespace

// Works on current_'s block markers. Setting the begin marker while an end one is set selects the
// block with the caret at its start; setting the end marker selects it with the caret at its end.
// Unless both markers are set, selectBlock fails and the copy, delete and move cases do nothing.
void TMDIChild::BlockCommand(TNvcCommand command) {
  TNvcCustomEditor& e = current_->Editor();
  constexpr int kBegin = TNvcParaList::kBlockBeginMarker;
  constexpr int kEnd = TNvcParaList::kBlockEndMarker;
  auto selectBlock = [&](bool caretAtEnd) {
    int32_t bc = 0, ec = 0;
    int32_t bl = BlockMarkerLine(e, kBegin, bc);
    int32_t el = BlockMarkerLine(e, kEnd, ec);
    if (bl <= 0 || el <= 0) return false;
    e.SetSelection(bl, bc, el, ec, caretAtEnd);
    return true;
  };
  int32_t unused = 0;
  switch (command) {
    case 314:
      SetBlockMarker(e, kBegin);
      if (BlockMarkerLine(e, kEnd, unused) > 0) selectBlock(false);
      break;
    case 315:
      SetBlockMarker(e, kEnd);
      if (BlockMarkerLine(e, kBegin, unused) > 0) selectBlock(true);
      break;
    case 316: {
      // Copy: the caret's place is saved before the selection moves the caret, so the copy is
      // pasted where the caret stood. A failed copy pastes nothing.
      int32_t col = 0;
      int32_t line = e.GetCaretPosition(col);
      if (!selectBlock(false)) break;
      bool copied = e.CopyToClipboard();
      e.SetCaretPosition(line, col);
      if (copied) e.PasteFromClipboard();
      break;
    }
    case 317:
      if (selectBlock(false)) e.DeleteSelection();
      break;
    case 318:
    case 319: {
      // Move: the block is cut, then pasted at the caret's saved line and column.
      int32_t col = 0;
      int32_t line = e.GetCaretPosition(col);
      if (!selectBlock(false)) break;
      e.CutToClipboard();
      e.SetCaretPosition(line, col);
      e.PasteFromClipboard();
      break;
    }
    default: break;
  }
}

// Runs each action from InterpretMacro, in order, against current_. macroBuf_ keeps the last
// played text, and MacroFindReplace later reads its find and replacement texts from it. Open goes
// through Open1Click rather than RunItem. A menu code with no item name is skipped, and a file
// action with no name lets the owner ask for one.
void TMDIChild::PlayMacroText(std::string_view text) {
  // The player works on its own copy: a macro that plays another cannot
  // change the text it is reading.
  const std::string own(text);
  macroBuf_ = own;
  for (const MacroAction& a : InterpretMacro(own)) {
    switch (a.kind) {
      case MacroAction::Kind::Type: TypeMacroByte(*current_, a.byte); break;
      case MacroAction::Kind::ClickMenu:
        if (auto name = MacroMenuItemName(a.menu)) {
          if (*name == "Open1")
            owner_.Open1Click();
          else
            owner_.RunItem(QString::fromLatin1(name->data(), static_cast<qsizetype>(name->size())));
        }
        break;
      case MacroAction::Kind::PlayFile: owner_.PlayMacroFile(a.file); break;
      case MacroAction::Kind::ChooseFile: owner_.PlayMacroFile({}); break;
    }
  }
}

// Reads the find text from the start of the last played macro text and, for a replace, the
// replacement right after it. Both searches use the owner's search options with fixed bits added
// or cleared. When nothing is found, the user sees a message quoting the find text.
void TMDIChild::MacroFindReplace(bool replace) {
  size_t pos = 0;
  std::string find = ReadMacroText(macroBuf_, pos);
  TNvcCustomEditor& e = current_->Editor();
  uint16_t options = owner_.Options.SearchOptions;
  bool found;
  if (replace) {
    std::string with = ReadMacroText(macroBuf_, pos);
    found = e.Replace(find, with, static_cast<uint16_t>(options | 0x10 | 0x400));
  } else {
    found = e.Replace(find, {}, static_cast<uint16_t>((options & ~0x30) | 0x200));
  }
  if (!found) {
    MessageDlg(FormatMessage(GetMessageText(38414, 41114), {find}), MsgDlgType::Information, platform::mbOK);
  }
}

// Only the lower editor's wrap column follows the new width here. lastClientHeight_ keeps the
// height after each resize.
void TMDIChild::resizeEvent(QResizeEvent* e) {
  QMdiSubWindow::resizeEvent(e);
  if (owner_.Checked("WraptoWindow1")) editor_->Editor().SetWrapColumn(editor_->Editor().VisibleColumns());
  lastClientHeight_ = height();
}

// Builds a fresh menu on each right click. The case items, Cut and Copy, and the separators after
// them show only while current_ has a selection. This menu's Save item runs the main Save1.
void TMDIChild::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("PopupMenu1"));
  bool sel = current_->Editor().HasSelection();
  auto add = [&](const char* name, const char* text, const char* item, bool visible = true) {
    QAction* a = menu.addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(name));
    a->setVisible(visible);
    QString target = QString::fromLatin1(item);
    // Each item runs the main menu's command, when that can run now.
    a->setEnabled(owner_.Commands() && owner_.Commands()->Enabled(target));
    connect(a, &QAction::triggered, this, [this, target] { owner_.RunItem(target); });
  };
  add("BlockLowerCase1", "&Lower Case", "BlockLowerCase1", sel);
  add("SelUpperCase1", "Upp&er Case", "SelUpperCase1", sel);
  add("UpandDown1", "Up &and Down", "UpandDown1", sel);
  add("SelFill1", "&Fill", "SelFill1", sel);
  menu.addSeparator()->setVisible(sel);
  add("Save2", "&Save", "Save1");
  menu.addSeparator();
  add("Undo1", "&Undo", "Undo1");
  add("Redo1", "Re&do", "Redo1");
  add("CutS1", "Cu&t", "Cut1", sel);
  add("CopyS1", "&Copy", "Copy1", sel);
  menu.addSeparator()->setVisible(sel);
  add("Find2", "F&ind", "Find1");
  add("Replace2", "&Replace", "Replace1");
  add("FindAgain2", "Find A&gain", "Findnext1");
  // The Palm items added next take their Hebrew texts themselves.
  if (!EngPrompts) {
    ApplyLibraryTexts(&menu, MdiChildTexts());
    menu.setLayoutDirection(Qt::RightToLeft);
  }
  if (owner_.OnChildPopup) owner_.OnChildPopup(*this, menu);
  menu.exec(e->globalPos());
}

void TMDIChild::closeEvent(QCloseEvent* e) {
  // The close query runs once: after it is accepted, closeAccepted_ skips it, so a later close
  // does not ask again. A refusal ignores the event and the window stays.
  if (!closeAccepted_) {
    CloseQueryDocument doc;
    TNvcCustomTextFileEditor& d = Doc();
    doc.modified = d.Modified();
    doc.textLength = d.TextLength();
    doc.untitled = IsUntitledName(d.FileName());
    doc.collectTarget = owner_.CollectTarget == this;
    doc.saveChangesText = owner_.SaveChangesText(Caption());
    doc.closeCollectText = owner_.CloseCollectText(Caption());
    struct Actions : CloseQueryActions {
      TMDIChild& w;
      explicit Actions(TMDIChild& c) : w(c) {}
      void BringToFront() override {
        if (w.mdiArea()) w.mdiArea()->setActiveSubWindow(&w);
        w.editor_->setFocus();
      }
      bool Save() override { return w.owner_.SaveChild(w); }
      bool SaveAs() override { return w.owner_.SaveChildAs(w, false); }
      void StopCollecting() override { w.owner_.StopCollecting(); }
    } actions(*this);
    if (!RunCloseQuery(doc, actions)) {
      e->ignore();
      return;
    }
    closeAccepted_ = true;
  }
  // The window was closed while an InUse guard lives. Delete-on-close is turned off so the object
  // outlives the close until the last guard's destructor. Every modal dialog opened since the
  // first guard is rejected so that the use can finish.
  if (uses_ > 0 && !closedInUse_) {
    closedInUse_ = true;
    setAttribute(Qt::WA_DeleteOnClose, false);
    for (QWidget* w : OpenModalDialogs()) {
      if (!dialogsBefore_.contains(w)) static_cast<QDialog*>(w)->reject();
    }
  }
  // The owner hears of the close before the base class handles the event.
  owner_.ChildClosing(this);
  QMdiSubWindow::closeEvent(e);
}

}  // namespace nuvel
