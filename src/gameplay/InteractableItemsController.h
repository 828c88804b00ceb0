#pragma once

#include <vector>

#include "colony/HelperData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "progress/Constants.h"

class BossGroup;
class ClanGroup;
class Enemy;
class Helper;

// Switches on the parts of the world that the quest stage needs: the colony members to find,
// the King, the instruction enemies, the next boss or clan, the super bosses and the invasions
// of the home. Once at start it rebuilds the world from the stored stage; afterwards the stage
// transitions ask it for each new piece.
class InteractableItemsController : public platform::Component {
 public:
  InteractableItemsController();

  std::vector<HelperData> workerData;
  // Index 0 is found at kSoliders1, index 1 at kSoliders2.
  std::vector<HelperData> soliderData;
  platform::Handle<Helper> queen;
  std::vector<platform::Handle<Enemy>> plantMonsters;
  std::vector<platform::Handle<Enemy>> bees;
  // One per enemy kind; invaderKinds[i] is the enemy kind of invaderTemplates[i] (a template is
  // a builder, so its kind is told beside it rather than read from a copy).
  std::vector<platform::Template<Enemy>> invaderTemplates;
  std::vector<Constants::EnemyType> invaderKinds;
  // The last character of each template's name is its clan's number.
  std::vector<platform::Template<Enemy>> clanInvaderTemplates;
  std::vector<platform::Handle<BossGroup>> bossGroups;
  std::vector<platform::Handle<ClanGroup>> clanGroups;
  std::vector<platform::Handle<platform::GameObject>> superBossesGroups;

  virtual void ActivateWorkers();
  virtual void MoveWorkersToCave(int workerCategory);
  virtual void MakeWorkersWorkForQueen();
  virtual void ActivateQueen();
  virtual void StartQueenMovement();
  virtual void ActivateSoliders();
  virtual void ActivatePlantMonsters();
  virtual void ActivateBees();
  virtual void ActivateBoss(Constants::EnemyBossType bossType);
  virtual void ActivateClanBoss(int clanNumber);
  virtual void ActivateSuperBosses();
  virtual void CheckForInvasion(float delay);

  void Start() override;
  bool WantsUpdate() const override { return false; }

  // The invader template an invasion uses; nullptr when none fits.
  const platform::Template<Enemy>* FindInvaderTemplate(Constants::EnemyType enemyType,
                                                       int invadingClanNumber) const;

 protected:
  // What the colony members are asked to do; one place each, so the order of asking is testable.
  virtual void ShowMember(Helper& member);
  virtual void SendMemberHome(Helper& member);
  virtual void SetMemberToServe(Helper& member);
  // An invasion's template was found once its wait ended.
  virtual void BringInInvasion(const platform::Template<Enemy>& invader, int invasionCount);

 private:
  platform::Routine SetupInvasion(Constants::EnemyType enemyType, int invasionCount,
                                  int invadingClanNumber, float delay);
  void ShowGroup(const HelperData* group);
  const HelperData* FindGroup(const std::vector<HelperData>& groups, int category) const;
  void StartEnemies(const std::vector<platform::Handle<Enemy>>& enemies);
};
