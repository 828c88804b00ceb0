/*
 * Paints the current world's widgets into ImGui's draw lists. Draw keeps a cached list of
 * canvases, sorts the active root ones and walks each one's tree, so parents lie under their
 * children. Widget rectangles count y upwards from the bottom of the screen and are flipped before
 * drawing. A minimap is not painted here: its view and markers go to MinimapView. The focus ring
 * and the help panel use the foreground list, over the rest. LoadFonts needs a live ImGui context
 * and sets the font that both Draw and DrawHelp use.
 */
#include "platform/desktop/WidgetPainter.h"

#include <imgui.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/desktop/DiscPainter.h"
#include "platform/desktop/IconPainter.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/MiniMapItem.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/render/MinimapView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonKey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// In order of preference: the first one that exists and loads is used.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};
// Glyphs are made this big and drawn smaller, so text stays sharp at every size.
constexpr float kFontBakeSize = 48.0f;

// Packs a colour for ImGui, multiplying its alpha on the way: alpha 0.8 with a scale of 0.45 gives
// 0.36.
ImU32 Col(const Vector4& c, float alphaScale = 1.0f) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alphaScale));
}

struct Box {
  float x0, y0, x1, y1;  // ImGui pixels, origin top left
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  ImVec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
};

// Flips y, so the rectangle's top edge becomes the smaller value. With a height of 720, a
// rectangle at y 20 and 100 high runs from y0 600 to y1 700.
Box ToBox(const Rect& r, float height) {
  return {r.x, height - (r.y + r.height), r.x + r.width, height - r.y};
}

bool FileExists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

}  // namespace

void WidgetPainter::LoadFonts() {
  ImGuiIO& io = ImGui::GetIO();
  for (const char* path : kFontFiles) {
    // ImGui can assert on a font file it can't open, so a missing one is passed over before it is
    // asked.
    if (!FileExists(path)) continue;
    if (ImFont* f = io.Fonts->AddFontFromFileTTF(path, kFontBakeSize)) {
      font_ = f;
      fontPixels_ = kFontBakeSize;
      return;
    }
  }
  // With no font file usable, ImGui's built-in font serves, at its own 13 pixels.
  font_ = io.Fonts->AddFontDefault();
  fontPixels_ = 13.0f;
}

void WidgetPainter::Draw(int width, int height) {
  World* world = World::CurrentOrNull();
  if (!world) return;
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  // Until LoadFonts has set a font, ImGui's current one is used.
  ImFont* font = font_ ? static_cast<ImFont*>(font_) : ImGui::GetFont();
  const float H = static_cast<float>(height);
  bool minimapShown = false;

  // Draws one object, then its children over it. An inactive object cuts off its whole subtree.
  // `scale` is that of the nearest canvas above, replaced when the object has a canvas of its own.
  // It is a std::function so that the lambda can call itself by name.
  std::function<void(GameObject*, float)> visit = [&](GameObject* o, float scale) {
    if (!o->activeSelf()) return;
    if (auto* canvas = o->GetComponent<Canvas>()) scale = canvas->ScaleFactor();
    auto* rt = o->GetComponent<RectTransform>();
    if (rt) {
      Box b = ToBox(rt->GetScreenRect(), H);
      auto* image = o->GetComponent<Image>();
      auto* slider = o->GetComponent<Slider>();
      auto* button = o->GetComponent<Button>();
      // The first matching branch draws the widget, so the order matters: a button with an image
      // would also pass the plain image test at the end. A slider takes only its colour from the
      // image, or light grey without one.
      if (slider && slider->isActiveAndEnabled()) {
        Vector4 fill = image ? image->color : Vector4(0.9f, 0.9f, 0.9f, 1.0f);
        float round = std::min(b.h() * 0.5f, 8.0f * scale);
        dl->AddRectFilled({b.x0, b.y0}, {b.x1, b.y1}, Col({0.02f, 0.03f, 0.06f, 0.75f}), round);
        float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
        // The filled part grows from the left: a bar 200 pixels wide at 0.25 is filled for 50. At
        // zero only the dark track and the rim are drawn.
        if (t > 0.0f) dl->AddRectFilled({b.x0, b.y0}, {b.x0 + b.w() * t, b.y1}, Col(fill), round);
        dl->AddRect({b.x0, b.y0}, {b.x1, b.y1}, Col({1, 1, 1, 0.35f}), round, 0, 1.0f);
      } else if (auto* toggle = o->GetComponent<Toggle>();
                 toggle && image && image->isActiveAndEnabled()) {
        // A tab or an option: lit while on.
        bool on = toggle->isOn();
        // Lit by adding to red, green and blue, capped at 1 (0.8 becomes 1.0, 0.5 becomes 0.8),
        // while alpha stays as it was.
        Vector4 base = on ? Vector4(glm::min(Vector3(image->color) + 0.30f, 1.0f), image->color.a)
                          : image->color;
        // Half the height is the most a corner can round: a toggle 30 pixels high at scale 2 gets
        // 15, not 20.
        float round = std::min(b.h() * 0.5f, 10.0f * scale);
        dl->AddRectFilled({b.x0, b.y0}, {b.x1, b.y1}, Col(base, on ? 1.0f : 0.75f), round);
        dl->AddRect({b.x0, b.y0}, {b.x1, b.y1}, Col(on ? Vector4(1, 0.85f, 0.35f, 1) : Vector4(1, 1, 1, 0.3f)),
                    round, 0, (on ? 3.0f : 1.0f) * scale);
      } else if (button && image && image->isActiveAndEnabled() && image->sprite == "box") {
        // A button that carries its caption: a rounded box.
        bool live = button->IsInteractable();
        Vector4 base = image->color;
        if (button->isPressed()) base = Vector4(glm::min(Vector3(base) + 0.25f, 1.0f), base.a);
        float round = std::min(b.h() * 0.5f, 12.0f * scale);
        dl->AddRectFilled({b.x0, b.y0}, {b.x1, b.y1}, Col(base, live ? 1.0f : 0.45f), round);
        dl->AddRect({b.x0, b.y0}, {b.x1, b.y1}, Col({1, 1, 1, live ? 0.55f : 0.25f}), round, 0,
                    1.5f * scale);
      } else if (button && image && image->isActiveAndEnabled()) {
        // The disc fits the shorter side: a 100 by 80 button gets a radius of 40, and its icon a
        // square of side 44 inside it.
        float r = std::min(b.w(), b.h()) * 0.5f;
        bool live = button->IsInteractable();
        Vector4 base = image->color;
        if (button->isPressed()) base = Vector4(glm::min(Vector3(base) + 0.25f, 1.0f), base.a);
        DiscPainter::Fill(dl, b.centre(), r, Col(base, live ? 1.0f : 0.45f));
        dl->AddCircle(b.centre(), r, Col({1, 1, 1, live ? 0.7f : 0.3f}), 40, 2.0f * scale);
        // A sprite name that IconPainter doesn't know draws nothing here and leaves the plain
        // disc.
        IconPainter::Draw(dl, image->sprite, {b.centre().x, b.centre().y}, r * 1.1f,
                          {1, 1, 1, live ? 0.95f : 0.4f});
      } else if (image && image->isActiveAndEnabled()) {
        // A sprite that names a picture (a foe on the bosses page) draws it in the image's colour.
        const bool picture = IconPainter::Draw(dl, image->sprite, {b.centre().x, b.centre().y},
                                               std::min(b.w(), b.h()), image->color);
        // What is not a picture is a disc or a rounded box, filled from the left by fillAmount.
        // "joystick" gets no box, as a stick's discs are drawn by the VirtualJoystick block below.
        if (!picture && image->sprite == "circle") {
          DiscPainter::Fill(dl, b.centre(), std::min(b.w(), b.h()) * 0.5f, Col(image->color));
        } else if (!picture && image->sprite != "joystick") {
          dl->AddRectFilled({b.x0, b.y0}, {b.x0 + b.w() * image->fillAmount(), b.y1},
                            Col(image->color), 10.0f * scale);
        }
      }
      // From here on the tests are independent of the chain above, so an object's field, stick,
      // map and text are each drawn over its image.
      if (auto* field = o->GetComponent<InputField>(); field && field->isActiveAndEnabled()) {
        // A text entry: its box, its text and, while it has the keys, a caret.
        float size = b.h() * 0.55f;
        dl->AddRectFilled({b.x0, b.y0}, {b.x1, b.y1}, Col({0.02f, 0.03f, 0.06f, 0.85f}), 6 * scale);
        dl->AddRect({b.x0, b.y0}, {b.x1, b.y1},
                    Col(field->isFocused() ? Vector4(1, 0.85f, 0.35f, 1) : Vector4(1, 1, 1, 0.4f)),
                    6 * scale, 0, 1.5f * scale);
        // The caret is a character added to the drawn copy only, so it stands at the end of the
        // text and never enters the field.
        std::string shown = field->text() + (field->isFocused() ? "|" : "");
        dl->AddText(font, size, {b.x0 + size * 0.4f, b.centre().y - size * 0.55f},
                    Col({1, 1, 1, 1}), shown.c_str());
      }
      if (auto* stick = o->GetComponent<VirtualJoystick>(); stick && stick->isActiveAndEnabled()) {
        Vector2 c = stick->centre();
        // The offset is added while y still points up, and both points are flipped afterwards.
        // With H 720, a centre at y 100 and the knob 30 up, the knob lands at 590.
        Vector2 k = c + stick->knobOffset();
        // Taken as pixels as it is, without the canvas scale; only the rim's width is scaled.
        float r = stick->radius;
        ImVec2 cc(c.x, H - c.y), kc(k.x, H - k.y);
        DiscPainter::Fill(dl, cc, r, Col({1, 1, 1, 0.12f}));
        dl->AddCircle(cc, r, Col({1, 1, 1, 0.45f}), 48, 2.5f * scale);
        DiscPainter::Fill(dl, kc, r * 0.42f, Col({1, 1, 1, stick->isHeld() ? 0.75f : 0.5f}));
      }
      if (auto* map = o->GetComponent<MiniMap>(); map && map->isShowing()) {
        MinimapView view;
        view.visible = true;
        view.centre = map->centrePosition();
        view.radius = map->worldRadius;
        view.heading = map->rotateWithTarget ? map->heading() : 0.0f;
        view.circular = map->circular;
        // Passed on with y still counted from the bottom, unlike the flipped box `b`.
        Rect r = rt->GetScreenRect();
        view.rect = {r.x, r.y, r.width, r.height};
        for (MiniMapItem* item : MiniMap::items()) {
          // The list may hold empty entries, and a marker needs an object to take its position and
          // heading from.
          if (!item || !item->isShown() || !item->gameObject()) continue;
          MinimapMarker m;
          m.position = item->gameObject()->transform()->position();
          m.color = item->color;
          m.icon = item->iconName == "player" ? "arrow" : item->iconName;
          m.size = item->size * scale * 1.4f;
          m.heading = item->gameObject()->transform()->eulerAngles().y;
          m.pinToEdge = item->showWhenOffMap;
          view.markers.push_back(m);
        }
        MinimapView::Show(std::move(view));
        minimapShown = true;
      }
      if (auto* text = o->GetComponent<Text>();
          text && text->isActiveAndEnabled() && !text->text.empty() && text->color.a > 0.01f) {
        float size = text->fontSize * scale;
        std::vector<std::string> lines;
        std::stringstream ss(text->text);
        for (std::string line; std::getline(ss, line, '\n');) lines.push_back(line);
        // An empty line between two others keeps its height, but a newline at the very end adds no
        // line, since getline yields nothing after it.
        float lineH = size * 1.15f;
        float total = lineH * lines.size();
        // The alignment's number is read as a cell of a 3 by 3 grid, row by row: 5 gives column 2
        // and row 1, the right edge at mid height. The enum's order must keep to this.
        int a = static_cast<int>(text->alignment);
        int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre, 2 right/lower
        // Places the block of lines as a whole: 60 pixels of text centred in a box from 200 to 300
        // start at 220. Each line is then aligned across on its own width.
        float y = row == 0 ? b.y0 : row == 1 ? b.centre().y - total * 0.5f : b.y1 - total;
        for (const std::string& line : lines) {
          ImVec2 sz = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.c_str());
          float x = col == 0 ? b.x0 : col == 1 ? b.centre().x - sz.x * 0.5f : b.x1 - sz.x;
          float shadow = std::max(1.0f, size * 0.06f);
          // The shadow's alpha is multiplied by the text's, so both fade together.
          dl->AddText(font, size, {x + shadow, y + shadow}, Col({0, 0, 0, 0.6f}, text->color.a),
                      line.c_str());
          dl->AddText(font, size, {x, y}, Col(text->color), line.c_str());
          y += lineH;
        }
      }
    }
    for (Transform* child : o->transform()->children()) visit(child->gameObject(), scale);
  };

  // Looking for canvases means asking every object, so the result is kept until the world or its
  // object count changes, or for 30 calls at most. That last limit picks up a canvas added or
  // swapped while the count stayed the same.
  if (canvasWorld_ != world || canvasObjects_ != world->objects().size() ||
      ++framesSinceCanvasWalk_ >= 30) {
    canvases_.clear();
    for (auto& o : world->objects())
      if (auto* canvas = o->GetComponent<Canvas>()) canvases_.push_back(canvas);
    canvasWorld_ = world;
    canvasObjects_ = world->objects().size();
    framesSinceCanvasWalk_ = 0;
  }
  std::vector<std::pair<int, GameObject*>> canvases;
  for (const Handle<Canvas>& handle : canvases_) {
    // A handle is looked up afresh on each call and may give null, as a canvas can go away between
    // two refreshes of the list.
    Canvas* canvas = handle.Get();
    // A nested canvas is left out because the walk from its root reaches it; starting from it too
    // would draw it twice.
    if (canvas && canvas->isRootCanvas() && canvas->gameObject()->activeInHierarchy())
      canvases.push_back({canvas->sortingOrder, canvas->gameObject()});
  }
  // Lower orders are drawn first and so lie beneath. Being stable, the sort keeps canvases of
  // equal order in the world's order, so they don't swap places between calls.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [order, o] : canvases) visit(o, 1.0f);
  // Without this, a view handed over earlier would stay up after its map stopped showing.
  if (!minimapShown) MinimapView::Hide();
  if (Selectable* focus = world->Module<FocusNavigator>().focused()) {
    // The keys' place: a gold ring with a soft glow, over whatever the widget looks like.
    Box b = ToBox(focus->rectTransform()->GetScreenRect(), H);
    float scale = 1.0f;
    for (Transform* t = focus->transform(); t; t = t->parent()) {
      if (auto* c = t->gameObject()->GetComponent<Canvas>()) scale = c->ScaleFactor();
    }
    float pad = 4.0f * scale;
    float round = std::min((b.h() + 2 * pad) * 0.5f, 14.0f * scale);
    ImDrawList* top = ImGui::GetForegroundDrawList();
    // At scale 1 the glow's line is centred 8 pixels out and 5 wide, the ring's 4 pixels out and 3
    // wide, so the two meet at about 5.5 without a gap.
    top->AddRect({b.x0 - pad * 2, b.y0 - pad * 2}, {b.x1 + pad * 2, b.y1 + pad * 2},
                 Col({1.0f, 0.85f, 0.35f, 0.35f}), round + pad, 0, 5.0f * scale);
    top->AddRect({b.x0 - pad, b.y0 - pad}, {b.x1 + pad, b.y1 + pad}, Col({1.0f, 0.9f, 0.4f, 1.0f}),
                 round, 0, 3.0f * scale);
  }
  // Comes last, so the panel covers the focus ring, which is in the same list.
  if (showHelp) DrawHelp(width, height);
}

// Uses the world without a null check: Draw has already returned when there is none.
void WidgetPainter::DrawHelp(int width, int height) {
  World* world = World::CurrentOrNull();
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  ImFont* font = font_ ? static_cast<ImFont*>(font_) : ImGui::GetFont();
  std::vector<std::string> lines = {"Keys", "W A S D or arrows, gamepad stick: steer",
                                    "Mouse drag (left button) or finger drag: turn the camera",
                                    "F1: this help    F3: debug    F11: full screen", "Esc: quit"};
  // Labels in the order first met, each listed once even when several active objects carry it.
  std::vector<std::string> seen;
  for (auto& o : world->objects()) {
    auto* key = o->GetComponent<ButtonKey>();
    if (!key || key->label.empty() || !o->activeInHierarchy()) continue;
    if (std::find(seen.begin(), seen.end(), key->label) != seen.end()) continue;
    seen.push_back(key->label);
  }
  for (auto& s : seen) lines.push_back(s);
  // Follows the window's height within limits: 720 gives 18, 1080 would give 27 and is held at 24,
  // and 400 would give 10 and is raised to 12.
  float size = std::clamp(height / 40.0f, 12.0f, 24.0f);
  float lineH = size * 1.3f, w = 0;
  for (auto& l : lines) w = std::max(w, font->CalcTextSizeA(size, FLT_MAX, 0, l.c_str()).x);
  float h = lineH * lines.size() + size;
  // The panel is as wide as its longest line plus one text size on each side, hence the step left
  // by `size`; the extra `size` in `h` is half above and half below.
  ImVec2 p0((width - w) * 0.5f - size, (height - h) * 0.5f);
  dl->AddRectFilled(p0, {p0.x + w + 2 * size, p0.y + h}, Col({0.02f, 0.03f, 0.08f, 0.88f}), 12);
  float y = p0.y + size * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    dl->AddText(font, size, {p0.x + size, y},
                Col(i == 0 ? Vector4(1, 0.85f, 0.35f, 1) : Vector4(1, 1, 1, 1)), lines[i].c_str());
    y += lineH;
  }
}

}  // namespace platform
