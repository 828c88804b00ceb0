#include "content/sounds/SoundRecipe.h"

#include <cassert>

namespace {

// Levels by kind: effects stand out over the music, the creature's loops sit under both. The
// peak is what a sound is scaled to; a dense sound (a square wave, a drone) is then brought down
// further until its average power is no more than the kind's.
struct Level {
  float peak;
  float rms;
};

Level LevelFor(SoundKind kind) {
  switch (kind) {
    case SoundKind::kMusic:
      return {0.5f, 0.13f};
    case SoundKind::kLoop:
      return {0.6f, 0.15f};
    case SoundKind::kEffect:
      return {0.8f, 0.28f};
    case SoundKind::kFanfare:
      return {0.75f, 0.25f};
  }
  return {0.5f, 0.13f};
}

std::vector<SoundRecipe> MakeBook() {
  std::vector<SoundRecipe> book;
  SoundRecipe::AddMusic(book);
  SoundRecipe::AddEffects(book);
  SoundRecipe::AddCreatureSounds(book);
  SoundRecipe::AddEnemySounds(book);
  SoundRecipe::AddWorldSounds(book);
  SoundRecipe::AddFamilySounds(book);
  return book;
}

}  // namespace

synth::Track SoundRecipe::Render() const {
  synth::Track track = make();
  assert(track.loop() == (kind == SoundKind::kMusic || kind == SoundKind::kLoop));
  const Level level = LevelFor(kind);
  track.Normalize(level.peak);
  const float rms = track.Rms();
  if (rms > level.rms) track.Scale(level.rms / rms);
  return track;
}

const std::vector<SoundRecipe>& SoundRecipe::All() {
  static const std::vector<SoundRecipe> book = MakeBook();
  return book;
}

const SoundRecipe* SoundRecipe::Find(const std::string& name) {
  for (const SoundRecipe& r : All()) {
    if (r.name == name) return &r;
  }
  return nullptr;
}
