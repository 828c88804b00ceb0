/*
 * Finds a sound by name and hands back a finished clip, trying the rendered file first, then the
 * recipe, and last a moment of silence. The clips, the chosen folder and whether its absence was
 * reported live in one shared record, so a clip is looked for once and later requests get the same
 * one until the folder is set anew. Setting the folder first therefore saves making clips twice.
 */
#include "content/sounds/SoundLibrary.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "content/sounds/SoundRecipe.h"
#include "platform/core/Log.h"
#include "tools/synth/WavFile.h"

namespace {

struct Library {
  std::string dir;
  // Silent clips are kept here too, so a wrong name is logged once and not on every request.
  std::unordered_map<std::string, platform::AudioClipPtr> clips;
  bool missingFolderSaid = false;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

const std::string& ProgramDirectory() {
  static const std::string dir = [] {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the current directory stands in for the program's.
    return ec ? std::string(".") : exe.parent_path().string();
  }();
  return dir;
}

// The file's samples, or nullopt with the reason it cannot be used.
std::optional<synth::WavData> ReadRendered(const std::string& path, std::string* why) {
  std::error_code ec;
  // The error_code form does not throw on a file system error, which matters because this runs
  // outside the try block in Make.
  if (!std::filesystem::exists(path, ec)) {
    *why = "is missing";
    return std::nullopt;
  }
  std::string error;
  std::optional<synth::WavData> wav = synth::WavFile::Read(path, &error);
  if (!wav) {
    *why = "is not a usable sound file (" + error + ")";
  } else if (wav->samples.empty()) {
    *why = "holds no sound";
    // An empty file then looks to the caller like an unreadable one: no data, with the reason in
    // why.
    wav.reset();
  }
  return wav;
}

platform::AudioClipPtr Make(const std::string& name) {
  const SoundRecipe* recipe = SoundRecipe::Find(name);
  if (!recipe) {
    platform::Log::Line("There is no sound called \"" + name +
                        "\"; a moment of silence plays instead. Check the name against "
                        "SoundNames().");
    return platform::AudioClip::Silent(name, 0.1f);
  }
  const std::string folder = SoundDirectory();
  const std::string path = folder + "/" + name + ".wav";
  std::string why;
  if (std::optional<synth::WavData> wav = ReadRendered(path, &why)) {
    return std::make_shared<const platform::AudioClip>(name, std::move(wav->samples),
                                                       wav->sampleRate);
  }
  try {
    // Rendering comes before the log lines, so they claim a replacement only once it exists; an
    // exception goes to the catch below, which has its own message.
    synth::Track track = recipe->Render();
    // Without the folder every sound is missing: say so once, not for each sound.
    std::error_code ec;
    Library& library = TheLibrary();
    if (!std::filesystem::is_directory(folder, ec)) {
      if (!library.missingFolderSaid) {
        platform::Log::Line("The sound folder " + folder +
                            " is missing; the game makes its sounds itself. Rebuild to render "
                            "the sound files again.");
      }
      library.missingFolderSaid = true;
    } else {
      platform::Log::Line("Sound file " + path + " " + why + "; the game made \"" + name +
                          "\" from its recipe instead. Rebuild to render the sound files again.");
    }
    return std::make_shared<const platform::AudioClip>(name, std::move(track.samples()),
                                                       track.sampleRate());
  } catch (const std::exception& e) {
    platform::Log::Line("Sound file " + path + " " + why + ", and the recipe of \"" + name +
                        "\" failed (" + e.what() + "); it stays silent.");
    return platform::AudioClip::Silent(name, 0.1f);
  }
}

}  // namespace

platform::AudioClipPtr LoadSound(const std::string& name) {
  Library& library = TheLibrary();
  auto found = library.clips.find(name);
  if (found != library.clips.end()) return found->second;
  platform::AudioClipPtr clip = Make(name);
  library.clips.emplace(name, clip);
  return clip;
}

const std::vector<std::string>& SoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const SoundRecipe& r : SoundRecipe::All()) all.push_back(r.name);
    return all;
  }();
  return names;
}

void SetSoundDirectory(const std::string& dir) {
  Library& library = TheLibrary();
  library.dir = dir;
  // Dropped so that later requests read from the new folder; clips already handed out live on with
  // their holders. The flag is cleared as well, so that a missing new folder is reported again.
  library.clips.clear();
  library.missingFolderSaid = false;
}

std::string SoundDirectory() {
  const Library& library = TheLibrary();
  return library.dir.empty() ? ProgramDirectory() + "/sounds" : library.dir;
}
