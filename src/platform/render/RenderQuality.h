#pragma once

namespace platform {

// The renderer's quality switch, and what it knows of the machine it draws on. A change takes
// effect with the next frame drawn. High filters the sun's shadows softly (four taps); Medium
// and Low take one filtered tap. The resolution of each level is the screen's (Screen), and
// whether there are shadows at all is the sun light's.
class RenderQuality {
 public:
  enum class Level { kHigh, kMedium, kLow };

  static void Set(Level level);
  static Level level();

  // Set by the desktop backend once it knows its driver: a rasteriser on the processor (no
  // graphics card) draws every pixel itself, so the game starts lighter there.
  static void SetSoftwareRenderer(bool software);
  static bool softwareRenderer();
  // The level a player who never chose one gets: Low on a software renderer, else High.
  static Level DefaultLevel();
};

}  // namespace platform
