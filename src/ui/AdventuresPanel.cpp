/*
 * Shows the panel and fills in its texts, skipping widgets that are not set. A start shows the
 * heading, while an end shows the stars and the home and restart buttons.
 */
#include "ui/AdventuresPanel.h"

#include "platform/core/GameObject.h"

namespace {
template <class T>
void Show(const platform::Handle<T>& widget, bool show) {
  if (widget) widget->gameObject()->SetActive(show);
}
}  // namespace

void AdventuresPanel::Init(Constants::AdventuresPanelType type, const std::string& title,
                           const std::string& heading, const std::string& desc, int) {
  gameObject()->SetActive(true);
  if (titleLabel) titleLabel->text = title;
  if (descriptionLabel) descriptionLabel->text = desc;
  const bool start = type == Constants::AdventuresPanelType::kAdventuresPanelStart;
  Show(homeButton, !start);
  Show(restartButton, !start);
  for (const auto& star : stars) Show(star, !start);
  Show(headingLabel, start);
  if (start) {
    if (headingLabel) headingLabel->text = heading;
  } else if (type == Constants::AdventuresPanelType::kAdventuresPanelFailed) {
    // Only a failure touches the play button; other types leave it as it was.
    Show(playButton, false);
  }
}
