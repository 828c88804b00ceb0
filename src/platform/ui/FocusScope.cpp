/*
 * Registers the scope with its world's FocusNavigator on waking, so it can be chosen as
 * front-most.
 */
#include "platform/ui/FocusScope.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/FocusNavigator.h"

namespace platform {

void FocusScope::Awake() { gameObject()->world()->Module<FocusNavigator>().AddScope(this); }

}  // namespace platform
