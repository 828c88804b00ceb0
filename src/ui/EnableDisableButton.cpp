#include "ui/EnableDisableButton.h"

// The button's look is not wired yet; there are no colours to remember.
void EnableDisableButton::Init() {}
