#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

class Enemy;

// The figures of one kind of enemy: how tough it is, what it pays, how hard it bites, how it
// moves. Bosses and clan members start from their kind's figures.
struct EnemyFigures {
  int maxHealth = 80;
  int rewardValue = 60;
  int damageValue = 10;
  int speed = 200;
  bool canAttack = true;  // false: it flees
  bool isSmall = false;
  bool canFly = false;
  bool canDrown = false;
  bool onWaterOnly = false;
  bool attackInAir = false;
  float normalModelYPos = 0.0f;
  float flyingModelYPos = 1.0f;
  float deathModelYPos = 0.0f;
  bool paces = false;  // rests pacing back and forth
  float moveDistance = 15.0f;
  float mass = 5.0f;
};

// How one enemy is made.
struct EnemyOptions {
  // Times the kind's own size: a boss or the big one of a group is a big one of its kind.
  float size = 1.0f;
  // A clan member's clan colour; alpha 0 keeps the kind's own.
  platform::Vector4 clanColor{0.0f};
  // Placed in the world and starting by itself (not waiting in a pool for a caller).
  bool selfStarting = true;
  // A self-starting enemy that the creature's engage volume still provokes (a lone enemy of the
  // world); off for members of a placed group, which their group's alarm provokes.
  bool provokedByVolume = true;
  // Pacing where it rests; unset: the kind's own habit.
  int paces = -1;  // -1 kind's habit, 0 no, 1 yes
};

// Makes `root` an enemy of the kind: tag "Enemy" and layer "Enemy", a body locked against
// turning, a box collider around the model, the kind's model with its animator, a floating
// health bar, its die effect, its bite and death sounds, its minimap marker settings, the relay
// that tells it when it is seen, and idle pacing where the kind paces. The root's name and
// place are the caller's.
Enemy* BuildEnemy(platform::GameObject* root, Constants::EnemyType kind,
                  const EnemyOptions& options = {});

// The kind's figures at size 1. A bigger one of its kind has health and reward in proportion to
// its size, bites harder by the square root of it, weighs more and paces further.
const EnemyFigures& FiguresOf(Constants::EnemyType kind);

// The name of the kind's bite sound, or with `death` of its death cry (see LoadSound).
std::string EnemySoundName(Constants::EnemyType kind, bool death);

// One template per kind, named EnemyTemplateName(kind), built with the default options.
void RegisterEnemyTemplates();
std::string EnemyTemplateName(Constants::EnemyType kind);
