#pragma once

#include <string>

#include "platform/core/Component.h"

// The quest's instruction table: which text the display shows for the stored row.
class MessageController : public platform::Component {
 public:
  // The instruction of the stored row; empty when there is none.
  std::string GetMessageToShow();

  bool WantsUpdate() const override { return false; }
};
