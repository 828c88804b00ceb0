/*
 * Checks the widgets' own rules by calling their methods directly, with no pointers involved. Each
 * test makes widgets under a shared canvas, hooks listeners that record what is raised, and
 * compares the record with the expected list. The common thread is that change events come when a
 * value really changes, that input methods such as Click and SubmitText respect the active,
 * enabled and interactable states, and that setters work regardless of whether the widget takes
 * input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

class WidgetTest : public ::testing::Test {
 protected:
  template <class T>
  T* Make(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent ? parent : canvas)->AddComponent<T>();
  }

  std::vector<std::string> journal;
  testing_support::TestWorld tw;
  // Built by a lambda in the initialiser, which runs after tw because it is declared after it. The
  // world must exist before the first object does.
  GameObject* canvas = [] {
    auto* o = GameObject::Create("Canvas");
    o->AddComponent<Canvas>();
    return o;
  }();
};

// One slider setup: the range and rounding to apply, the value to set, then the value and the
// normalized position expected back.
struct SliderCase {
  const char* what;
  float min, max;
  bool whole;
  float set, value, normalized;
};

TEST_F(WidgetTest, SliderKeepsItsValueInsideTheRange) {
  const float nan = std::nanf("");
  // An upside-down range runs from min to max all the same: 4 between 10 and 0 is (10 - 4) / 10 =
  // 0.6. An empty range reports 0 rather than dividing by zero. For whole numbers between 0.5 and
  // 2.5, 0.2 rounds to 0 and is then clamped to 0.5; clamping first would have rounded 0.5 up to
  // 1.
  const SliderCase cases[] = {
      {"inside", 0, 250, false, 100, 100, 0.4f},
      {"below", 0, 250, false, -5, 0, 0},
      {"above", 0, 1, false, 1.5f, 1, 1},
      {"empty range", 3, 3, false, 9, 3, 0},
      {"upside down, inside", 10, 0, false, 4, 4, 0.6f},
      {"upside down, above", 10, 0, false, 12, 10, 0},
      {"upside down, below", 10, 0, false, -1, 0, 1},
      {"whole numbers round", 0, 10, true, 6.6f, 7, 0.7f},
      {"whole numbers stay in range", 0.5f, 2.5f, true, 0.2f, 0.5f, 0},
      {"not a number is ignored", 0, 1, false, nan, 0.25f, 0.25f},
  };
  for (const auto& c : cases) {
    auto* s = Make<Slider>(c.what);
    // Gives the last row something to keep: setting a NaN must leave this 0.25 in place. The other
    // rows overwrite it.
    s->SetValue(0.25f);
    s->SetMaxValue(c.max);
    s->SetMinValue(c.min);
    s->SetWholeNumbers(c.whole);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.value) << c.what;
    EXPECT_FLOAT_EQ(s->normalizedValue(), c.normalized) << c.what;
  }
}

TEST_F(WidgetTest, SliderReportsOnlyRealChangesAndRangeChangesReclamp) {
  auto* s = Make<Slider>("bar");
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetMaxValue(250);
  s->SetValue(250);
  s->SetValue(300);  // clamps to the same value: no event
  // The value of 250 no longer fits, so it drops to 100 and that counts as a real change. The
  // silent 50 after it is missing from the list, and a quarter of 100 gives the final 25.
  s->SetMaxValue(100);
  s->SetValueWithoutNotify(50);
  s->SetNormalizedValue(0.25f);
  EXPECT_EQ(seen, (std::vector<float>{250, 100, 25}));
}

TEST_F(WidgetTest, ButtonRaisesPressReleaseThenClick) {
  auto* b = Make<Button>("attack");
  b->onPress.AddListener([&] { journal.push_back("press"); });
  b->onRelease.AddListener([&] { journal.push_back("release"); });
  b->AddListener([&] { journal.push_back("click"); });

  b->Release();  // no press, nothing to let go
  EXPECT_TRUE(journal.empty());
  b->Press();
  EXPECT_TRUE(b->isPressed());
  b->Release();
  // Release on a held button raises both release and click, while Click runs the whole cycle by
  // itself. That is why the list holds the same three events twice.
  b->Click();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"press", "release", "click", "press", "release", "click"}));

  // Made non-interactable while held: it still lets go, but does not click.
  journal.clear();
  b->Press();
  b->SetInteractable(false);
  b->Release();
  b->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"press", "release"}));
}

TEST_F(WidgetTest, InactiveDisabledOrNonInteractableWidgetsTakeNoInput) {
  auto* panel = GameObject::Create("panel", canvas);
  auto* button = Make<Button>("buy", panel);
  auto* toggle = Make<Toggle>("music", panel);
  auto* field = Make<InputField>("name", panel);
  int clicks = 0;
  button->AddListener([&] { ++clicks; });

  // Only the parent is switched off; the widgets below must count as inactive through it.
  panel->SetActive(false);
  button->Click();
  toggle->Click();
  field->SubmitText("Quilly");
  panel->SetActive(true);

  button->SetEnabled(false);
  button->Click();
  button->SetEnabled(true);
  toggle->SetInteractable(false);
  toggle->Click();
  field->SetInteractable(false);
  field->SubmitText("Quilly");

  EXPECT_EQ(clicks, 0);
  // Toggles start switched on, so neither of the refused clicks has changed this one.
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(field->text(), "");

  // Code may still set values on a widget that takes no input.
  toggle->SetIsOn(false);
  field->SetText("Quilly");
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(field->text(), "Quilly");

  // Hidden while held: the press is forgotten, no release comes later.
  button->onRelease.AddListener([&] { journal.push_back("release"); });
  button->Press();
  // Hiding the panel clears the pressed state, so the later Release finds nothing to let go and
  // raises no event.
  panel->SetActive(false);
  panel->SetActive(true);
  button->Release();
  EXPECT_FALSE(button->isPressed());
  EXPECT_TRUE(journal.empty());
}

TEST_F(WidgetTest, ToggleRaisesItsChangeOncePerRealChange) {
  auto* t = Make<Toggle>("follow");
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  t->SetIsOn(true);  // already on
  t->SetIsOn(false);
  t->SetIsOn(false);
  // The toggle is off by now, so the click turns it on and raises true. The silent change that
  // follows leaves it off with nothing added.
  t->Click();
  t->SetIsOnWithoutNotify(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_FALSE(t->isOn());
}

TEST_F(WidgetTest, InputFieldEndsEditWithTheCleanedText) {
  auto* f = Make<InputField>("name");
  std::vector<std::string> changes, ends;
  f->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  f->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

  f->SubmitText("Quilly");
  f->SubmitText("Quilly");  // unchanged text still ends an edit
  EXPECT_EQ(changes, (std::vector<std::string>{"Quilly"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Quilly", "Quilly"}));
  EXPECT_FALSE(f->isFocused());

  // The limit counts letters: "ë" is two bytes and one letter. Line breaks never get in.
  f->SetCharacterLimit(4);
  // The line break is dropped before the limit applies: Z, o, ë and B are the four letters kept.
  // In the expected text the literal is split because a hex escape takes in every hex digit that
  // follows, so an attached B would become part of it.
  f->SubmitText("Zo\xC3\xAB\nBee");
  EXPECT_EQ(f->text(),
            "Zo\xC3\xAB"
            "B");
  // Lowering the limit cuts the text already there but does not end an edit, so the last reported
  // text is still the longer one.
  f->SetCharacterLimit(2);
  EXPECT_EQ(f->text(), "Zo");
  EXPECT_EQ(ends.back(),
            "Zo\xC3\xAB"
            "B");
}

}  // namespace
