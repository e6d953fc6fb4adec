/*
 * Wires two tool commands into the main command table: the phrase dictionary and the calculator.
 * The phrase dictionary runs as a dialog that is closed before the program goes on. It inserts
 * phrases into the active document while it is open, or inserts the chosen phrase once it closes.
 * The calculator is modeless and is found again among the main window's children by a marker
 * property. That lets the command reuse an open calculator, and the calculator's menu item is
 * shown only while one is open.
 */
#include "app/tool_dialog_commands_qt.h"

#include <QAction>
#include <QPointer>

#include "app/document_windows_qt.h"
#include "app/main_commands_qt.h"
#include "app/mdi_child_qt.h"
#include "core/shared_state.h"
#include "editor/heb_text_editor.h"
#include "editor/text_file_editor.h"
#include "tools/calculator_dialogs_qt.h"
#include "tools/phrase_dic_qt.h"
#include "tools/phrase_dictionary.h"
#include "ui/interface_texts_qt.h"

namespace nuvel {

namespace {

constexpr const char* kCalculatorName = "TheCalculator";

void ShowCalculatorItem(DocumentWindows& docs, bool shown) {
  if (QAction* item = docs.Item(QStringLiteral("SCalculator"))) item->setVisible(shown);
}

TCalcltDlg* ShowCalculator(DocumentWindows& docs) {
  QWidget* window = docs.Area() ? docs.Area()->window() : nullptr;
  // Only a visible calculator is reused, so a command never opens a second one beside it.
  TCalcltDlg* calc = OpenCalculator(docs);
  if (!calc) {
    calc = new TCalcltDlg(window);
    calc->setProperty(kCalculatorName, true);
    calc->setAttribute(Qt::WA_DeleteOnClose);
    calc->setModal(false);
    if (!EngPrompts) SetHebCaps(calc, "SetHebCaps_CalcltDlg");
    QPointer<DocumentWindows> owner(&docs);
    // The QPointer lets the dialog outlive the document windows; once they are gone, English mode
    // is assumed and the close handler does nothing.
    calc->EnglishMode = [owner] { return !owner || owner->Checked("Engm1"); };
    calc->OnClosed = [owner] {
      if (owner) ShowCalculatorItem(*owner, false);
    };
  }
  calc->show();
  calc->raise();
  calc->activateWindow();
  if (QAction* item = docs.Item(QStringLiteral("SCalculator"))) {
    item->setVisible(true);
    // The flag on the action keeps repeated calls from connecting the same trigger again, which
    // would run ShowCalculator several times per click.
    if (!item->property("nuvelConnected").toBool()) {
      item->setProperty("nuvelConnected", true);
      QObject::connect(item, &QAction::triggered, &docs, [&docs] { ShowCalculator(docs); });
    }
  }
  return calc;
}

}  // namespace

TCalcltDlg* OpenCalculator(const DocumentWindows& docs) {
  QWidget* window = docs.Area() ? docs.Area()->window() : nullptr;
  if (!window) return nullptr;
  // A window that has no area gives null; any other dialog of this type without the marker
  // property is passed over.
  for (TCalcltDlg* c : window->findChildren<TCalcltDlg*>()) {
    if (c->property(kCalculatorName).toBool() && c->isVisible()) return c;
  }
  return nullptr;
}

void AttachToolDialogCommands(MainCommands& on, DocumentWindows& docs, ToolDialogHooks hooks) {
  on.On("PhraseDictionary1", [&docs, hooks] {
    auto insert = [&docs](const std::string& entry) {
      TMDIChild* child = docs.ActiveChild();
      // With no active document, or an empty entry, nothing is inserted; an entry that
      // PhraseToInsert turns into an empty text is also skipped.
      if (!child || entry.empty()) return;
      const std::string text = PhraseToInsert(entry, child->HebDoc().Engm());
      if (!text.empty()) child->CurrentDoc().InsertString(text);
    };
    std::string entry;
    {
      TPhraseDic dic(docs.Area() ? docs.Area()->window() : nullptr);
      if (!EngPrompts) SetHebCaps(&dic, "SetHebCaps_PhraseDic");
      dic.OnInsert = insert;
      // A hook, when given, runs the dialog in place of exec.
      if (hooks.runPhrases) {
        hooks.runPhrases(dic);
      } else {
        dic.exec();
      }
      // Closing the window inserts the selected phrase when none was
      // inserted while it was open.
      if (!dic.Inserted()) entry = dic.ChosenEntry();
    }
    // After a phrase was already inserted while the dialog was open, entry stays empty and this
    // call adds nothing.
    insert(entry);
  });
  on.On("Calculator1", [&docs] { ShowCalculator(docs); });
}

}  // namespace nuvel
