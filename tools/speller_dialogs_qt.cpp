/*
 * Shows the speller's two modal dialogs and answers the speller's questions through them.
 * AskSpeller builds a TSplDlg, fills it with Load, runs it and reads the outcome through Answer.
 * AskCorrectContinue does the same with TSplOKDlg and its Continue flag. Every button of TSplDlg
 * closes it through Choose, which first stores the chosen action. The speller dialog keeps its
 * English captions when EngPrompts is set; the end dialog always takes its texts from the library.
 */
#include "tools/speller_dialogs_qt.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/message_texts.h"
#include "core/qstring_bytes_qt.h"
#include "core/shared_state.h"
#include "editor/heb_edit_win_qt.h"
#include "tools/spell_engine.h"
#include "ui/interface_texts.h"
#include "ui/interface_texts_qt.h"

namespace nuvel {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  // With auto-default off, a button does not become the dialog's default just by taking focus, so
  // Enter does not press it.
  b->setAutoDefault(false);
  return b;
}

bool IsHebrewWord(const std::string& w) { return !IsEnglishWord(w); }

// The Hebrew texts of the speller, from the string library.
void ApplyHebrewTexts(QDialog* dlg, std::string_view notation) {
  // With EngPrompts set, the English captions from the constructor stay, and so does the
  // left-to-right layout.
  if (EngPrompts) return;
  ApplyLibraryTexts(dlg, ParseTextAssignments(notation));
  dlg->setLayoutDirection(Qt::RightToLeft);
}

}  // namespace

TSplDlg::TSplDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SplDlg"));
  setWindowTitle(QStringLiteral("Nuvel Speller"));
  auto* grid = new QGridLayout(this);
  auto* label1 = new QLabel(QStringLiteral("Not found:"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  editO_ = new QLineEdit(this);
  editO_->setObjectName(QStringLiteral("EditO"));
  editO_->setReadOnly(true);
  auto* label2 = new QLabel(QStringLiteral("Change to:"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  editB_ = new THebEditWin(this);
  editB_->setObjectName(QStringLiteral("EditB"));
  editB_->Line().MaxLength = 255;
  editB_->setMinimumWidth(240);
  auto* label4 = new QLabel(QStringLiteral("Suggestions:"), this);
  label4->setObjectName(QStringLiteral("Label4"));
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("ComboBox"));
  grid->addWidget(label1, 0, 0);
  grid->addWidget(editO_, 0, 1);
  grid->addWidget(label2, 1, 0);
  grid->addWidget(editB_, 1, 1);
  grid->addWidget(label4, 2, 0);
  grid->addWidget(combo_, 2, 1);
  // In the check of the word at the caret: what Continue does.
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("HintLabel"));
  hint_->setWordWrap(true);
  grid->addWidget(hint_, 3, 0, 1, 2);

  auto* buttons = new QVBoxLayout;
  // Each entry gives a button's object name, its English caption with its & shortcut, and the
  // action Choose receives. Continue ends the dialog with Stop, as the stop tool button does; Load
  // sets its caption for each request.
  const struct {
    const char* name;
    const char* text;
    TSpellerAction action;
  } kButtons[] = {
      {"OKBtn", "&OK", TSpellerAction::Replace},        {"CancelBtn", "Ca&ncel", TSpellerAction::Cancel},
      {"AddBtn", "&Add", TSpellerAction::Add},          {"IgnoreBtn", "&Ignore", TSpellerAction::Ignore},
      {"AutoChgBtn", "Auto&Chg", TSpellerAction::AutoChange}, {"MarkBtn", "&Mark(\\)", TSpellerAction::Mark},
      {"LkUpBtn", "&LookUp", TSpellerAction::LookUp},   {"ContSpl", "Con&tinue", TSpellerAction::Stop},
  };
  for (const auto& k : kButtons) {
    QPushButton* b = Button(this, k.name, QString::fromLatin1(k.text));
    const TSpellerAction action = k.action;
    // The action is copied into the lambda because k is gone when the click comes.
    connect(b, &QPushButton::clicked, this, [this, action] { Choose(action); });
    buttons->addWidget(b);
  }
  auto* stop = new QToolButton(this);
  stop->setObjectName(QStringLiteral("Label3"));
  // The symbol is drawn by the style, not a glyph a font may lack.
  stop->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  stop->setAutoRaise(true);
  connect(stop, &QToolButton::clicked, this, [this] { Choose(TSpellerAction::Stop); });
  buttons->addWidget(stop);
  grid->addLayout(buttons, 0, 2, 4, 1);

  connect(combo_, &QComboBox::activated, this, [this](int i) {
    // Load fills words_ and the combo together, so an index names the same word in both; the edit
    // line takes the system bytes from words_.
    if (i < 0 || static_cast<size_t>(i) >= words_.size()) return;
    editB_->Line().Text = words_[static_cast<size_t>(i)];
    // The caret column is the text's length plus one, as in Load: a 4-byte word puts it at column
    // 5.
    editB_->Line().CaretCol = static_cast<int32_t>(words_[static_cast<size_t>(i)].size()) + 1;
    editB_->RefreshText();
  });
  // "form" is the dialog's own title; the hint and the Continue button are left out because Load
  // sets them for each request.
  ApplyHebrewTexts(this,
                   "form 41176; Label1 41177; Label2 41178; Label4 41179; OKBtn 41100; CancelBtn 41101; "
                   "AddBtn 41171; IgnoreBtn 41172; AutoChgBtn 41173; MarkBtn 41174; LkUpBtn 41175");
}

void TSplDlg::Load(const TSpellerRequest& request) {
  editO_->setText(FromSystemText(request.Word));
  // Any word IsEnglishWord rejects counts as Hebrew; the alignment, the direction and the
  // replacement line's keyboard all follow that choice.
  const bool hebrew = IsHebrewWord(request.Word);
  editO_->setAlignment(hebrew ? Qt::AlignRight : Qt::AlignLeft);
  editO_->setLayoutDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
  THebEditLine& line = editB_->Line();
  line.EnglishMode = !hebrew;
  line.HebrewKeys = hebrew;
  line.Text = request.Replacement;
  line.CaretCol = static_cast<int32_t>(request.Replacement.size()) + 1;
  editB_->RefreshText();
  words_ = request.Suggestions;
  combo_->clear();
  for (const std::string& w : words_) combo_->addItem(FromSystemText(w));
  // Found by the object name the constructor gave it; an empty library text gives back the English
  // caption, so the button is never blank.
  QPushButton* cont = findChild<QPushButton*>(QStringLiteral("ContSpl"));
  cont->setText(FromSystemText(request.Run ? GetMessageText(38435, 41135) : GetMessageText(38434, 41134)));
  if (cont->text().isEmpty()) cont->setText(QStringLiteral("Con&tinue"));
  hint_->setText(request.Run ? QString() : FromSystemText(GetMessageText(38436, 41136)));
  hint_->setVisible(!request.Run);
  // Answer reports x() and y(), so the position carries over between questions if the caller
  // passes it on.
  move(request.Left, request.Top);
}

void TSplDlg::Choose(TSpellerAction action) {
  // Replace, AutoChange and Mark close with Accepted, the rest with Rejected; AskSpeller ignores
  // that result and reads action_ through Answer.
  action_ = action;
  done(action == TSpellerAction::Replace || action == TSpellerAction::AutoChange || action == TSpellerAction::Mark
           ? QDialog::Accepted
           : QDialog::Rejected);
}

TSpellerAnswer TSplDlg::Answer() const {
  TSpellerAnswer a;
  a.Action = action_;
  a.Replacement = editB_->Line().Text;
  a.Left = x();
  a.Top = y();
  return a;
}

// OK and Continue both close through accept; only Continue sets continue_, which
// AskCorrectContinue reads after exec.
TSplOKDlg::TSplOKDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SplOKDlg"));
  setWindowTitle(FromSystemText(InterfaceText("Spell", 41903)));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(FromSystemText(GetMessageText(38433, 41133)), this);
  label->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(label);
  // How to go on over the whole document from here.
  auto* hint = new QLabel(FromSystemText(GetMessageText(38436, 41136)), this);
  hint->setObjectName(QStringLiteral("HintLabel"));
  hint->setWordWrap(true);
  layout->addWidget(hint);
  auto* row = new QHBoxLayout;
  QPushButton* ok = Button(this, "OKBtn", QStringLiteral("OK"));
  // The English caption stays when the library has no text for the id.
  if (const std::string t = GetMessageText(45300, 41100); !t.empty()) ok->setText(FromSystemText(t));
  ok->setDefault(true);
  QPushButton* cont = Button(this, "ContinueBtn", QStringLiteral("&Continue"));
  if (const std::string t = GetMessageText(38434, 41134); !t.empty()) cont->setText(FromSystemText(t));
  row->addWidget(ok);
  row->addWidget(cont);
  layout->addLayout(row);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cont, &QPushButton::clicked, this, [this] {
    continue_ = true;
    accept();
  });
  // Only the direction follows EngPrompts here; the texts come from the library either way.
  if (!EngPrompts) setLayoutDirection(Qt::RightToLeft);
}

TSpellerAnswer TQtSpellerUi::AskSpeller(const TSpellerRequest& request) {
  TSplDlg dlg(QApplication::activeWindow());
  dlg.Load(request);
  dlg.exec();
  return dlg.Answer();
}

bool TQtSpellerUi::AskCorrectContinue() {
  TSplOKDlg dlg(QApplication::activeWindow());
  dlg.exec();
  return dlg.Continue();
}

}  // namespace nuvel
