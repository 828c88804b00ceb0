#pragma once

// Enemies and the creature share one switcher; it lives with the creature, who had it first.
#include "player/RagdollSwitcher.h"
