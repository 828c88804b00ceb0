#pragma once

#include <memory>
#include <string>

namespace platform {

// A persistent key-value store of integers, floats and strings under text keys.
// Reads of an absent key give 0, 0 or "". A key holds one value of one type; setting another type
// replaces it. The values in memory are the truth for reads: a write is in force at once and
// reaches the disk a moment later, off the caller's thread (see each store for how soon).
class PreferenceStore {
 public:
  enum class ValueType { kNone, kInt, kFloat, kString };

  // Whether the store is keeping what is set, for the console and the overlay.
  enum class SaveStatus {
    kSaving,    // every change goes to the disk
    kRetrying,  // the last write failed for a reason that may pass (disk full, locked); the
                // changes are kept in memory and written again
    kReadOnly,  // opened without writing (read-only file or folder, another copy running, ...)
    kStopped,   // a write failed for good this run; nothing more is written
  };

  virtual ~PreferenceStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual ValueType TypeOf(const std::string& key) const = 0;

  // A read of a key holding another type converts: int <-> float numerically,
  // string reads of numbers give "" and number reads of strings give 0.
  virtual int GetInt(const std::string& key) const = 0;
  virtual float GetFloat(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key) const = 0;

  // Return false when the store knows it cannot keep the change now (read-only, stopped); the
  // previous value then stays in force and a message is logged. True means the change is in force
  // and on its way to the disk; a write that fails later is reported through the log and
  // Status().
  virtual bool SetInt(const std::string& key, int value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;

  // Asks for everything set so far to be written soon, and returns at once: the game calls it
  // after each change, so it must never wait for the disk.
  virtual void Save() = 0;
  // Writes everything set so far and waits until it is on the disk (quit, focus loss, exit).
  // False when some change could not be written (the status and the log say why).
  virtual bool Flush() { return true; }

  virtual SaveStatus Status() const { return SaveStatus::kSaving; }
  // One line saying why the status is not kSaving, and what to do; "" while saving.
  virtual std::string StatusMessage() const { return {}; }
  // The end of a frame: what was set during it goes to the disk from now, and what the store has
  // to say (a write that failed, writing that came back) is logged on the caller's thread.
  // Cheap when there is nothing to do.
  virtual void FrameEnded() {}
};

// The store the game uses, set once by the backend (or a test) at start-up.
// Game code reaches it through this class-wide access.
class PlayerPrefs {
 public:
  // Replaces (and destroys) the current store; nullptr leaves none.
  static void SetStore(std::unique_ptr<PreferenceStore> store);
  // With none set, installs an in-memory store and logs that nothing will be kept.
  static PreferenceStore& Store();
  static bool HasStore();

  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static int GetInt(const std::string& key) { return Store().GetInt(key); }
  static float GetFloat(const std::string& key) { return Store().GetFloat(key); }
  static std::string GetString(const std::string& key) { return Store().GetString(key); }
  static void SetInt(const std::string& key, int v) { Store().SetInt(key, v); }
  static void SetFloat(const std::string& key, float v) { Store().SetFloat(key, v); }
  static void SetString(const std::string& key, const std::string& v) { Store().SetString(key, v); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }
  // What the window tells the player while progress is not being kept on the disk: what is wrong
  // and what to do; "" while saving works (or no store was chosen).
  static std::string SaveWarning();
  static bool Flush() { return Store().Flush(); }
};

}  // namespace platform
