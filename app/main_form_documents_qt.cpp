/*
 * Builds the document-window manager over the main form's client area, menu items, buttons and
 * panels, then registers every command group on the form's command table inside one batch. It then
 * points the form's hooks (open, keyboard, direction, options, window state) at whichever document
 * is active, and points the manager's hooks back at the form's keyboard model. A status-bar mark
 * follows desktop-wide macro recording. A close guard asks every document window before the main
 * window may close.
 */
#include "app/main_form_documents_qt.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/document_windows_qt.h"
#include "app/conversion_wizard_command_qt.h"
#include "app/mdi_about_qt.h"
#include "app/text_search_command_qt.h"
#include "app/ebook_commands_qt.h"
#include "app/edit_commands_qt.h"
#include "app/help_window_qt.h"
#include "app/macro_commands_qt.h"
#include "tools/macro_magic_qt.h"
#include "app/tool_dialog_commands_qt.h"
#include "app/restore_factory_qt.h"
#include "app/send_mail_qt.h"
#include "app/file_view_command_qt.h"
#include "app/filter_commands_qt.h"
#include "app/main_commands_qt.h"
#include "app/main_form_qt.h"
#include "app/search_commands_qt.h"
#include "app/preferences_command_qt.h"
#include "app/print_command_qt.h"
#include "app/onscreen_keyboard_command_qt.h"
#include "app/text_service_commands_qt.h"
#include "app/mdi_child_qt.h"
#include "app/menu_lists_qt.h"
#include "app/toolbar_wrap_qt.h"
#include "core/guarded_call.h"
#include "core/message_texts.h"
#include "core/shared_state.h"
#include "editor/heb_text_editor.h"
#include "editor/keyboard_layers.h"
#include "editor/text_file_editor.h"

namespace nuvel {
namespace {

// Runs the document windows' close queries before the main window closes;
// a window the user keeps keeps the program running.
class CloseGuard : public QObject {
 public:
  // Parented to the form, so it is deleted with it; AttachDocumentWindows installs it as the
  // form's event filter.
  CloseGuard(TMainForm& form, DocumentWindows& docs, MainMenuLists& lists)
      : QObject(&form), form_(form), docs_(docs), lists_(lists) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Close) {
      // Each child runs its own close query. At the first refusal the close event is ignored and
      // consumed, so the main window stays open, later children are not asked, and the children
      // closed before it stay closed.
      for (TMDIChild* c : docs_.Children()) {
        if (!c->close()) {
          e->ignore();
          return true;
        }
      }
      // The menu lists' state is written only when the form is not closing without saving.
      if (!form_.ClosingWithoutSaving()) lists_.SaveState();
    }
    // A close that every child allowed goes on to the form.
    return QObject::eventFilter(watched, e);
  }

 private:
  TMainForm& form_;
  DocumentWindows& docs_;
  MainMenuLists& lists_;
};

// The keyboard type of the active document's editor, as the Languages menu
// reaches it.
class ActiveDocumentKeyboard : public KeyboardDocument {
 public:
  explicit ActiveDocumentKeyboard(DocumentWindows& docs) : docs_(&docs) {}
  bool Active() const { return docs_ && docs_->ActiveChild(); }
  // Both calls need an active child; the form reaches them only through ActiveKeyboard, which
  // hands out null when Active() is false.
  TKeytype KeyType() const override { return docs_->ActiveChild()->HebDoc().KeyType(); }
  void SetKeyType(TKeytype type) override { docs_->ActiveChild()->HebDoc().SetKeyType(type); }

 private:
  // Guarded, so a destroyed manager reads as no active document rather than a dangling one.
  QPointer<DocumentWindows> docs_;
};

}  // namespace

DocumentWindows* AttachDocumentWindows(TMainForm& form) {
  DocumentFrame frame;
  frame.window = &form;
  frame.area = form.ClientArea;
  frame.controller = form.MainController;
  frame.item = [&form](const QString& name) { return form.Item(name); };
  frame.button = [&form](const QString& name) -> QAbstractButton* { return form.Button(name); };
  frame.panels = form.Panels;
  frame.options = &form.Options;
  frame.commands = form.Commands;
  auto* docs = new DocumentWindows(frame, &form);
  docs->setObjectName(QStringLiteral("DocumentWindows"));

  // The form's own message formats replace the manager's only when set; an empty one leaves the
  // manager's as it is.
  if (!form.Formats.SaveChangesFmt.empty()) docs->SaveChangesFmt = form.Formats.SaveChangesFmt;
  if (!form.Formats.CloseCollectFmt.empty()) docs->CloseCollectFmt = form.Formats.CloseCollectFmt;
  docs->TabBar()->setVisible(form.Options.ShowFileTabs);

  MainCommands& on = *form.Commands;
  // Every command is registered before the menus are refreshed once.
  MainCommands::Batch batch(on);
  // Open1 and OpenFile both run Open1Click.
  on.On("Open1", [docs] { docs->Open1Click(); });
  on.On("Newfile", [docs] { docs->New1Click(); });
  on.On("OpenFile", [docs] { docs->Open1Click(); });
  AttachEditCommands(on, *docs);
  AttachConversionWizard(on, *docs);
  AttachRestoreFactorySettings(on, form, *docs);
  AttachSendMail(on, *docs);
  AttachHelp(on, &form);
  AttachTextServiceCommands(on, *docs);
  AttachFilterCommands(on, *docs);
  AttachTextSearch(on, form, *docs);
  AttachAboutBox(on, &form);
  AttachSearchCommands(on, *docs);
  AttachPreferences(on, form, *docs);
  AttachPrinting(on, *docs);
  AttachOnScreenKeyboard(on, form, *docs);
  AttachFileViewers(form, *docs);
  AttachEbookCommands(on, *docs, form.Menu(QStringLiteral("Palm1")));
  AttachMacroCommands(on, *docs, *form.MacroMagic);
  // A recording of every window of the desktop shows its mark in the status
  // bar while it lasts.
  auto* recordMark = new QLabel(EngPrompts ? QStringLiteral("REC") : QStringLiteral("\u05D4\u05E7\u05DC\u05D8\u05D4"));
  recordMark->setObjectName(QStringLiteral("RecordMark"));
  recordMark->setToolTip(EngPrompts ? QStringLiteral("Recording the keys and clicks of every window; Ctrl+Break ends it")
                                    : QStringLiteral("\u05DE\u05E7\u05DC\u05D9\u05D8 \u05D0\u05EA \u05D4\u05D4\u05E7\u05E9\u05D5\u05EA "
                                                     "\u05D5\u05D4\u05DC\u05D7\u05D9\u05E6\u05D5\u05EA \u05D1\u05DB\u05DC "
                                                     "\u05D4\u05D7\u05DC\u05D5\u05E0\u05D5\u05EA; Ctrl+Break "
                                                     "\u05DE\u05E4\u05E1\u05D9\u05E7"));
  form.statusBar()->addPermanentWidget(recordMark);
  // Hidden until a recording begins.
  recordMark->hide();
  TMacroMagic* magic = form.MacroMagic;
  // Shown at a recording's start only when the recording covers the whole desktop; a recording of
  // the program alone hides it, and ending or cancelling always hides it.
  magic->OnRecord = [recordMark, magic] { recordMark->setVisible(magic->DesktopWide()); };
  magic->OnRecordEnded = [recordMark] { recordMark->hide(); };
  magic->OnRecordCancelled = [recordMark] { recordMark->hide(); };
  AttachToolDialogCommands(on, *docs);

  form.HasDocument = [docs] { return !docs->Children().empty(); };
  form.ActiveUserCommand = [docs](uint16_t command) {
    if (TMDIChild* c = docs->ActiveChild()) c->EditorUserCommand(command);
  };
  form.OpenFile = [docs](const std::string& name, int diskFormat, bool addToReopen) {
    docs->OpenFile(name, static_cast<uint8_t>(diskFormat), addToReopen);
  };
  form.OpenCommand = [docs] { docs->Open1Click(); };
  // Shared with the lambda, so the adapter lives as long as the form keeps ActiveKeyboard.
  auto keyboard = std::make_shared<ActiveDocumentKeyboard>(*docs);
  form.ActiveKeyboard = [keyboard]() -> KeyboardDocument* { return keyboard->Active() ? keyboard.get() : nullptr; };
  // Each editor takes the form's keyboard choice: the Nikud type turns OV on, the Phonetic type
  // turns PhKy on, and any other choice turns both off.
  docs->ApplyLanguageOptions = [&form](THebTextEditor& ed) {
    const KeyboardLanguageModel& kb = form.Keyboard();
    ed.SetEngm(kb.EnglishFile);
    ed.SetOV(kb.Checked == TKeytype::Nikud);
    ed.SetPhKy(kb.Checked == TKeytype::Phonetic);
    ed.SetSEng(kb.SecondLanguage);
  };
  // A file's own direction sets the form's EnglishFile for any child, but re-chooses the keyboard
  // only for the active one.
  docs->OnDirectionFromFile = [&form](TMDIChild& child, bool active) {
    form.Keyboard().EnglishFile = child.HebDoc().Engm();
    if (active) form.SetKeyboardByDirection();
  };
  form.ChooseDirection = [docs](bool english) {
    if (TMDIChild* c = docs->ActiveChild()) c->HebDoc().ChooseDirection(english);
  };
  docs->OnChildActivated = [&form](TMDIChild& child) {
    THebTextEditor& ed = child.HebDoc();
    form.Keyboard().EnglishFile = ed.Engm();
    form.CheckKeyboardItem(KeytypeLetter(ed.KeyType()));
  };
  form.ApplyOptionsToActive = [docs] {
    if (TMDIChild* c = docs->ActiveChild()) c->ApplyOptions();
  };
  form.ActiveChildStateDigit = [docs]() -> std::optional<int> {
    TMDIChild* c = docs->ActiveChild();
    if (!c) return std::nullopt;
    // 1 for minimised, 2 for maximised, 0 otherwise; minimised is tested first, so a window that
    // reports both gives 1.
    return c->isMinimized() ? 1 : c->isMaximized() ? 2 : 0;
  };
  auto* lists = new MainMenuLists(form, *docs);
  form.installEventFilter(new CloseGuard(form, *docs, *lists));
  // The toolbar wrapper is added only when the form has a New button.
  if (QToolButton* newBtn = form.Button(QStringLiteral("NewBtn"))) new ToolbarWrapper(&form, form.SpeedPanel, newBtn);
  return docs;
}

}  // namespace nuvel
