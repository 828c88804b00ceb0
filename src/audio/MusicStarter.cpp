/*
 * Asks the shared controller for the day's music once, and does nothing without a controller.
 */
#include "audio/MusicStarter.h"

#include "gameplay/GameController.h"

void MusicStarter::Start() {
  if (GameController* gc = GameController::SharedController()) gc->PlayBackgroundSound(true);
}
