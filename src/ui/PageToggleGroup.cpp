/*
 * Pairs the tabs found below this object with the pages by index and shows each page according to
 * its tab. Start collects the toggles and subscribes to them, and a change of any one re-evaluates
 * all pairs. OnDestroy takes the subscriptions back.
 */
#include "ui/PageToggleGroup.h"

#include <functional>

#include "gameplay/GameController.h"
#include "platform/core/Transform.h"

namespace {
void Collect(platform::GameObject* o, std::vector<platform::Handle<platform::Toggle>>* out) {
  // An object's own toggle comes before those of its children, so the hierarchy order decides
  // which page a tab opens.
  if (auto* toggle = o->GetComponent<platform::Toggle>()) out->push_back(toggle);
  for (platform::Transform* child : o->transform()->children()) Collect(child->gameObject(), out);
}
}  // namespace

void PageToggleGroup::Start() {
  toggles.clear();
  for (platform::Transform* child : transform()->children()) Collect(child->gameObject(), &toggles);
  for (const auto& toggle : toggles) toggle->onValueChanged.Add(this, &PageToggleGroup::HandleToggleChanged);
  UpdatePages();
}

void PageToggleGroup::OnDestroy() {
  for (const auto& toggle : toggles) {
    // A toggle may already be gone when the scene is torn down, hence the check.
    if (toggle) toggle->onValueChanged.Remove(this, &PageToggleGroup::HandleToggleChanged);
  }
}

void PageToggleGroup::HandleToggleChanged(bool) { UpdatePages(); }

void PageToggleGroup::UpdatePages() {
  // Surplus pages or toggles have no partner and are left as they are.
  for (size_t i = 0; i < pages.size() && i < toggles.size(); ++i) {
    if (!pages[i] || !toggles[i]) continue;
    const bool on = toggles[i]->isOn();
    pages[i]->SetActive(on);
    if (pages[i]->name() == "page_map") {
      if (miniFullMap) miniFullMap->SetActive(on);
      if (GameController* gc = GameController::SharedController()) gc->SetShowingMap(on);
    }
  }
}
