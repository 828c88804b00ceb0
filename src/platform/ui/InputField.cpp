/*
 * Keeps a one-line text and its edit session. Each change passes through Apply, which cleans the
 * text and raises onValueChanged only on a real difference. ActivateInputField first ends another
 * field's edit, then sets focused_ and the shared Editing() handle, which are also cleared
 * together.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Object.h"

namespace platform {

namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx.
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
// One field has the keys at a time; a handle, so a field destroyed mid-edit reads as none.
Handle<InputField>& Editing() {
  static Handle<InputField> field;
  return field;
}
}  // namespace

InputField* InputField::editing() {
  InputField* f = Editing().Get();
  return f && f->focused_ ? f : nullptr;
}

std::string InputField::Clean(const std::string& text) const {
  std::string out;
  out.reserve(text.size());
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) continue;
    // Only a first byte is counted and tested: with a limit of 1, a two-byte letter is kept whole
    // and the next letter ends the loop.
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
  if (!IsInteractable() || focused_) return;
  if (InputField* other = editing(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  textAtFocus_ = text_;
  Editing() = Handle<InputField>(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  if (Editing().Get() == this) Editing() = Handle<InputField>();
  // Raised after the state is cleared, so a handler sees the field as not focused and may start
  // another edit.
  onEndEdit.Raise(text_);
}

void InputField::Type(const std::string& text) {
  if (focused_ && !text.empty()) SetText(text_ + text);
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  std::string next = text_;
  // A letter may take several bytes: drop them all.
  while (!next.empty() && IsContinuationByte(static_cast<unsigned char>(next.back()))) next.pop_back();
  if (!next.empty()) next.pop_back();
  SetText(next);
}

void InputField::CancelEdit() {
  if (!focused_) return;
  // Restored before the edit ends, so onEndEdit carries the old text.
  SetText(textAtFocus_);
  DeactivateInputField();
}

void InputField::SubmitText(const std::string& text) {
  if (!IsInteractable()) return;
  ActivateInputField();
  SetText(text);
  DeactivateInputField();
}

// Ends the edit quietly: the text typed so far stays and onEndEdit is not raised.
void InputField::OnDisable() {
  Selectable::OnDisable();
  focused_ = false;
  if (Editing().Get() == this) Editing() = Handle<InputField>();
}

void InputField::OnPointerUp(const PointerEvent&, bool over) {
  if (over) ActivateInputField();
}

}  // namespace platform
