#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Log;

// The home base: the player's logs and fences and, for mates 1 to 4, a bonfire corner with its
// own logs and fences. Builds the look from the store at start (a touched log lies no more and
// its fence stands) and keeps it up to date as logs are touched and mates come home.
class BonfireController : public platform::Component {
 public:
  template <class T>
  using Handle = platform::Handle<T>;
  using Objects = std::vector<Handle<platform::GameObject>>;
  using Logs = std::vector<Handle<Log>>;

  // Scene values. Fence i stands where log i of the same owner lay: the lists are parallel.
  // The bonfire of mate 1 to 4, index mate - 1.
  Objects clanBonefireObjects = Objects(4);
  Objects playerFences;
  Logs playerLogs;
  Objects clan1Fences;
  Logs clan1Logs;
  Objects clan2Fences;
  Logs clan2Logs;
  Objects clan3Fences;
  Logs clan3Logs;
  Objects clan4Fences;
  Logs clan4Logs;

  // A mate (1 to 4) was found: its corner comes up. Other numbers have no corner.
  void ActivateItemsForFamily(int familyNum);
  // Shows the mate's corner as the store has it when the mate is found, else hides all of it.
  void CheckFamilyScenario(int familyNum, const Logs& familyLogs, const Objects& familyFences);
  // Puts up the fence of the touched log.
  void LogTouched(Log* log);

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  // The mate's own lists; none for a number outside 1 to 4.
  const Logs* MateLogs(int familyNum) const;
  const Objects* MateFences(int familyNum) const;
  void Listen(Log* log);
  static void ShowAt(const Objects& list, size_t index, bool show);
  // Every log this home base listens to, so that it leaves them all when it goes.
  Logs listened;
};
