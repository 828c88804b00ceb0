/*
 * Checks, from a table of stored progress, what a colony member makes of itself when a scene
 * loads. A row's function writes progress through Controller, the fixture then loads a scene with
 * just that row's member, and the test compares its activity, the stage, its state and its place.
 * The store has to be filled before the load, because the test neither touches the member nor
 * steps the world afterwards to bring it along.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "colony/ColonyFixture.h"

namespace colony_test {
namespace {

using HS = HelperState;
using MT = QuillMessageType;

// What each member makes of the stored progress when the scene loads.
struct RestoreCase {
  const char* name;
  // Held as a function so that the writes happen inside the running test and not while the static
  // table is being built.
  std::function<void()> store;
  MemberSetup member;
  bool active;
  HelperState state;
  const char* where;  // "home", "work" or "" (where it was put)
  // Differs from the stored stage in the last row: kQueenFollow goes in and kQueenFood1 is
  // expected, because loading finishes the King's walk.
  MT stageAfter;
};

void WorkersDone() {
  for (int n = 1; n <= 3; ++n) Controller::UnlockWorker(n, 1);
  Controller::SetCurrentWorkerCategory(2);
}

const MemberSetup kWorker{HelperType::kWorker, 1, 1, {8, 0, 12}};
const MemberSetup kWorker2{HelperType::kWorker, 2, 1, {8, 0, 24}};
const MemberSetup kSoldier2{HelperType::kSoldier, 2, 1, {-8, 0, 24}, false};
const MemberSetup kKing{HelperType::kQueen, 1, 1, {0, 0, 40}, false};

const RestoreCase kCases[] = {
    {"worker_before_the_first_meal", [] {}, kWorker, false, HS::kIdle, "", MT::kFood},
    {"worker_of_a_later_group", [] { Controller::SetMessageType(MT::kWorkers1, false); }, kWorker2,
     false, HS::kIdle, "", MT::kWorkers1},
    {"group_home_before_the_king",
     [] {
       WorkersDone();
       Controller::SetMessageType(MT::kWorkers2, false);
     },
     kWorker, true, HS::kServingQueen, "home", MT::kWorkers2},
    {"group_at_work_for_the_king",
     [] {
       WorkersDone();
       Controller::UnlockQueen();
       Controller::SetMessageType(MT::kQueenHi, false);
     },
     kWorker, true, HS::kServingQueen, "work", MT::kQueenHi},
    {"soldier_while_the_king_is_greeted",
     [] {
       WorkersDone();
       Controller::SetMessageType(MT::kQueenHi, false);
     },
     kSoldier2, false, HS::kIdle, "", MT::kQueenHi},
    {"second_soldier_group_too_early", [] { Controller::SetMessageType(MT::kSoliders1, false); },
     kSoldier2, false, HS::kIdle, "", MT::kSoliders1},
    {"king_not_yet_arrived", [] { Controller::SetMessageType(MT::kWorkers2, false); }, kKing, false,
     HS::kIdle, "", MT::kWorkers2},
    {"king_on_its_way_home",
     [] {
       Controller::UnlockQueen();
       Controller::MoveQueen();
       Controller::SetMessageType(MT::kQueenFollow, false);
     },
     kKing, true, HS::kIdle, "home", MT::kQueenFood1},
};

class RestoreTable : public ColonyTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTable, EachMemberRebuildsItselfFromTheStore) {
  const RestoreCase& c = GetParam();
  c.store();
  Load({c.member});
  Helper* h = members.at(0);
  EXPECT_EQ(Active(h), c.active);
  EXPECT_EQ(Controller::GetMessageType(), c.stageAfter);
  // An inactive member is compared no further, so the state and place given in its row have no
  // effect.
  if (!c.active) return;
  EXPECT_EQ(h->State(), c.state);
  const std::string where = c.where;
  // Both active worker rows expect kServingQueen, so only the place, and standing against pacing,
  // tell home from work.
  if (where == "home") {
    EXPECT_LT(FlatDistance(h, kHome), 0.5f);
    EXPECT_TRUE(Standing(h));
  }
  if (where == "work") {
    EXPECT_LT(FlatDistance(h, h->workPointTransform->position()), 2.5f);
    EXPECT_TRUE(h->idleMovement->canMove);
  }
  // The King keeps its marker wherever it is; a found worker has none.
  EXPECT_EQ(Markers(h), h->type == HelperType::kQueen ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Loads, RestoreTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace colony_test
