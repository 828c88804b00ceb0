#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/synth/Track.h"

// What a sound is for: it sets how loud the sound is made and how long it may run.
enum class SoundKind {
  kMusic,    // background music, loops of 20 to 40 seconds
  kLoop,     // short loops: footsteps, wings, drinking
  kEffect,   // short effects, up to about 3 seconds
  kFanfare,  // the long jingle of the won game
};

// How one of the game's sounds is made. The recipe picks notes and shapes; the synthesiser
// does the rest, the same way at build time and in the game.
struct SoundRecipe {
  std::string name;
  SoundKind kind;
  std::function<synth::Track()> make;

  // The clip as the game hears it: made, then brought to the level of its kind.
  synth::Track Render() const;

  // Every sound of the game, in a fixed order, each name once.
  static const std::vector<SoundRecipe>& All();
  static const SoundRecipe* Find(const std::string& name);

  // Each recipe file adds its sounds.
  static void AddMusic(std::vector<SoundRecipe>& book);
  static void AddEffects(std::vector<SoundRecipe>& book);
  static void AddCreatureSounds(std::vector<SoundRecipe>& book);
  static void AddEnemySounds(std::vector<SoundRecipe>& book);
  static void AddWorldSounds(std::vector<SoundRecipe>& book);
  static void AddFamilySounds(std::vector<SoundRecipe>& book);
};
