#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A one-line text entry. A click focuses it; typing changes the text (onValueChanged) and
// leaving it ends the edit (onEndEdit with the final text). Line breaks and other control
// characters never enter the text, and the character limit counts characters, not bytes, so a
// cut never splits a letter.
class InputField : public Selectable {
 public:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // From code: the text is cleaned and cut to the limit; raises onValueChanged when it changed.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  // 0 means no limit. A lower limit cuts the current text.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit of a focused field: onEndEdit with the text.
  void DeactivateInputField();
  // What a player does: focus, type this text in place of the old one, leave the field.
  // Ignored while the field does not take input.
  void SubmitText(const std::string& text);

  // Typing into a focused field, as the keyboard does it: text goes at the end (within the
  // limit), Backspace takes the last letter, Enter ends the edit and Escape ends it with the
  // text it had when the edit began. Ignored while the field is not focused.
  void Type(const std::string& text);
  void Backspace();
  void CancelEdit();
  // The field that has the keys now; none when no field is being edited.
  static InputField* editing();

  void OnDisable() override;

 protected:
  void OnPointerUp(const PointerEvent& e, bool over) override;

 private:
  std::string Clean(const std::string& text) const;
  void Apply(const std::string& text, bool notify);

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
  std::string textAtFocus_;
};

}  // namespace platform
