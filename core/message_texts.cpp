/*
 * Picks each message's text from the string library by the interface language, and passes texts to
 * the message sink as dialog requests. MessageDlgById gets its text from GetMessageText, trims it
 * and hands it to MessageDlg, which builds the request. FileNameInMessage wraps a name in the two
 * marker bytes so it can be placed inside such a text.
 */
#include "core/message_texts.h"

#include "core/shared_state.h"
#include "platform/string_library.h"

namespace nuvel {

std::string GetMessageText(uint32_t eng_id, uint32_t heb_id) {
  // Only the id chosen for the current language is cast to 16 bits, so ids above 65535 wrap: 65537
  // reads id 1.
  return platform::LoadLibraryString(static_cast<uint16_t>(EngPrompts ? eng_id : heb_id));
}

std::string InterfaceText(std::string_view english, uint32_t heb_id) {
  if (EngPrompts) return std::string(english);
  std::string hebrew = platform::LoadLibraryString(static_cast<uint16_t>(heb_id));
  return hebrew.empty() ? std::string(english) : hebrew;
}

ModalResult MessageDlg(const std::string& text, MsgDlgType type, MsgDlgButtons buttons, int32_t help_context) {
  platform::MessageRequest request;
  request.text = text;
  request.type = type;
  request.buttons = buttons;
  request.help_context = help_context;
  return platform::ShowMessageRequest(request);
}

ModalResult MessageDlgById(uint32_t eng_id, uint32_t heb_id, MsgDlgType type, MsgDlgButtons buttons,
                           int32_t help_context) {
  return MessageDlg(GetMessageText(eng_id, heb_id).substr(0, 255), type, buttons, help_context);
}

std::string FileNameInMessage(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 2);
  out += kFileNameBegin;
  // Any marker byte already in the name is dropped, so the result holds exactly one begin byte and
  // one end byte, at its two ends.
  for (char c : name)
    if (c != kFileNameBegin && c != kFileNameEnd) out += c;
  out += kFileNameEnd;
  return out;
}

}  // namespace nuvel
