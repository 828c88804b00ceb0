#pragma once

#include <string>

#include "platform/core/GameObject.h"

namespace platform {
class TravellingEffect;
}

// What the world's throwers throw at the creature.
enum class ThrownEffectKind {
  kSting,      // a bee's or a scorpion's sting: small, quick, yellow
  kSpit,       // a plant monster's or a spider's spit: a slower green blob
  kClanSpear,  // a clan warrior's spear: long, quick, rust red
};

// The template name of a kind ("ThrownEffect.Sting", ...), for SpecialEffectEnemy::specialEffect.
std::string ThrownEffectTemplateName(ThrownEffectKind kind);

// Makes `root` a thrown effect of the kind: tagged "SpecialEffect" so the creature's body feels
// it, a small kinematic body with a solid ball that touches the creature, a flight that homes on
// its target, hits once and ends after its lifetime if it misses, a trail and its look. Kept out
// of ray casts, so nothing stands on it or aims at it.
platform::TravellingEffect* BuildThrownEffect(platform::GameObject& root, ThrownEffectKind kind);

// One template per kind under ThrownEffectTemplateName(kind).
void RegisterThrownEffectTemplates();
