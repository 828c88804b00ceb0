// The pictures drawn from shapes, and the widgets that show them, drawn into Dear ImGui's draw
// list without a window.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <set>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/desktop/IconPainter.h"
#include "platform/desktop/WidgetPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// One ImGui frame, open for drawing.
class IconPainterTest : public ::testing::Test {
 protected:
  IconPainterTest() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1280, 720);
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
    dl = ImGui::GetBackgroundDrawList();
  }
  ~IconPainterTest() override {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }

  // The vertices a picture adds to the list, none when it draws nothing.
  int Drawn(const std::string& name, const Vector4& color = {0.6f, 0.3f, 0.1f, 1.0f}) {
    const int before = dl->VtxBuffer.Size;
    const bool drew = IconPainter::Draw(dl, name, {200, 200}, 60, color);
    const int added = dl->VtxBuffer.Size - before;
    EXPECT_EQ(drew, added > 0) << name;
    return added;
  }

  // The colours of the vertices added since `from`.
  std::set<ImU32> Colours(int from) const {
    std::set<ImU32> colours;
    for (int i = from; i < dl->VtxBuffer.Size; ++i) colours.insert(dl->VtxBuffer[i].col);
    return colours;
  }

  ImDrawList* dl = nullptr;
};

TEST_F(IconPainterTest, EveryKnownPictureDrawsAndAnUnknownNameDrawsNothing) {
  const char* known[] = {"attack",         "fly",        "run",          "eat",
                         "drink",          "pickup",     "drop",         "camera",
                         "pause",          "play",       "restart",      "reset",
                         "shield",         "heal",       "fireball",     "lightning",
                         "call",           "follow",     "unfollow",     "family",
                         "close",          "spider",     "plant",        "bee",
                         "dragonfly",      "beetle",     "scorpion",     "ant",
                         "warrior",        "moonpixy",   "super spider", "super ant",
                         "super moonpixy", "rival wing", "rival leaf",   "rival flame",
                         "rival frost"};
  for (const char* name : known) {
    EXPECT_TRUE(IconPainter::Knows(name)) << name;
    EXPECT_GT(Drawn(name), 0) << name;
  }
  // The plain shapes the painter draws itself, a crown on what is no animal, a near miss.
  const char* unknown[] = {"",         "circle",           "box",    "bar",
                           "joystick", "Spider",           "super ", "super pause",
                           "spider ",  "super rival wing", "rival",  "super super ant"};
  for (const char* name : unknown) {
    EXPECT_FALSE(IconPainter::Knows(name)) << name;
    EXPECT_EQ(Drawn(name), 0) << name;
  }
  EXPECT_FALSE(IconPainter::Draw(nullptr, "spider", {0, 0}, 60, Vector4(1)));
}

TEST_F(IconPainterTest, AFoeIsDrawnInTheColourItIsGivenAndItsSuperBossWearsMore) {
  // A rival clan is told by its colour: the painter must use the one it is given.
  const Vector4 blue{0.15f, 0.45f, 0.95f, 1.0f}, green{0.2f, 0.75f, 0.3f, 1.0f};
  const ImU32 blueInk = ImGui::ColorConvertFloat4ToU32(ImVec4(blue.r, blue.g, blue.b, 1.0f));
  int from = dl->VtxBuffer.Size;
  Drawn("rival wing", blue);
  EXPECT_EQ(Colours(from).count(blueInk), 1u);
  from = dl->VtxBuffer.Size;
  Drawn("rival wing", green);
  EXPECT_EQ(Colours(from).count(blueInk), 0u);
  // A faded foe is faded all over: no vertex keeps full strength.
  from = dl->VtxBuffer.Size;
  Drawn("spider", {0.13f, 0.11f, 0.12f, 0.4f});
  for (ImU32 c : Colours(from)) EXPECT_LE((c >> IM_COL32_A_SHIFT) & 0xFF, 0x67u);
  // The crown and the gold ring come on top of the same animal.
  for (const char* kind : {"spider", "plant", "dragonfly", "beetle", "scorpion", "ant"})
    EXPECT_GT(Drawn(std::string("super ") + kind), Drawn(kind)) << kind;
}

// The widget painter over a small canvas: a plain image naming a picture draws it, and a round
// button draws its icon on its disc.
TEST_F(IconPainterTest, AnImageOrAButtonNamingAPictureDrawsIt) {
  testing_support::TestWorld tw;
  Screen::SetWindowSize(1280, 720);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto widget = [&](const std::string& sprite, bool button) {
    auto* o = GameObject::Create(sprite, canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = {64, 64};
    auto* image = o->AddComponent<Image>();
    image->color = {0.13f, 0.11f, 0.12f, 1.0f};
    image->sprite = sprite;
    if (button) o->AddComponent<Button>();
    return o;
  };
  WidgetPainter painter;
  auto vertices = [&](GameObject* shown) {
    for (Transform* child : canvas->transform()->children())
      child->gameObject()->SetActive(child->gameObject() == shown);
    const int before = dl->VtxBuffer.Size;
    painter.Draw(1280, 720);
    return dl->VtxBuffer.Size - before;
  };
  GameObject* disc = widget("circle", false);
  GameObject* spider = widget("spider", false);
  GameObject* plain = widget("unheard", true);
  GameObject* family = widget("family", true);
  const int discVertices = vertices(disc);
  EXPECT_GT(discVertices, 0);
  EXPECT_GT(vertices(spider), discVertices * 3);
  const int plainVertices = vertices(plain);
  EXPECT_GT(plainVertices, 0) << "a button with no picture is still its disc";
  EXPECT_GT(vertices(family), plainVertices);
}

}  // namespace
