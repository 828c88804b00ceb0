/*
 * Fills the picture and caption where set, then shows the object.
 */
#include "ui/Avatar.h"

#include "platform/core/GameObject.h"

void Avatar::SetItems(const std::string& sprite, const std::string& text) {
  if (icon) icon->sprite = sprite;
  if (iconName) iconName->text = text;
  gameObject()->SetActive(true);
}
