#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {
class MiniMapItem;
}

// A wise one of the world (tag "WiseCat"): meeting it gives the next tip of the game, then it
// goes away for a while and comes back with a marker on the map. The tip index is shared by
// every wise one; one with fewer tips wraps it round its own list.
class WiseObject : public platform::Component {
 public:
  WiseObject();

  std::vector<std::string> messages;
  float disappearTimeInSeconds = 5.0f;
  float reappearTimeInSeconds = 60.0f;
  std::string graphicPrefab = "wise";  // marker icon's name
  platform::Vector4 icon{1.0f};

  void PresentTip();
  void GotInvisible();
  void Reset();

  bool HasPresentedTip() const { return hasPresentedTip; }
  platform::MiniMapItem* MapItem() const { return mapItem.Get(); }
  bool WantsUpdate() const override { return false; }

 private:
  void RemoveMarker();

  bool hasPresentedTip = false;
  platform::Handle<platform::MiniMapItem> mapItem;
};
