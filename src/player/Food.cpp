#include "player/Food.h"

// Placeholder bodies; the food's rules replace them.
void Food::Pick() {}
void Food::Drop() {}
void Food::RemoveMapItem() {}
void Food::Start() {}
