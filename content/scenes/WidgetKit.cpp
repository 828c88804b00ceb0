/*
 * Each factory creates a named object under the parent, gives it a rectangle and then adds the
 * components that draw it or take input. Fixed-size widgets get their rectangle from Place, while
 * Group stretches over its parent. Buttons and tabs call Label for a caption child, and the
 * component a caller is most likely to adjust is returned.
 */
#include "content/scenes/WidgetKit.h"

namespace widgets {

platform::RectTransform* Place(GameObject* o, Vector2 anchor, Vector2 pivot, Vector2 position,
                               Vector2 size) {
  // An existing rectangle is reused, so calling this again on the same object moves it and never
  // adds a second one.
  auto* r = o->GetComponent<platform::RectTransform>();
  if (!r) r = o->AddComponent<platform::RectTransform>();
  // With both anchors on one point the size is absolute and does not follow the parent's.
  r->anchorMin = r->anchorMax = anchor;
  r->pivot = pivot;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

GameObject* Group(const std::string& name, GameObject* parent) {
  auto* o = GameObject::Create(name, parent);
  auto* r = o->AddComponent<platform::RectTransform>();
  // The anchors span the parent from corner to corner, and a zero size delta adds nothing to that
  // span, so the group follows the parent's size.
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  return o;
}

platform::Text* Label(const std::string& name, GameObject* parent, const std::string& text,
                      int size, Vector4 color, platform::TextAnchor align, Vector2 position,
                      Vector2 box, Vector2 anchor) {
  auto* o = GameObject::Create(name, parent);
  Place(o, anchor, kCentre, position, box);
  auto* t = o->AddComponent<platform::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  // Texts let the pointer through, so a caption lying over a button or tab does not take its
  // clicks.
  t->raycastTarget = false;
  return t;
}

platform::Image* Panel(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                       Vector4 color, Vector2 anchor) {
  auto* o = GameObject::Create(name, parent);
  Place(o, anchor, kCentre, position, size);
  auto* image = o->AddComponent<platform::Image>();
  image->color = color;
  return image;
}

platform::Button* BoxButton(const std::string& name, GameObject* parent, const std::string& caption,
                            Vector2 position, Vector2 size, Vector4 color, int fontSize,
                            Vector2 anchor) {
  auto* o = GameObject::Create(name, parent);
  Place(o, anchor, kCentre, position, size);
  auto* image = o->AddComponent<platform::Image>();
  image->color = color;
  image->sprite = "box";
  auto* button = o->AddComponent<platform::Button>();
  // The caption's box is as large as the button and centred on it, so middle alignment centres the
  // text on the button.
  Label(name + "Text", o, caption, fontSize, kWhite, platform::TextAnchor::kMiddleCenter, {0, 0},
        size);
  return button;
}

platform::Toggle* Tab(const std::string& name, GameObject* parent, const std::string& caption,
                      Vector2 position, Vector2 size, bool on, int fontSize) {
  auto* o = GameObject::Create(name, parent);
  Place(o, kCentre, kCentre, position, size);
  auto* image = o->AddComponent<platform::Image>();
  image->color = kButton;
  image->sprite = "box";
  auto* toggle = o->AddComponent<platform::Toggle>();
  // The starting state is set quietly, so building a menu does not count as the player choosing a
  // tab.
  toggle->SetIsOnWithoutNotify(on);
  Label(name + "Text", o, caption, fontSize, kWhite, platform::TextAnchor::kMiddleCenter, {0, 0},
        size);
  return toggle;
}

platform::Slider* Gauge(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                        Vector4 color, float minimum, float maximum, float value,
                        bool interactable) {
  auto* o = GameObject::Create(name, parent);
  Place(o, kCentre, kCentre, position, size);
  auto* slider = o->AddComponent<platform::Slider>();
  slider->SetInteractable(interactable);
  // The limits go in before the value, so the value is set against this gauge's range and not the
  // slider's initial one.
  slider->SetMinValue(minimum);
  slider->SetMaxValue(maximum);
  slider->SetValueWithoutNotify(value);
  auto* fill = o->AddComponent<platform::Image>();
  fill->color = color;
  fill->sprite = "bar";
  // A gauge that is only read lets the pointer through to whatever is behind it.
  fill->raycastTarget = interactable;
  return slider;
}

}  // namespace widgets
