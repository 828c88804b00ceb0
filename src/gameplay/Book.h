#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progress/Constants.h"

// One of the four books to collect (tag "Book"): it turns slowly until the creature picks it.
class Book : public platform::Component {
 public:
  Constants::BookType type = Constants::BookType::kBookLightning;
  platform::Handle<platform::Transform> bookTransform;
  std::string collectionText;
  platform::AudioClipPtr collectionClip;

  void Pick();

  void Start() override;
  void Update() override;
};
