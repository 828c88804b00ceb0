#include "colony/Helper.h"

// Following and helping come with the colony itself; until then there is nothing to stop.
void Helper::BecomeIdle() {}
