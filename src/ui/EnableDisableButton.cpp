#include "ui/EnableDisableButton.h"

void EnableDisableButton::Init() {
  if (text) normalTextColor = text->color;
  normalColors.assign(images.size(), platform::Vector4(1.0f));
  for (size_t i = 0; i < images.size(); ++i) {
    if (images[i]) normalColors[i] = images[i]->color;
  }
}

void EnableDisableButton::Enable(bool enable) {
  for (size_t i = 0; i < images.size(); ++i) {
    if (!images[i]) continue;
    // An image added after Init has no colour of its own on record: it keeps what it has.
    if (enable && i < normalColors.size()) images[i]->color = normalColors[i];
    if (!enable) images[i]->color = disabledColor;
  }
  if (text) text->color = enable ? normalTextColor : disabledColor;
  if (button) button->SetInteractable(enable);
}
