#pragma once
// The single-line Hebrew input of the find and replace dialogs and the
// file-name prompt, as a model without a window: one text typed through the
// same keyboard layers as the editor, kept in reading order and shown as the
// editor shows a line of its direction (right-aligned in Hebrew), with its
// caret column, whole-text
// copy and paste through the conversion, a history key (Ctrl+R) and a find
// key (Ctrl+F) for its dialog. The widget (editor/heb_edit_win_qt.h) feeds
// it keys and mouse positions and paints what it computes.
//
// The dialogs set the fields directly and then call RefreshText.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/logical_line.h"
#include "core/conv_context.h"
#include "editor/keyboard_layers.h"

namespace nuvel {

class THebEditLine {
 public:
  // The text in typing order, which is reading order, bytes of the
  // system's set.
  std::string Text;
  // What is drawn: Text turned into the field's storage order, as the
  // editor turns a line; in Hebrew mode that reversed and padded with
  // blanks in front to DisplayWidth characters (only its first DisplayWidth
  // characters when it is longer).
  std::string DisplayText;
  int32_t CaretCol = 1;       // caret position in Text, from 1
  int32_t MaxLength = 30;     // typing stops advancing the caret here
  int32_t DisplayWidth = 30;  // columns shown
  bool NikudKeys = false;     // nikud layer on
  bool EnglishMode = false;   // left-to-right display, Left and Right as they are
  bool PhoneticKeys = false;  // phonetic layer on
  bool HebScreenFont = false; // the second font is a Hebrew screen font
  bool ClearOnType = true;    // the first typed character (or Backspace) replaces the text
  bool InsertMode = true;     // insert, else overwrite
  bool AllSelected = false;   // the whole text counts as selected
  bool HebrewKeys = false;    // the keyboard layers are on at all
  // What copy and paste convert by: the program's defaults when the
  // control is made.
  ConvContext Conversion = ProgramConvContext();
  // Ctrl+R and Ctrl+F.
  std::function<void()> OnHistoryKey;
  std::function<void()> OnFindKey;

  // Rebuilds DisplayText from Text and cuts CaretCol to the text's length + 1.
  void RefreshText();
  // The control got the focus: DisplayWidth follows the client width
  // (client width / character width - 2, at least 1), then RefreshText.
  void FocusEntered(int clientWidth, int charWidth);

  // A key press by its virtual-key code: the caret keys, Insert and
  // Delete. Left and Right move the caret one cell left or right across
  // what the field shows (as the editor's do); Home and End go to the
  // start and the end of the text, and with `shift` extend the selection
  // there from where the caret was. Delete takes the selection when there
  // is one. Ends with RefreshText.
  void KeyDown(uint16_t virtualKey, bool shift = false);
  // A typed character: printable ones go through the keyboard layers into
  // the text, in place of the selection when there is one; Backspace
  // (taking the selection when there is one), Ctrl+A (select all), Ctrl+C
  // (copy), Ctrl+V (paste), Ctrl+Y (clear), Ctrl+R and Ctrl+F act; Ctrl+N
  // stores byte 14, which a search reads as a line end, and Tab its byte;
  // Enter and Esc are left to the dialog; any other control character
  // (other Ctrl keys, Ctrl+Backspace's 127) stores nothing. Ends with
  // RefreshText. After Left or Right, a character goes where it shows at
  // the caret, and Backspace (Delete) takes the neighbour on screen read
  // before (after) the caret, as in the editor.
  void KeyChar(uint8_t c);
  // Whether `c` is a control character the field gives a meaning (Ctrl+A,
  // C, V, Y, R, F, N).
  static bool IsFieldControlKey(uint8_t c);
  // What a printable key types through this control's keyboard layers.
  uint8_t TranslateKey(uint8_t c);

  // The caret's x in a client area whose right edge is `clientRight`, with
  // cells `cellWidth` wide (vowel points that take no cell not counted).
  int CaretX(int clientRight, int cellWidth) const;
  // The caret column for a mouse position x.
  int32_t ColumnAt(int x, int clientRight, int cellWidth) const;
  // The column of the shown cells at x (from 1).
  int32_t ScreenColumnAt(int x, int clientRight, int cellWidth) const;
  // A press or release at x: the caret goes to that column.
  void MouseAt(int x, int clientRight, int cellWidth);
  // A double-click at x: the caret goes there and AllSelected toggles.
  void MouseDoubleClick(int x, int clientRight, int cellWidth);
  // Where the drawing of DisplayText starts: 0 in English mode, else so that
  // the text ends at the right edge.
  int DisplayLeft(int clientRight, int cellWidth) const;
  // The cells Text takes (vowel points that take no cell not counted).
  int32_t TextCells() const;

  // The selected part of Text, [first, second) from 0: all of it with
  // AllSelected; nothing when no text is selected.
  std::optional<std::pair<std::size_t, std::size_t>> Selection() const;
  // Whether the cell at `index` of DisplayText shows a selected byte.
  bool DisplayCellSelected(std::size_t index) const;

  // Ctrl+C: the selected text (the whole text with AllSelected), converted
  // out by Conversion, goes to the clipboard service; nothing without a
  // selection.
  void CopyToClipboard() const;
  // Ctrl+V: the clipboard's text, converted in, replaces the whole text
  // (MaxLength does not apply).
  void PasteFromClipboard();

 private:
  // Text as the field shows it, with the map between the two orders.
  LogicalLine Shown() const;
  void Empty();
  // Drops the selection (AllSelected included).
  void Unselect();
  // Takes the selected text out, the caret at its place; false without one.
  bool DeleteSelection();
  void PutTyped(uint8_t c);
  // The place between the shown cells where Left or Right put the caret,
  // while the text, CaretCol and the direction are as they left them.
  std::optional<std::size_t> ShownCell() const;
  // The caret's place between the shown cells.
  std::size_t CaretCell(const LogicalLine& line) const;
  // The caret to shown place `cell`; CaretCol follows.
  void PlaceShown(const LogicalLine& line, std::size_t cell);
  // Backspace and Delete at the caret a cursor key put between the cells.
  void DeleteShownNeighbour(bool before);

  struct ShownCaret {
    std::size_t cell = 0;
    int32_t col = 0;
    std::string text;
    bool english = false;
  };
  std::optional<ShownCaret> shown_;
  // Where a selection made with Shift+Home or Shift+End started (a column
  // from 1), while it lasts; the caret is its other end.
  std::optional<int32_t> anchor_;
};

}  // namespace nuvel
