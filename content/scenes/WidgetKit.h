#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

// The widgets the menus are made of, in the look of the display: dark translucent panels, white
// and gold texts, rounded buttons that carry their caption.
namespace widgets {

using platform::GameObject;
using platform::Vector2;
using platform::Vector4;

inline const Vector4 kPanel{0.05f, 0.07f, 0.12f, 0.82f};
inline const Vector4 kPanelLight{0.10f, 0.13f, 0.22f, 0.92f};
inline const Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const Vector4 kGold{1.0f, 0.85f, 0.35f, 1.0f};
inline const Vector4 kGrey{0.70f, 0.74f, 0.82f, 1.0f};
inline const Vector4 kButton{0.16f, 0.24f, 0.44f, 0.95f};
inline const Vector4 kBuy{0.20f, 0.52f, 0.30f, 0.95f};
inline const Vector4 kDanger{0.62f, 0.20f, 0.22f, 0.95f};

inline const Vector2 kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kTop{0.5f, 1}, kBottom{0.5f, 0};

platform::RectTransform* Place(GameObject* o, Vector2 anchor, Vector2 pivot, Vector2 position,
                               Vector2 size);
// An object that fills its parent.
GameObject* Group(const std::string& name, GameObject* parent);
platform::Text* Label(const std::string& name, GameObject* parent, const std::string& text,
                      int size, Vector4 color, platform::TextAnchor align, Vector2 position,
                      Vector2 box, Vector2 anchor = kCentre);
platform::Image* Panel(const std::string& name, GameObject* parent, Vector2 position,
                       Vector2 size, Vector4 color = kPanel, Vector2 anchor = kCentre);
// A rounded button with its caption on it; the caption's object is named name + "Text".
platform::Button* BoxButton(const std::string& name, GameObject* parent, const std::string& caption,
                            Vector2 position, Vector2 size, Vector4 color = kButton,
                            int fontSize = 20, Vector2 anchor = kCentre);
// A tab or an option that stays on: drawn lit while on.
platform::Toggle* Tab(const std::string& name, GameObject* parent, const std::string& caption,
                      Vector2 position, Vector2 size, bool on, int fontSize = 20);
// A bar the player reads (or drags, when interactable).
platform::Slider* Gauge(const std::string& name, GameObject* parent, Vector2 position,
                        Vector2 size, Vector4 color, float minimum, float maximum, float value,
                        bool interactable);

}  // namespace widgets
