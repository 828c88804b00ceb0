#include "content/scenes/EffectsHandlerBuilder.h"

#include "audio/EffectsHandler.h"
#include "content/scenes/FireballBuilder.h"

EffectsHandler* BuildEffectsHandler(platform::GameObject* root) {
  auto* handler = root->AddComponent<EffectsHandler>();
  handler->electricityPropellerPrefab = kElectricityPropellerTemplate;
  return handler;
}
