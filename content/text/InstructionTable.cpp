/*
 * Builds the whole quest as one flat list, pushed in play order and returned by value. Small
 * helpers layer on one another: the base one sets the stage and the text, and those for bosses,
 * clans and invasions add just the fields their stage needs. A row's place in the list becomes its
 * index in a last pass, so the order of the pushes is the data that matters and no row states its
 * own number.
 */
#include "content/text/InstructionTable.h"

#include <string>
#include <utility>

namespace {

using Boss = Constants::EnemyBossType;
using Kind = Constants::EnemyType;
using Stage = QuillMessageType;

// Starts from a fresh row, so fields that a helper doesn't set keep the defaults of MessageData.
// The text comes in by value and is moved along, so handing it from helper to helper doesn't copy
// the string.
MessageData Step(Stage type, std::string text) {
  MessageData row;
  row.type = type;
  row.message = std::move(text);
  return row;
}

// The stage is the same for each boss, so enemyBossType is what tells one boss row from another.
MessageData BossRow(Boss boss, std::string text) {
  MessageData row = Step(Stage::kBosses, std::move(text));
  row.enemyBossType = boss;
  return row;
}

// As with bosses, the stage is shared by the clan rows, and clanBossNumber sets them apart.
MessageData ClanRow(int clan, std::string text) {
  MessageData row = Step(Stage::kClanBosses, std::move(text));
  row.clanBossNumber = clan;
  return row;
}

// The two ints sit side by side and the compiler won't notice a swap: count comes first, then
// number. The ant row with 6, 2 has a count of 6 and is the second invasion by ants.
MessageData Invasion(Kind kind, int count, int number, std::string text) {
  MessageData row = Step(Stage::kInvasion, std::move(text));
  row.enemyType = kind;
  row.invasionCount = count;
  row.invasionNumber = number;
  return row;
}

// The clan just beaten regroups and comes for the home: the invasion after clan n is clan n's.
MessageData ClanInvasion(int clan, int count, std::string text) {
  // The clan goes into both invasionNumber and invadingClanNumber. ClanInvasion(2, 6, ...) gives
  // count 6, number 2 and invading clan 2, so rows of the one kind kEnemyClan still differ in
  // number.
  MessageData row = Invasion(Kind::kEnemyClan, count, clan, std::move(text));
  row.invadingClanNumber = clan;
  return row;
}

}  // namespace

// Builds a new list of 31 rows, indexed 0 to 30, on each call.
std::vector<MessageData> InstructionTable() {
  std::vector<MessageData> t;
  // Part 1: the home and the colony.
  t.push_back(Step(Stage::kFood,
                   "You are thirsty, CharacterName! Find a Mushroom on the meadow and eat it "
                   "or pick it up"));
  // Neighbouring literals join into one string, so each broken piece must end in a space or two
  // words run together.
  t.push_back(Step(Stage::kWorkers1,
                   "Find three worker CharacterNames near the meadow and touch each one to "
                   "bring it into your colony"));
  t.push_back(Step(Stage::kWorkers2,
                   "Your colony needs more hands: find three more worker CharacterNames on the "
                   "way to the cave"));
  // The stages say Queen where the text says King; both mean the same character.
  t.push_back(Step(Stage::kQueenHi, "Your King has arrived! Fly to the King and greet it"));
  t.push_back(Step(Stage::kQueenFollow,
                   "Lead the King home to the cave. Stay close so it can follow you"));
  t.push_back(Step(Stage::kQueenFood1,
                   "The King is hungry! Pick up a Mushroom and drop it beside the King before "
                   "its bar runs out"));
  t.push_back(Step(Stage::kSoliders1,
                   "Find three Attack CharacterNames to guard your colony"));
  t.push_back(Step(Stage::kQueenFood2,
                   "Feed the King again: bring it another Mushroom and drop it at its feet"));
  t.push_back(Step(Stage::kSoliders2,
                   "Find three more Attack CharacterNames. Call them and they fight at your side"));
  t.push_back(Step(Stage::kEnemyPlantMonsters,
                   "Two Plant Monsters have taken root near your home. Destroy them both!"));
  t.push_back(Step(Stage::kEnemyBees,
                   "Two angry Bees are buzzing round the colony. Bring them both down!"));

  // Part 2: the bosses, each but the last followed by the invasion its fall brings.
  t.push_back(BossRow(Boss::kBossSpider,
                      "The Spider Boss rules the hills. Find it and defeat it!"));
  // The first invasion by ants, so number 1. Ants come again later in the chain, and that row has
  // to carry the next number.
  t.push_back(Invasion(Kind::kEnemyAnt, 4, 1,
                       "Ants are marching on your home! Fly back and defend the colony"));
  t.push_back(BossRow(Boss::kBossPlantMonster,
                      "The Plant Monster Boss has grown out of the woods. Cut it down!"));
  t.push_back(Invasion(Kind::kEnemyDragonFly, 4, 1,
                       "Dragonflies are diving at your home! Drive them away"));
  t.push_back(BossRow(Boss::kBossDragonFly,
                      "The Dragonfly Boss hunts over the water. Bring it down!"));
  t.push_back(Invasion(Kind::kEnemyScorpion, 5, 1,
                       "Scorpions are crawling into your home! Stop them before they reach the "
                       "King"));
  t.push_back(BossRow(Boss::kBossRhinoBeetle,
                      "The Rhino Beetle Boss is charging through the forest. Stand your ground "
                      "and beat it!"));
  t.push_back(Invasion(Kind::kEnemyRhinoBeetle, 5, 1,
                       "Rhino Beetles are storming your home! Throw them back"));
  t.push_back(BossRow(Boss::kBossScorpion,
                      "The Scorpion Boss waits among the rocks. Beware its sting and defeat it!"));
  // Ants already came as number 1 after the spider boss, so this row is number 2; with the same
  // number the two would share both kind and number.
  t.push_back(Invasion(Kind::kEnemyAnt, 6, 2,
                       "The Ants are back, and more of them! Defend your colony"));
  // No invasion follows the last boss: the next row is the first clan's.
  t.push_back(BossRow(Boss::kBossAnt,
                      "The Ant Boss leads the last swarm. Defeat it and the bosses are done!"));

  // Part 3: the rival clans, each but the last followed by its own raid on the home.
  t.push_back(ClanRow(1, "Defeat the boss of the first rival CharacterName clan!"));
  t.push_back(ClanInvasion(1, 5,
                           "The first clan wants revenge and is raiding your home! Defend it"));
  t.push_back(ClanRow(2, "Defeat the boss of the second rival CharacterName clan!"));
  t.push_back(ClanInvasion(2, 6,
                           "The second clan is raiding your home! Send its warriors packing"));
  t.push_back(ClanRow(3, "Defeat the boss of the third rival CharacterName clan!"));
  t.push_back(ClanInvasion(3, 7,
                           "The third clan is raiding your home! Hold the cave"));
  // The last clan has no raid either, so its defeat leads straight on to the super bosses.
  t.push_back(ClanRow(4, "Only one clan is left. Defeat its boss and rule over the CharacterNames!"));

  // Part 4: the super bosses, all at once.
  t.push_back(Step(Stage::kSuperBosses,
                   "The Super Bosses have woken. Defeat every one of them!"));
  t.push_back(Step(Stage::kEnd,
                   "Every foe has fallen. The world belongs to the CharacterNames: fly free!"));

  // Numbering waits until the list is complete, so a row added or removed above renumbers those
  // after it. The spider boss gets 11 and the closing row 30; a change among the first eleven rows
  // moves the spider boss off 11, the row where a reset of the bosses starts.
  for (size_t i = 0; i < t.size(); ++i) t[i].index = static_cast<int>(i);
  return t;
}
