/*
 * Turns a MessageRequest into a modal QMessageBox and reports the button that closed it as a
 * ModalResult. BuildMessageBox picks the icon and title from the message type, then adds the
 * requested buttons in kButtons order and tags each with its result in a dynamic property.
 * ResultOfButton reads that property back. QtMessageSink installs itself through SetMessageSink
 * when constructed and restores the previous sink when destroyed, so sinks nest like a stack and
 * must be destroyed in reverse order of creation.
 */
#include "app/message_sink_qt.h"

#include <cstdio>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "core/qstring_bytes_qt.h"
#include "core/shared_state.h"
#include "core/charset.h"

namespace nuvel {

using namespace platform;  // the message box vocabulary: mb*, mr*, MsgDlgType
namespace {

// One row per offerable button, linking the request's flag to the Qt button to create and to the
// result it reports.
struct ButtonMap {
  MsgDlgButtons button;
  QMessageBox::StandardButton standard;  // NoButton: a button of our own
  // What ResultOfButton returns when this button closes the box; the Help row reports mrNone.
  ModalResult result;
  const char* caption;                   // for buttons of our own
};

// In the order the buttons are offered.
constexpr ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes, nullptr},
    {mbNo, QMessageBox::No, mrNo, nullptr},
    {mbOK, QMessageBox::Ok, mrOk, nullptr},
    {mbCancel, QMessageBox::Cancel, mrCancel, nullptr},
    {mbAbort, QMessageBox::Abort, mrAbort, nullptr},
    {mbRetry, QMessageBox::Retry, mrRetry, nullptr},
    {mbIgnore, QMessageBox::Ignore, mrIgnore, nullptr},
    {mbAll, QMessageBox::NoButton, mrAll, "&All"},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll, nullptr},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll, nullptr},
    {mbHelp, QMessageBox::Help, mrNone, nullptr},
};

// Dynamic property that carries a button's ModalResult from BuildMessageBox to ResultOfButton.
constexpr const char* kResultProperty = "nuvelModalResult";

}  // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(const MessageRequest& request) {
  auto box = std::make_unique<QMessageBox>();
  box->setObjectName("MessageDlg");
  QString caption = QApplication::applicationName();
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // A plain request keeps the application name as title and shows no icon; Custom does the same
  // even when the request is not plain.
  if (!request.plain) {
    switch (request.type) {
      case MsgDlgType::Warning:
        icon = QMessageBox::Warning;
        // Each type has an English title and a Hebrew one, chosen by EngPrompts.
        caption = EngPrompts ? QStringLiteral("Warning") : QStringLiteral("\u05D0\u05D6\u05D4\u05E8\u05D4");
        break;
      case MsgDlgType::Error:
        icon = QMessageBox::Critical;
        caption = EngPrompts ? QStringLiteral("Error") : QStringLiteral("\u05E9\u05D2\u05D9\u05D0\u05D4");
        break;
      case MsgDlgType::Information:
        icon = QMessageBox::Information;
        caption = EngPrompts ? QStringLiteral("Information") : QStringLiteral("\u05DE\u05D9\u05D3\u05E2");
        break;
      case MsgDlgType::Confirmation:
        icon = QMessageBox::Question;
        caption = EngPrompts ? QStringLiteral("Confirm") : QStringLiteral("\u05D0\u05D9\u05E9\u05D5\u05E8");
        break;
      case MsgDlgType::Custom:
        break;
    }
  }
  // A caption given in the request overrides the type's title.
  if (!request.caption.empty()) caption = FromSystemText(request.caption);
  // The Hebrew interface reads right to left.
  if (!EngPrompts) box->setLayoutDirection(Qt::RightToLeft);
  box->setIcon(icon);
  box->setWindowTitle(caption);
  box->setText(FromSystemText(request.text));
  // Plain text, so markup characters in the message show as typed.
  box->setTextFormat(Qt::PlainText);

  // An empty button set still yields an OK button, so the box can always be closed with a button.
  MsgDlgButtons buttons = request.buttons ? request.buttons : mbOK;
  for (const ButtonMap& b : kButtons) {
    if (!(buttons & b.button)) continue;
    QAbstractButton* made = nullptr;
    if (b.standard != QMessageBox::NoButton) {
      made = box->addButton(b.standard);
    } else {
      // mbAll has no Qt standard button, so it is added by caption in the accept role.
      made = box->addButton(QString::fromLatin1(b.caption), QMessageBox::AcceptRole);
    }
    if (b.button == mbYes && !request.yesCaption.empty()) made->setText(FromSystemText(request.yesCaption));
    made->setProperty(kResultProperty, b.result);
    // A default that names a button not in the set is never matched, which leaves Qt's own default
    // choice.
    if (b.button == request.defaultButton) box->setDefaultButton(qobject_cast<QPushButton*>(made));
  }
  return box;
}

ModalResult ResultOfButton(const QMessageBox& box, const QAbstractButton* button) {
  (void)box;
  // Qt gives no clicked button when the box is closed with Escape and no escape button exists;
  // that counts as Cancel, as does a button without the property.
  if (!button) return mrCancel;
  QVariant result = button->property(kResultProperty);
  return result.isValid() ? result.toInt() : mrCancel;
}

QtMessageSink::QtMessageSink() : previous_(SetMessageSink(this)) {}

QtMessageSink::~QtMessageSink() { SetMessageSink(previous_); }

ModalResult QtMessageSink::Show(const MessageRequest& request) {
  auto box = BuildMessageBox(request);
  // The echo happens before exec, so the text is printed while the box is still waiting for an
  // answer.
  if (EchoToStandardError) std::fprintf(stderr, "nuvel: message: %s\n", box->text().toUtf8().constData());
  box->exec();
  return ResultOfButton(*box, box->clickedButton());
}

}  // namespace nuvel
