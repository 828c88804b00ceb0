#include "gameplay/WiseObject.h"

// Placeholder bodies; the wise one's rules replace them.
WiseObject::WiseObject() {}
void WiseObject::PresentTip() {}
void WiseObject::GotInvisible() {}
void WiseObject::Reset() {}
