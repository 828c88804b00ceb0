// moonpixy_synth: renders the game's sound recipes to mono 16-bit WAV files.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/sounds/SoundRecipe.h"
#include "tools/synth/WavFile.h"

namespace {

const char kUsage[] =
    "usage: moonpixy_synth [--out DIR] [--stamp FILE] [--list] [NAME...]\n"
    "Renders the named sounds (every sound when none is named) to DIR/NAME.wav.\n"
    "  --out DIR     where the files go (default: the current folder)\n"
    "  --stamp FILE  written once every sound is rendered, for the build to track\n"
    "  --list        print each sound's name, length and levels instead of writing files\n";

const char* KindName(SoundKind kind) {
  switch (kind) {
    case SoundKind::kMusic:
      return "music";
    case SoundKind::kLoop:
      return "loop";
    case SoundKind::kEffect:
      return "effect";
    case SoundKind::kFanfare:
      return "fanfare";
  }
  // Reached only by a value outside the cases above. Leaving out a default lets compilers warn
  // when a new SoundKind has no name here.
  return "?";
}

}  // namespace

// Returns 2 for a bad command line and 1 when a folder, recipe or file fails. All arguments are
// checked before anything is rendered, so a misspelt last name leaves no files behind.
int main(int argc, char** argv) {
  std::string out = ".";
  std::string stamp;
  bool list = false;
  std::vector<const SoundRecipe*> chosen;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The value is taken as it stands, even if it starts with a dash, and a repeated option
    // overrides the earlier one.
    if ((arg == "--out" || arg == "--stamp") && i + 1 < argc) {
      (arg == "--out" ? out : stamp) = argv[++i];
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "moonpixy_synth: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    } else if (const SoundRecipe* recipe = SoundRecipe::Find(arg)) {
      // Repeats are kept: naming one sound twice renders it twice and counts 2 in the stamp.
      chosen.push_back(recipe);
    } else {
      std::fprintf(stderr, "moonpixy_synth: there is no sound called \"%s\" (--list names them)\n",
                   arg.c_str());
      return 2;
    }
  }
  if (chosen.empty()) {
    // These pointers are used after the loop ends, so All() must refer to recipes that outlive it,
    // not to a temporary copy.
    for (const SoundRecipe& r : SoundRecipe::All()) chosen.push_back(&r);
  }

  std::error_code ec;
  if (!list) {
    // Makes missing parents too; a folder that already exists is no error.
    std::filesystem::create_directories(out, ec);
    if (ec) {
      std::fprintf(stderr, "moonpixy_synth: cannot make the folder %s: %s\n", out.c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  for (const SoundRecipe* recipe : chosen) {
    try {
      // Listing needs the render as well, since length and levels are measured on the finished
      // track.
      synth::Track track = recipe->Render();
      if (list) {
        std::printf("%-26s %-8s %6.2f s  peak %.3f  rms %.3f\n", recipe->name.c_str(),
                    KindName(recipe->kind), track.length(), track.Peak(), track.Rms());
        continue;
      }
      std::string error;
      const std::string path = out + "/" + recipe->name + ".wav";
      if (!synth::WavFile::Write(path, track.samples(), track.sampleRate(), &error)) {
        std::fprintf(stderr, "moonpixy_synth: %s\n", error.c_str());
        // Stops at the first failure; sounds already written stay, but the stamp is not touched.
        return 1;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "moonpixy_synth: the recipe of %s is broken: %s\n", recipe->name.c_str(),
                   e.what());
      return 1;
    }
  }
  if (!stamp.empty()) {
    std::ofstream file(stamp, std::ios::trunc);
    file << chosen.size() << " sounds\n";
    // Closing flushes the buffer, so a late write error shows in the check below.
    file.close();
    if (!file) {
      std::fprintf(stderr, "moonpixy_synth: could not write %s\n", stamp.c_str());
      return 1;
    }
  }
  return 0;
}
