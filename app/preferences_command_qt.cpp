/*
 * Connects the main form's preference, tab-size, tab-mode and font commands to their handlers. The
 * Properties command fills TPreferencesDlg from stored settings and live form state
 * (PreferencesToShow). On OK, ApplyPreferences stores the settings and pushes each one to the
 * form, its menu checks and every open document window. The font commands set the English or
 * Hebrew fixed font in the open editors, keep each editor's colour and save the font under
 * GENPREFS. PreferencesHooks can replace each modal dialog with a function, and AttachPreferences
 * shares one copy of them among the handlers.
 */
#include "app/preferences_command_qt.h"

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QLocale>
#include <QTabBar>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "app/document_windows_qt.h"
#include "app/editor_look_qt.h"
#include "app/main_commands_qt.h"
#include "app/main_form_flags.h"
#include "app/main_form_qt.h"
#include "app/main_form_settings.h"
#include "app/mdi_child_qt.h"
#include "app/preferences_dialog_qt.h"
#include "app/toolbar_wrap_qt.h"
#include "core/message_texts.h"
#include "core/conv_context.h"
#include "core/font_descriptor.h"
#include "core/qstring_bytes_qt.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "editor/heb_text_editor.h"
#include "editor/heb_text_editor_widget_qt.h"
#include "editor/editor_widget_qt.h"
#include "platform/input_box.h"
#include "core/fixed_font_names.h"
#include "core/program_fonts.h"
#include "ui/interface_texts_qt.h"
#include "ui/screen_fonts_qt.h"

namespace nuvel {

namespace {

// Reads a menu item's check by object name; a name with no action reads as unchecked.
bool Checked(TMainForm& form, const char* name) {
  QAction* a = form.Item(QString::fromLatin1(name));
  return a && a->isChecked();
}
// A name with no matching action is skipped without notice.
void SetChecked(TMainForm& form, const char* name, bool on) {
  if (QAction* a = form.Item(QString::fromLatin1(name))) a->setChecked(on);
}

// Starts from the application font, so an unparsable descriptor yields that font unchanged; a size
// of zero or less keeps the application's point size.
QFont FileManagerFont(const std::string& stored) {
  QFont f = QApplication::font();
  if (const auto d = ParseFontDescriptor(stored)) {
    f.setFamily(FromUtf8(d->Name));
    if (d->Size > 0) f.setPointSize(d->Size);
    f.setBold(d->Style.Has(FontStyles::Bold));
    f.setItalic(d->Style.Has(FontStyles::Italic));
    f.setUnderline(d->Style.Has(FontStyles::Underline));
    f.setStrikeOut(d->Style.Has(FontStyles::StrikeOut));
  }
  return f;
}

// Each open document window rereads form.Options, so callers change the options first.
void ApplyOptionsToAll(DocumentWindows& docs) {
  for (TMDIChild* c : docs.Children()) c->ApplyOptions();
}

void Properties1Click(TMainForm& form, DocumentWindows& docs, const PreferencesHooks& hooks) {
  TPreferencesDlg dialog(&form);
  if (!form.Options.EnglishUI) SetHebCaps(&dialog, "SetHebCaps_PreferencesDlg");
  const Preferences shown = PreferencesToShow(form, docs);
  dialog.FileFont = FileManagerFont(shown.FileManagerFont);
  dialog.Load(shown);
  // The dialog owns this callback, so the dialog reference it captures stays valid as long as the
  // callback exists.
  dialog.ShowFontFix = [&dialog, &form] { RunFontFixDialog(&dialog, form.Options.EnglishUI); };
  // A test's answer stands for the OK button, which checks the fields first.
  const bool ok = hooks.run ? hooks.run(dialog) && dialog.TryAccept() : dialog.exec() == QDialog::Accepted;
  if (!ok) return;
  ApplyPreferences(form, docs, dialog.Result());
}

void TabSize1Click(TMainForm& form, DocumentWindows& docs) {
  const auto answer = platform::AskInputBox(
      {InterfaceText("Tab Size", 41876), InterfaceText("Enter Tab Size", 41877), std::to_string(form.Options.TabSize)});
  if (!answer) return;
  // A cancelled box and unreadable text both leave the tab size unchanged; "0" or "300" is also
  // dropped, with no message.
  const auto n = ParseSettingsNumber(*answer);
  // A tab stop is at least one column and fits the editor's byte.
  if (!n || *n < 1 || *n > 255) return;
  form.Options.TabSize = *n;
  ApplyOptionsToAll(docs);
}

void Font1Click(TMainForm& form, DocumentWindows& docs, const PreferencesHooks& hooks) {
  TMDIChild* active = docs.ActiveChild();
  if (!active) return;
  // The dialog opens on the active editor's current font.
  const QFont start = active->CurrentEditor()->FixedFont().Font();
  std::optional<QFont> chosen;
  if (hooks.chooseFont) {
    chosen = hooks.chooseFont(start);
  } else {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, start, &form, QString(), QFontDialog::MonospacedFonts);
    if (ok) chosen = f;
  }
  if (!chosen) return;
  form.Options.EngFontChanged = true;
  for (TMDIChild* c : docs.Children()) {
    // The colour is read before Assign and set back after it, so each editor keeps its own colour.
    const QColor color = c->Editor()->FixedFont().Color();
    c->Editor()->FixedFont().Assign(*chosen);
    c->Editor()->FixedFont().SetColor(color);
  }
  // Slot 1 holds the program-wide English fixed font, and its descriptor string is what the ini
  // keeps.
  FixedFonts(1).Assign(*chosen);
  WriteIniString("GENPREFS", "CurFont", FixedFonts(1).Descriptor());
  // Only the active document is refreshed here, and only if the hook is set; the Hebrew command
  // refreshes every document.
  if (form.ApplyOptionsToActive) form.ApplyOptionsToActive();
}

void HebrewFont1Click(TMainForm& form, DocumentWindows& docs, const PreferencesHooks& hooks) {
  TMDIChild* active = docs.ActiveChild();
  if (!active) return;
  auto* current = dynamic_cast<THebTextEditorWidget*>(active->CurrentEditor());
  // The Hebrew font applies only to Hebrew editor widgets; for any other current editor the
  // command does nothing.
  if (!current) return;
  TFontCDlg dialog(&form);
  if (!form.Options.EnglishUI) SetHebCaps(&dialog, "SetHebCaps_FontCDlg");
  dialog.SetStartFont(current->SecondFont().Font());
  const bool ok = hooks.runFontChooser ? hooks.runFontChooser(dialog) : dialog.exec() == QDialog::Accepted;
  if (!ok) return;
  const QFont chosen = dialog.ChosenFont();
  // A stand-in family counts as the face it stands in for.
  auto isScreenFont = [](const std::string& family) {
    // A family that ProgramFontOf does not know is never treated as a screen font.
    const auto f = ProgramFontOf(family);
    return f && IsHebScreenFont(f->Face);
  };
  form.Options.HebFontChanged = true;
  // The current editor comes first and may appear again through the loop; a second pass only sets
  // the same values again.
  std::vector<THebTextEditorWidget*> editors{current};
  for (TMDIChild* c : docs.Children())
    if (auto* w = dynamic_cast<THebTextEditorWidget*>(c->Editor())) editors.push_back(w);
  for (THebTextEditorWidget* w : editors) {
    const QColor color = w->SecondFont().Color();
    w->SecondFont().Assign(chosen);
    w->SecondFont().SetColor(color);
    // Screen-font mode follows the chosen family, so choosing a family that is not a screen font
    // turns the mode off.
    w->HebEditor().SetHebScreenFont(isScreenFont(ToUtf8(chosen.family())));
    w->viewport()->update();
  }
  // The global Hebrew font follows, and is kept for the next start.
  FixedFonts(2).Assign(chosen);
  WriteIniString("GENPREFS", "CurFont2", FixedFonts(2).Descriptor());
  // The flag is cleared before ApplyOptionsToAll, so the option pass runs with it off.
  form.Options.HebFontChanged = false;
  ApplyOptionsToAll(docs);
}

}  // namespace

// Starts from the stored preferences and overrides the fields kept elsewhere at run time: the
// active editor's language, the timer intervals and the Sheim Hashem states.
Preferences PreferencesToShow(TMainForm& form, DocumentWindows& docs) {
  Preferences p = ReadPreferences();
  if (TMDIChild* c = docs.ActiveChild()) {
    // Only a Hebrew editor reports a language; otherwise the stored EnglishDocument stays.
    if (auto* heb = dynamic_cast<THebTextEditor*>(&c->CurrentEditor()->Editor())) p.EnglishDocument = heb->Engm();
  }
  const TimerOptions& t = form.Options.Timer;
  // Timer intervals are held in seconds. Integer division gives minutes, which are then clamped to
  // the spin-box range; for example, 150 seconds gives 2 minutes if 2 lies in the range.
  p.AutoSaveMinutes = std::clamp(t.AutoSaveInt / 60, kAutoSaveMinutesMin, kAutoSaveMinutesMax);
  p.AutoMinMinutes = std::clamp(t.AutoMinInt / 60, kAutoMinMinutesMin, kAutoMinMinutesMax);
  // Hebrew protection lives in the menu check and English protection in the options.
  p.HebSheimProt = Checked(form, "SheimHashemProtection1");
  p.EngSheimProt = form.Options.EngSheimProt;
  p.AutoMin = t.AutoMin;
  return p;
}

void ApplyPreferences(TMainForm& form, DocumentWindows& docs, const Preferences& p) {
  // The whole set is stored before any live state changes.
  WritePreferences(p);
  MainOptions& o = form.Options;

  // Every configuration flag is reset, so only the one chosen below is on; configurations 0 and 2
  // leave all of them off.
  NoConversion = NuvDosConfig = ForceCP1255 = TagConfig = false;
  Config6 = p.EditConfig == 6;
  switch (p.EditConfig) {
    case 1:
      NoConversion = true;
      // Configuration 1 forces word wrap off, and the later word-wrap step is skipped while
      // NoConversion is set.
      SetChecked(form, "Wordwrap1", false);
      break;
    case 3: NuvDosConfig = true; break;
    case 4: ForceCP1255 = true; break;
    case 5: TagConfig = true; break;
    default: break;
  }
  const char* formatButtons[] = {"NuvWinBtn", "NuvDosBtn", "DosTextBtn"};
  // Only disk formats 0 to 2 have a toolbar button; higher formats change no button.
  if (p.DiskFormat >= 0 && p.DiskFormat <= 2) {
    if (QToolButton* b = form.Button(QString::fromLatin1(formatButtons[p.DiskFormat]))) b->setChecked(true);
  }
  // Index 7 of the character table is its Unicode entry.
  UnicodeClipboard = p.Conversion == 7;

  SetChecked(form, "Createbackupfile1", p.MakeBackup);
  SetChecked(form, "Autoindentation1", p.AutoIndent);
  o.Timer.AutoSave = p.AutoSave;
  // Minutes are stored as seconds, so 5 becomes 300.
  o.Timer.AutoSaveInt = p.AutoSaveMinutes * 60;

  SetChecked(form, "WordStarCommands1", p.WordStarCommands);
  // The WordStar key table, if there is one, is switched along with the shortcut set.
  if (auto* table = form.MainController->EntryCommands().GetTableByName("WordStar")) table->SetIsActive(p.WordStarCommands);
  if (p.WordStarCommands)
    form.SetWordStarShortcuts();
  else
    form.SetWindowsShortcuts();

  // Tabs are touched only when the full-path setting changed; each child is renamed with its own
  // caption so that its tab takes the new setting.
  if (p.WinTabFullPath != o.WinTabFullPath) {
    o.WinTabFullPath = p.WinTabFullPath;
    for (TMDIChild* c : docs.Children()) docs.RenameChild(*c, c->Caption());
  }

  // Visibility is set on the speed panel's parent widget, and then the wrapper re-lays out for the
  // new size.
  if (QWidget* bar = form.SpeedPanel->parentWidget()) bar->setVisible(p.ShowToolBar);
  if (auto* wrapper = form.findChild<ToolbarWrapper*>()) wrapper->FormResize();
  o.ShowFileTabs = p.ShowFileTabs;
  docs.TabBar()->setVisible(p.ShowFileTabs);

  o.Timer.ShowTime = p.ShowTime;
  // The clock text is filled at once, so the panel shows the current time as it appears.
  if (p.ShowTime) form.Panel8->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
  form.Panel8->setVisible(p.ShowTime);

  o.RepWoDlg = p.RepWoDlg;
  FullNuvel = p.FullNuvel;
  NuvelDlg = p.NuvelDlg;

  // Every open document takes the colours, the control characters and the Tab key.
  const EditorLook look{p.ScreenColor, p.TextColor, p.SelectionColor, p.SelectionTextColor, p.CtrlNums, p.UseTabs};
  for (TMDIChild* c : docs.Children()) c->SetLook(look);

  form.Keyboard().EnglishFile = p.EnglishDocument;
  SetChecked(form, "Engm1", p.EnglishDocument);
  // Only the active document's direction changes here.
  if (TMDIChild* c = docs.ActiveChild()) c->HebDoc().ChooseDirection(p.EnglishDocument);
  // The open documents take the new conversion and edit configuration.
  for (TMDIChild* c : docs.Children()) c->HebDoc().SetConversion(ProgramConvContext());
  // Runs after the active document's direction is chosen, so the keyboard follows the new
  // direction.
  form.SetKeyboardByDirection();

  o.WrapColumn = p.WrapColumn;
  // Skipped under configuration 1, which forced word wrap off above.
  if (!NoConversion) SetChecked(form, "Wordwrap1", p.WordWrap);
  SetChecked(form, "WraptoWindow1", p.WrapToWindow);

  SetChecked(form, "SheimHashemProtection1", p.HebSheimProt);
  o.EngSheimProt = p.EngSheimProt;
  o.Timer.AutoMin = p.AutoMin;
  o.Timer.AutoMinInt = p.AutoMinMinutes * 60;

  // Last, so that every document reads all the options set above.
  ApplyOptionsToAll(docs);
  if (form.Commands) form.Commands->Refresh();
}

void AttachPreferences(MainCommands& commands, TMainForm& form, DocumentWindows& docs, PreferencesHooks hooks) {
  // The hooks move into one shared object that each handler keeps alive; form and docs are
  // captured by reference and must outlive the commands.
  auto shared = std::make_shared<PreferencesHooks>(std::move(hooks));
  auto properties = [&form, &docs, shared] { Properties1Click(form, docs, *shared); };
  commands.On("Properties1", properties);
  commands.On("Preferences2", properties);
  commands.On("TabSize1", [&form, &docs] { TabSize1Click(form, docs); });
  // The three tab modes act as a radio group: choosing one checks it, unchecks the other two, and
  // then every document reapplies its options.
  for (const char* item : {"Fixedtabs1", "Realtabs1", "Smarttabs1"}) {
    const QString name = QString::fromLatin1(item);
    commands.On(name, [&form, &docs, name] {
      for (const char* other : {"Fixedtabs1", "Realtabs1", "Smarttabs1"})
        SetChecked(form, other, QString::fromLatin1(other) == name);
      ApplyOptionsToAll(docs);
    });
  }
  commands.On("Font1", [&form, &docs, shared] { Font1Click(form, docs, *shared); });
  commands.On("HebrewFont1", [&form, &docs, shared] { HebrewFont1Click(form, docs, *shared); });
}

}  // namespace nuvel
