#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "progress/Constants.h"

namespace platform {
class MiniMapItem;
}

// One of the four books to collect (tag "Book"): it turns slowly until the creature picks it.
class Book : public platform::Component {
 public:
  static constexpr float kTurnDegreesPerSecond = 30.0f;

  Constants::BookType type = Constants::BookType::kBookLightning;
  platform::Handle<platform::Transform> bookTransform;
  std::string collectionText;
  platform::AudioClipPtr collectionClip;
  // Minimap marker, shown while the book waits to be found.
  std::string graphicPrefab = "book";
  platform::Vector4 icon{1.0f};

  void Pick();

  void Start() override;
  void Update() override;

  platform::Handle<platform::MiniMapItem> mapItem;

 private:
  void Hide();
};
