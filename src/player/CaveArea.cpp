#include "player/CaveArea.h"

// Placeholder bodies; the cave's rules replace them.
void CaveArea::EnableFogEffect(bool) {}
void CaveArea::Start() {}
