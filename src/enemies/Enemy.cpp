#include "enemies/Enemy.h"

// Health and dying come with the enemy's own behaviour; until then a blow changes nothing.
bool Enemy::ApplyDamage(int) { return false; }
