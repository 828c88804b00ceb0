#include "colony/Helper.h"

// Following and helping come with the colony itself; until then there is nothing to stop.
void Helper::BecomeIdle() {}

bool Helper::Help(int, const platform::Vector3&, platform::Transform*) {
  // Soldiers take orders once they are recruited; none is yet.
  return false;
}
