/*
 * Fills the button from the caller's values, ignoring the stars and skipping unset widgets.
 */
#include "ui/LevelButton.h"

#include <string>

#include "platform/core/GameObject.h"

void LevelButton::Init(int levelNumber, bool isUnlocked, int) {
  if (numberLabel) numberLabel->text = std::to_string(levelNumber);
  if (lockSprite) lockSprite->gameObject()->SetActive(!isUnlocked);
}
