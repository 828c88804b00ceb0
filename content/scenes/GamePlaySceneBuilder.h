#pragma once
// The open world with its heads-up display.
void BuildGamePlayScene();
