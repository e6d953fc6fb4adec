/*
 * Binds the search menu's commands to the active document window's editor. The shared search
 * string and search options live on DocumentWindows, so Find, Replace, Find Next and the dialogs
 * all read and update the same values. The search dialogs get a target that looks up the active
 * document again at each search. The commands that ask the user first hold TMDIChild::InUse on the
 * window and check Closed() before touching its editor.
 */
#include "app/search_commands_qt.h"

#include <QPointer>
#include <charconv>

#include "app/document_windows_qt.h"
#include "app/main_commands_qt.h"
#include "app/mdi_child_qt.h"
#include "core/message_texts.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "editor/go_to_character.h"
#include "editor/heb_text_editor.h"
#include "editor/reading_order_search.h"
#include "editor/search_options.h"
#include "platform/input_box.h"
#include "tools/char_entry.h"
#include "tools/chr_entry_dlg_qt.h"
#include "tools/file_str_prompt.h"
#include "tools/search_dlgs_qt.h"
#include "ui/interface_texts_qt.h"
#include "ui/message_format.h"

namespace nuvel {
namespace {

// Null when no document window is active; each command checks for this before using an editor.
THebTextEditor* ActiveEditor(DocumentWindows& docs) {
  TMDIChild* c = docs.ActiveChild();
  return c != nullptr ? &c->HebDoc() : nullptr;
}

// The dialogs search the document that is active at each search.
class ActiveDocumentTarget : public TSearchTarget {
 public:
  // The QPointer turns null once the DocumentWindows object is destroyed, and Editor() then gives
  // null.
  explicit ActiveDocumentTarget(DocumentWindows& docs) : docs_(&docs) {}
  THebTextEditor* Editor() const { return docs_ ? ActiveEditor(*docs_) : nullptr; }
  // With no editor each search reports nothing found: false here, kSearchNotFound from
  // ReplaceText, and error 0 from LastSearchError.
  bool FindText(std::string_view text, uint16_t options) override {
    THebTextEditor* e = Editor();
    return e != nullptr && e->FindText(text, options);
  }
  bool FindChoseir(std::string_view word, uint16_t options) override {
    THebTextEditor* e = Editor();
    return e != nullptr && e->FindChoseir(word, options);
  }
  int32_t ReplaceText(std::string_view find, std::string_view with, uint16_t options) override {
    THebTextEditor* e = Editor();
    return e != nullptr ? e->ReplaceText(find, with, options) : kSearchNotFound;
  }
  uint16_t LastSearchError() const override {
    THebTextEditor* e = Editor();
    return e != nullptr ? e->LastSearchError() : 0;
  }
  bool SelectionSpansLines() const override {
    THebTextEditor* e = Editor();
    int32_t line1 = 0, col1 = 0, line2 = 0, col2 = 0;
    // False when GetSelection fails or the selection starts and ends on the same line.
    return e != nullptr && e->GetSelection(line1, col1, line2, col2) && line1 != line2;
  }

 private:
  QPointer<DocumentWindows> docs_;
};

// Only the stored value "1" turns the option on; a missing key or any other value leaves it off.
bool FindCursorWord() { return ReadIniString("GENPREFS", "Find_Cursor_Word") == "1"; }

// A dialog's text as the search string: without trailing NUL, LF, CR and
// Esc characters.
std::string AsSearchString(std::string text) {
  // Strips trailing control characters only, so "abc\r\n" becomes "abc" while leading or inner
  // ones stay.
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n' || text.back() == '\r' || text.back() == 27))
    text.pop_back();
  // At most 255 bytes are kept, and a longer text is cut there.
  return text.substr(0, 255);
}

TKbdLayer LayerOf(const THebTextEditor& e) {
  switch (e.KeyType()) {
    // Phonetic typing shares the Hebrew layer. English, and any value not listed, falls through to
    // the English layer below.
    case TKeytype::Hebrew:
    case TKeytype::Phonetic: return TKbdLayer::Hebrew;
    case TKeytype::Nikud: return TKbdLayer::Nikud;
    case TKeytype::English: break;
  }
  return TKbdLayer::English;
}

// The selection's first line: from its start to its end, or to the end of
// its first paragraph; as it reads, as the search reads the document.
std::string SelectedFirstLine(const THebTextEditor& e) {
  if (!e.HasSelection()) return {};
  const auto bytes = e.GetPara(e.SelBegin().Para);
  // Pos counts from 1, so Pos 1 is byte 0. A start past the paragraph's end gives an empty string.
  const auto from = static_cast<size_t>(e.SelBegin().Pos - 1);
  if (from >= bytes.size()) return {};
  size_t to = bytes.size();
  // Ends within this paragraph are clipped; for a selection from para 3 pos 2 to para 3 pos 6,
  // bytes 1 to 4 are taken. An end in a later paragraph takes the rest of the first one.
  if (e.SelEnd().Para == e.SelBegin().Para) to = std::min(to, static_cast<size_t>(e.SelEnd().Pos - 1));
  if (e.SearchesAsItReads()) {
    // For an editor that searches as it reads, the same span is returned in reading order rather
    // than stored order.
    const std::vector<uint8_t> text = CellsInReadingOrder(e.Engm(), bytes, from, to);
    return std::string(text.begin(), text.end());
  }
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

void ShowNotFoundMessage(const std::string& text) {
  const std::string format = GetMessageText(38414, 41114);
  MessageDlg(FormatMessage(format, {text}), MsgDlgType::Information, platform::mbOK);
}

// Shows the editor's selection while a dialog has the focus.
class SelectionShown {
 public:
  // Saves the editor's hide-selection setting and turns it off; the destructor puts the saved
  // value back.
  explicit SelectionShown(THebTextEditor& e) : e_(e), was_(e.HideSelection()) { e_.SetHideSelection(false); }
  ~SelectionShown() { e_.SetHideSelection(was_); }
  SelectionShown(const SelectionShown&) = delete;
  SelectionShown& operator=(const SelectionShown&) = delete;

 private:
  THebTextEditor& e_;
  bool was_;
};

// The dialog runs while the document window stays: closed meanwhile (Exit
// while the dialog waits), the window closes the dialog and goes only once
// the dialog is over, so its editor is still there to hide the selection again.
void RunSearchDialog(DocumentWindows& docs, TSearchDlgBase& dlg, const char* hebCaps, TMDIChild& child) {
  THebTextEditor& e = child.HebDoc();
  if (!EngPrompts) SetHebCaps(&dlg, hebCaps);
  TSearchDialogSetup setup;
  setup.text = docs.SearchString;
  setup.layer = LayerOf(e);
  setup.englishDocument = e.Engm();
  setup.hebScreenFont = e.HebScreenFont();
  dlg.Setup(setup);
  // The shared_ptr captured by the getter keeps the target alive for as long as the dialog holds
  // that getter.
  auto target = std::make_shared<ActiveDocumentTarget>(docs);
  dlg.SetTarget([target]() -> TSearchTarget* { return target.get(); });
  dlg.SetOptions(&docs.Options.SearchOptions);
  {
    // SelectionShown is declared after InUse, so it restores the setting while the window is still
    // held.
    const TMDIChild::InUse open(child);
    SelectionShown shown(e);
    dlg.exec();
  }
  // The dialog's final text becomes the next Find Next string, however the dialog was closed.
  docs.SearchString = AsSearchString(dlg.FindEdit()->Line().Text);
}

void Find1Click(DocumentWindows& docs) {
  TMDIChild* child = docs.ActiveChild();
  if (child == nullptr) return;
  THebTextEditor* e = &child->HebDoc();
  // With the option on, the dialog opens with the word at the caret; otherwise the string is
  // cleared and the dialog opens empty.
  if (FindCursorWord()) {
    int32_t para = 0, start = 0, end = 0;
    docs.SearchString = e->GetCaretWord(para, start, end);
  } else {
    docs.SearchString.clear();
  }
  THebFindDlg dlg(docs.Area());
  dlg.Mode = 0;
  RunSearchDialog(docs, dlg, "SetHebCaps_HebFindDlg", *child);
}

// Replace through two file-name prompts instead of the dialog; nothing is
// replaced when the window was closed while they waited.
void PromptSearchReplace(DocumentWindows& docs, TMDIChild& child) {
  const TMDIChild::InUse asking(child);
  TFileStrRequest ask;
  ask.Caption = "Please Enter Search String";
  ask.Label = "Search String: ";
  ask.Text = docs.SearchString;
  ask.History = HistoryFind;
  const TFileStrAnswer find = docs.Prompts().AskFileStr(ask);
  // A blank search text ends the command, but an empty replacement is accepted.
  if (find.Result != TFileStrResult::Ok || TrimPromptText(find.Text).empty() || asking.Closed()) return;
  TFileStrRequest with;
  with.Caption = "...And Replace It With?";
  with.Label = "Replace String: ";
  with.History = HistoryRepl;
  const TFileStrAnswer replace = docs.Prompts().AskFileStr(with);
  if (replace.Result != TFileStrResult::Ok || asking.Closed()) return;
  THebTextEditor& e = child.HebDoc();
  // Replaces the user's search options with plain replace, dropping match-case and every other
  // option.
  docs.Options.SearchOptions = kSearchReplace;
  const std::string findText = TrimPromptText(find.Text);
  AddToHistory(HistoryFind, findText);
  AddToHistory(HistoryRepl, TrimPromptText(replace.Text));
  docs.SearchString = findText;
  if (e.ReplaceText(findText, TrimPromptText(replace.Text), kSearchReplace) == kSearchNotFound)
    ShowSearchNotFound(findText);
}

void Replace1Click(DocumentWindows& docs) {
  TMDIChild* child = docs.ActiveChild();
  if (child == nullptr) return;
  THebTextEditor* e = &child->HebDoc();
  if (FindCursorWord()) {
    int32_t para = 0, start = 0, end = 0;
    // A selection wins over the caret word.
    docs.SearchString = e->HasSelection() ? SelectedFirstLine(*e) : e->GetCaretWord(para, start, end);
  } else {
    docs.SearchString.clear();
  }
  // The RepWoDlg option swaps the dialog for the two prompts.
  if (docs.Options.RepWoDlg) {
    PromptSearchReplace(docs, *child);
    return;
  }
  THebReplDlg dlg(docs.Area());
  RunSearchDialog(docs, dlg, "SetHebCaps_HebReplDlg", *child);
}

void FindNext1Click(DocumentWindows& docs) {
  THebTextEditor* e = ActiveEditor(docs);
  if (e == nullptr) return;
  // An empty search string means nothing has been searched yet, so Find Next asks for one as Find
  // does.
  if (docs.SearchString.empty()) {
    // Nothing searched yet: ask as Find does.
    Find1Click(docs);
    return;
  }
  // Clears only the two replace bits, so Find Next never replaces but keeps the other options.
  docs.Options.SearchOptions &= static_cast<uint16_t>(~(kSearchReplace | kSearchReplaceAll));
  if (!e->FindText(docs.SearchString, docs.Options.SearchOptions)) ShowNotFoundMessage(docs.SearchString);
}

void FindHighlight1Click(DocumentWindows& docs) {
  THebTextEditor* e = ActiveEditor(docs);
  if (e == nullptr) return;
  const std::string text = SelectedFirstLine(*e);
  if (text.empty()) return;
  // Always a case-sensitive search, and it overwrites the shared options for later Find Next
  // calls.
  docs.Options.SearchOptions = kSearchMatchCase;
  if (!e->FindText(text, docs.Options.SearchOptions))
    ShowSearchNotFound(text);
}

// The commands below ask first and then act on the window's editor: a window
// closed while the question waited is left alone.
void Gotoline1Click(DocumentWindows& docs) {
  TMDIChild* child = docs.ActiveChild();
  if (child == nullptr) return;
  const TMDIChild::InUse asking(*child);
  THebTextEditor* e = &child->HebDoc();
  // The prompt's upper bound is the editor's line count when asked, and the answer is checked
  // against LineCount again afterwards.
  const auto answer = platform::AskInputBox(
      {InterfaceText("Go to Line Number", 41878),
       InterfaceText("Enter Line Number (1 to ", 41879) + std::to_string(e->LineCount()) + ")", "1"});
  if (!answer || asking.Closed()) return;
  int32_t line = 0;
  const auto [end, ec] = std::from_chars(answer->data(), answer->data() + answer->size(), line);
  // The whole answer must be digits for a line from 1 to LineCount; "12a", "0" or a number past
  // the end does nothing.
  if (ec != std::errc() || end != answer->data() + answer->size() || line < 1 || line > e->LineCount()) return;
  e->MoveCaretTo(line, 1, false);
}

void GotoChar1Click(DocumentWindows& docs) {
  TMDIChild* child = docs.ActiveChild();
  if (child == nullptr) return;
  const TMDIChild::InUse asking(*child);
  THebTextEditor* e = &child->HebDoc();
  // When WsQTKey holds '<', that character is used without asking.
  uint8_t ch = static_cast<uint8_t>(WsQTKey);
  if (WsQTKey != '<') {
    bool chosen = false;
    ch = AskCharacter("", "", chosen);
    if (!chosen || asking.Closed()) return;
  }
  GoToCharacter(*e, ch);
}

void EnterByASCII1Click(DocumentWindows& docs) {
  TMDIChild* child = docs.ActiveChild();
  if (child == nullptr) return;
  const TMDIChild::InUse asking(*child);
  bool chosen = false;
  const uint8_t ch = AskCharacter("", EngPrompts ? "Enter a Char" : "\xE4\xEB\xF0\xF1 \xFA\xE5", chosen);
  // The chosen byte reaches the editor as a ccChar command only if the window was not closed while
  // the question waited.
  if (chosen && !asking.Closed()) child->HebDoc().DoCommand(ccChar, ch);
}

}  // namespace

void AttachSearchCommands(MainCommands& on, DocumentWindows& docs) {
  DocumentWindows* d = &docs;
  // The character entry is installed on the document area before any command that asks for a
  // character can run.
  InstallQtCharEntry(docs.Area());
  on.On("Find1", [d] { Find1Click(*d); });
  on.On("Replace1", [d] { Replace1Click(*d); });
  on.On("Findnext1", [d] { FindNext1Click(*d); });
  // The Ctrl-L command runs exactly what Find Next does.
  on.On("FindAgainCtrlL1", [d] { FindNext1Click(*d); });
  on.On("FindHighlight1", [d] { FindHighlight1Click(*d); });
  on.On("Gotoline1", [d] { Gotoline1Click(*d); });
  on.On("GotoChar1", [d] { GotoChar1Click(*d); });
  on.On("EnterByASCII1", [d] { EnterByASCII1Click(*d); });
}

}  // namespace nuvel
