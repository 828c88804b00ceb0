// The pause menu's bosses page: each beaten foe shows a picture of its own, which the desktop
// painter can draw.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>

#include "content/models/EnemyModels.h"
#include "content/scenes/InGameMenuBuilder.h"
#include "content/scenes/Scenes.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/desktop/IconPainter.h"
#include "progress/Controller.h"
#include "support/TestWorld.h"
#include "ui/Avatar.h"
#include "ui/UIController.h"

using namespace platform;
using Boss = Constants::EnemyBossType;

namespace {

// Gathers all picture names in one set, where a name used twice counts once. The final size
// therefore shows whether two foes share a picture.
TEST(FoePictures, EveryKindItsSuperBossAndEveryClanHaveTheirOwnPicture) {
  std::set<std::string> names;
  for (Constants::EnemyType kind : EnemyModels::Kinds()) {
    for (const std::string& name : {FoePicture(kind), SuperFoePicture(kind)}) {
      EXPECT_TRUE(IconPainter::Knows(name)) << name;
      names.insert(name);
    }
  }
  for (int clan = 1; clan <= 4; ++clan) {
    EXPECT_TRUE(IconPainter::Knows(ClanPicture(clan))) << clan;
    names.insert(ClanPicture(clan));
  }
  // Two pictures for each kind, ordinary and super, and one for each of the four clans.
  EXPECT_EQ(names.size(), EnemyModels::Kinds().size() * 2 + 4) << "two foes share a picture";
}

// Clears the stored progress on both sides of a test, as it is static and would carry over into
// the next one.
class BossesPageTest : public ::testing::Test {
 protected:
  BossesPageTest() { Controller::ResetClassValues(); }
  ~BossesPageTest() override { Controller::ResetClassValues(); }
  testing_support::TestWorld tw;
};

TEST_F(BossesPageTest, EveryBeatenFoeShowsAPictureNoOtherHasAndTheRestStayHidden) {
  // A save on its way: the spider beaten as boss and super boss, the first clan beaten.
  Controller::KillBoss(Boss::kBossSpider);
  Controller::KillSuperBoss(Boss::kBossSpider);
  Controller::KillEnemyClan(1);
  // The scene is loaded only after the beaten foes have been stored, so it starts from that save.
  RegisterScenes(tw.world());
  tw.world().LoadSceneNow("GamePlayScene");
  GameController* gc = GameController::SharedController();
  ASSERT_NE(gc, nullptr);
  UIController* ui = gc->uiController.Get();
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->bossData.size(), 6u);
  ASSERT_EQ(ui->enemyClanData.size(), 4u);
  ASSERT_EQ(ui->superBossData.size(), 6u);

  struct Shown {
    std::string name;
    Handle<Avatar> avatar;
  };
  // Puts the three lists into one, so that the same checks run over all 6 + 4 + 6 entries. It
  // captures the ui pointer by value and reads the lists anew on each call.
  auto everyAvatar = [ui] {
    std::vector<Shown> all;
    for (const auto& d : ui->bossData) all.push_back({d.name, d.avatar});
    for (const auto& d : ui->enemyClanData) all.push_back({d.name, d.avatar});
    for (const auto& d : ui->superBossData) all.push_back({d.name, d.avatar});
    return all;
  };

  // The avatars are read right after this refresh; it is called again below, once more foes have
  // been beaten.
  ui->UpdateBossesUI();
  std::set<std::string> shown;
  for (const Shown& s : everyAvatar()) {
    ASSERT_TRUE(s.avatar) << s.name;
    // Reads the avatar's own switch, so the result does not depend on whether the menu page around
    // it is open.
    if (s.avatar->gameObject()->activeSelf()) shown.insert(s.name);
  }
  EXPECT_EQ(shown, (std::set<std::string>{"Spider Boss", "Super Spider", "Skywing"}));

  // Every foe beaten: all sixteen show, each told from every other by its picture and colour.
  for (Boss boss : {Boss::kBossPlantMonster, Boss::kBossDragonFly, Boss::kBossRhinoBeetle,
                    Boss::kBossScorpion, Boss::kBossAnt}) {
    Controller::KillBoss(boss);
    Controller::KillSuperBoss(boss);
  }
  for (int clan = 2; clan <= 4; ++clan) Controller::KillEnemyClan(clan);
  ui->UpdateBossesUI();
  // Two foes may share a sprite as long as their colours differ. Only a full match of sprite and
  // all four colour channels collapses into one entry.
  std::set<std::pair<std::string, std::array<float, 4>>> looks;
  for (const Shown& s : everyAvatar()) {
    EXPECT_TRUE(s.avatar->gameObject()->activeSelf()) << s.name;
    const Image* icon = s.avatar->icon.Get();
    ASSERT_NE(icon, nullptr) << s.name;
    EXPECT_TRUE(IconPainter::Knows(icon->sprite)) << s.name << ": " << icon->sprite;
    // A nearly transparent icon would pass the other checks and still not be seen.
    EXPECT_GT(icon->color.a, 0.9f) << s.name;
    looks.insert({icon->sprite, {icon->color.r, icon->color.g, icon->color.b, icon->color.a}});
  }
  EXPECT_EQ(looks.size(), 16u) << "two foes look the same";
}

}  // namespace
