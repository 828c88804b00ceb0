#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"

// Replays timed input from a text file, one event a line:
//   <seconds> <action> [arguments]        # comments run to the end of the line
// Seconds count real time from the start of the game; +S counts S seconds from when the line
// before has been played (for a steer, from when it ended), and such a script plays its lines
// in the file's order. Actions:
//   stick X Y                 the left stick (and so the joystick) at X, Y in -1..1 until changed
//   key down|up|tap NAME      a key by name (W, Space, LeftShift, E, Escape, F1 ...)
//   press|release|click NAME  an on-screen button by its object name (AttackButton, FlyButton ...)
//   touch down|move ID X Y    a finger at pixels X, Y from the bottom left; touch up ID
//   mouse down|up BUTTON      mouse button 0 (left), 1 (middle) or 2 (right)
//   mouse move X Y            the pointer to pixels X, Y (the move since the last one is the drag)
//   steer to name|tag|kind WORD within D [timeout S]
//                             steer the stick toward an object until the creature is within D;
//                             a name with spaces is written in double quotes ("Boss Spider")
//   fight name|tag|kind WORD [until STAGE [row N]] [timeout S]
//                             steer up to a live enemy and bite it (the attack key) until it is
//                             down; a kind fights the nearest of the kind, one after another,
//                             until none is left ("invader": the raiders of the home). With
//                             until, the fight goes on until the quest stands at STAGE, waiting
//                             where the creature is while no enemy is there to fight
//   await name|tag|kind WORD [timeout S]
//                             wait where the creature stands until such an object is in the
//                             scene (a boss that comes out on a timer); a boss or clan boss
//                             named that was beaten before (a run resumed) is not waited for
//   drink SECONDS [timeout S] go to the nearest water, wade in until the creature stands in it,
//                             and hold the drink key for SECONDS
//   defend on|off             while on, a steer or a fight first bites back at whatever hunter
//                             is biting the creature, as a player would, then goes on
//   flyover on|off            while on, a steer that stepping aside does not get round what
//                             blocks a long way flies over it
//   stage NAME [row N] [timeout S]
//                             wait until the quest stands at stage NAME (kWorkers1 ...), and at
//                             row N of the quest's table when it is given (a stage such as
//                             kBosses comes round more than once); lines timed +S after it count
//                             from when it was reached. A script with stage lines is also a
//                             resumable one: started from a save that stands at one of its
//                             stages, it plays the lines before its first stage line (the
//                             opening) and then carries on from that stage's line, with the
//                             defend and flyover lines it passed over in force
//   kill                      end the process at once, as a crash or a pulled plug would a moment
//                             after the last save reached the disk: nothing is saved on the way
//                             out and no report is written
//   quit                      end the run
class GameController;
class QuillPlayer;

class ScriptPlayer : public platform::WorldModule {
 public:
  struct Event {
    double time = 0;
    bool relative = false;  // time counts from the end of the line before
    std::string action;  // stick, key, press, release, click, touch, mouse, steer, stage, kill, quit
    std::string verb;    // down, up, tap, move; name, tag, kind
    std::string name;
    float x = 0, y = 0;
    int id = 0;
    int line = 0;
    // steer: what to look for ("name", "tag" or "kind" in verb, the word in name), how near is
    // near enough, and how long to try.
    float within = 0;
    double timeout = 0;
    // stage: the quest table's row, or -1 for any row of the stage. fight: the stage (and row)
    // that ends it, or none.
    int row = -1;
    std::string until;
    int untilRow = -1;
  };

  // A steer that has not arrived in this many seconds gives up, unless the line says otherwise;
  // so does a wait for a stage.
  static constexpr double kDefaultSteerTimeout = 120.0;

  // Finds the live object of a kind (an enemy kind's value name) nearest to a point, or none.
  using KindFinder =
      std::function<platform::GameObject*(const std::string& kind, const platform::Vector3& from)>;

  // A script is a short text file; anything longer is a mistake, read no further.
  static constexpr size_t kMaxBytes = 1 << 20;

  // Reads a script; on a malformed line returns nothing and says what is wrong in *error.
  static std::optional<std::vector<Event>> Parse(const std::string& text, std::string* error);
  // Reads a script from a regular file of at most kMaxBytes.
  static std::optional<std::vector<Event>> Load(const std::string& path, std::string* error);

  void SetEvents(std::vector<Event> events);
  // Who answers "steer to kind"; without one, every kind is "no such target".
  void SetKindFinder(KindFinder finder) { kindFinder_ = std::move(finder); }
  bool steering() const { return steer_.has_value(); }
  bool waitingForStage() const { return stageWait_.has_value(); }
  bool finished() const { return next_ >= events_.size(); }

  void BeginFrame() override;
  // Before the input module reads what was posted.
  int Order() const override { return -200; }

 private:
  void Apply(const Event& e);

  struct Steer {
    Event event;
    double giveUpAt = 0;
    bool begun = false;  // the creature was there to steer
    float distance = 0;  // from the target, last frame
    // Where the target's nearest point was last frame, to tell one that runs from one at rest.
    platform::Vector3 lastPoint{0.0f};
    bool hasLastPoint = false;
    // Getting no nearer for a while means something stands in the way: step aside, turning
    // one way and then the other (and with flyover on, fly over it), as a player would.
    float bestDistance = 0;
    double bestAt = 0;
    double asideUntil = 0;
    float asideTurn = 1;
    int asides = 0;        // times it has stepped aside or flown
    double flyUntil = 0;   // while above 0, the fly key is held until then
    platform::Handle<platform::GameObject> target;
    // fight: when the next bite may come, and how many went in.
    double nextBiteAt = 0;
    int bites = 0;
    platform::Handle<platform::GameObject> biter;  // what it bites back at while defending
    // await: whether it was looked for among what is not out yet, and found beaten before.
    bool beatenChecked = false;
    // drink: the wet point it wades to, and when the drinking ends once it has begun.
    std::optional<platform::Vector3> wetPoint;
    double drinkUntil = -1;
  };
  void SteerStep();
  // While defending: bites back at a hunter biting the creature; true while it does.
  bool DefendStep(GameController* gc, QuillPlayer* creature, double now);
  // Closes in on the target and bites it once it is within the creature's reach.
  void CloseInAndBite(GameController* gc, QuillPlayer* creature, platform::GameObject* target,
                      double now);
  // Holds the stick still; bites, at most every kBiteInterval.
  void Stand(double now);
  void Bite(double now);
  // One frame of a drink line.
  void DrinkStep(GameController* gc, QuillPlayer* creature, double now);
  // One frame of a fight line: find the enemy, close in, bite; ends the line once it is over.
  void FightStep(GameController* gc, QuillPlayer* creature, double now);
  // The stick toward the target's nearest point, stepping aside while nothing gets nearer.
  void DriveToward(GameController* gc, QuillPlayer* creature, const platform::Vector3& nearest,
                   float distance, float within, double now);
  void PostStick(GameController* gc, platform::Vector2 axis);
  // At the first stage line: a save that already stands at one of the script's stages carries
  // on from that stage's line.
  void ResumeAtStoredStage();
  // True while a stage line still waits.
  bool StageWaitStep(double now);
  void EndSteer(const std::string& why);
  platform::GameObject* FindTarget(const platform::Vector3& from) const;
  // Whether the quest stands at a stage (and row, when it is 0 or more).
  static bool QuestStandsAt(const std::string& stage, int row);

  std::vector<Event> events_;
  size_t next_ = 0;
  std::vector<platform::KeyCode> tapped_;
  platform::Vector2 mouse_{0.0f};
  std::map<int, platform::Vector2> fingers_;  // where each finger last was
  std::optional<Steer> steer_;
  KindFinder kindFinder_;
  double lastDone_ = 0;  // when the line before was played, or its steer ended
  struct StageWait {
    Event event;
    double giveUpAt = 0;
  };
  std::optional<StageWait> stageWait_;
  bool resumeChecked_ = false;
  bool defend_ = false;
  bool flyOver_ = false;
};
