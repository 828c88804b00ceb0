#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

// The family panel: mates 1 and 2, their eggs with a minutes:seconds countdown under each egg
// still incubating, and the young of the eggs that hatched. It also does the hatching: an egg
// whose time is up is marked hatched in the store, and a mate's second egg is laid at the moment
// its first one hatched, even if that was while the game was closed. The truth is the store's
// wall-clock times; the panel counts down in game time while it is open and reads the clock
// again whenever it is opened, shown again (the pause menu hides it with the display) or the
// game gets the focus back.
class FamilyPanel : public platform::Component {
 public:
  template <class T>
  using Handle = platform::Handle<T>;
  using Pair = std::array<Handle<platform::GameObject>, 2>;
  using Labels = std::array<Handle<platform::Text>, 2>;
  using Times = std::array<float, 2>;

  // Seconds left of an egg that has no countdown.
  static constexpr float kNoCountdown = -1.0f;

  // Scene values. Each mate's figure carries a clip list with normalAnim and deathAnim.
  Handle<platform::GameObject> familyMember1, familyMember2;
  Pair family1Eggs, family2Eggs;        // index 0: the first egg
  Pair family1Babbies, family2Babbies;  // the young that hatched from them
  std::string normalAnim = "Idle";
  std::string deathAnim = "Dead";
  Labels family1TimeLabels, family2TimeLabels;
  // Shown instead of a mate's group while that mate is not found (optional).
  Handle<platform::GameObject> family1Missing, family2Missing;

  // Run-time state.
  bool canUpdate = false;
  Times family1EggsTime{kNoCountdown, kNoCountdown};
  Times family2EggsTime{kNoCountdown, kNoCountdown};

  // Reckons everything from the stored times, hatches what is due and starts counting.
  void CheckForVisibleMembers();
  // The panel is hidden: the countdown stops.
  void CancelUpdate();

  // "mm:ss" of seconds left, minutes not wrapped into hours; what is past shows 00:00.
  static std::string FormatTime(float secondsLeft);

  void OnEnable() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  struct Mate {
    int number;  // 1 or 2
    int firstEgg;
    Handle<platform::GameObject>* figure;
    Pair* eggs;
    Pair* young;
    Labels* labels;
    Times* times;
    Handle<platform::GameObject>* missing;
  };
  Mate MateOf(int number);
  void RefreshFigures(const Mate& mate);
  // Marks the egg hatched and, for a first egg, lays the second `overdue` seconds ago.
  void Hatch(const Mate& mate, int index, double overdue);
  // Counts one mate's eggs down by this frame; true when an egg hatched and all was rebuilt.
  bool CountDown(const Mate& mate, float frameTime);
};
