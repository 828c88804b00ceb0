#pragma once

#include <vector>

#include "colony/HelperData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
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
  // One per enemy kind; the kind is the template's enemy kind.
  std::vector<platform::Template<Enemy>> invaderTemplates;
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
};
