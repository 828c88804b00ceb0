#include "platform/ui/InputField.h"

namespace platform {

namespace {
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::string InputField::Clean(const std::string& text) const {
  std::string out;
  out.reserve(text.size());
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) continue;
    if (!IsContinuationByte(c)) {
      if (characterLimit_ > 0 && characters == characterLimit_) break;
      ++characters;
    }
    out.push_back(static_cast<char>(c));
  }
  return out;
}

void InputField::Apply(const std::string& text, bool notify) {
  std::string next = Clean(text);
  if (next == text_) return;
  text_ = std::move(next);
  if (notify) onValueChanged.Raise(text_);
}

void InputField::SetText(const std::string& text) { Apply(text, true); }

void InputField::SetTextWithoutNotify(const std::string& text) { Apply(text, false); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  Apply(text_, true);
}

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Raise(text_);
}

void InputField::SubmitText(const std::string& text) {
  if (!IsInteractable()) return;
  focused_ = true;
  SetText(text);
  DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  focused_ = false;
}

void InputField::OnPointerUp(const PointerEvent&, bool over) {
  if (over) ActivateInputField();
}

}  // namespace platform
