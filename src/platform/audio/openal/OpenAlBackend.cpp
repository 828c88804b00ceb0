/*
 * Plays the engine's sounds through OpenAL. Each AudioSource gets one lasting OpenAL source, its
 * voice, for the main clip, while one-shots borrow from a limited pool shared by all; sample data
 * is uploaded once per clip and kept. Calls from the engine look up the voice and the one-shots of
 * a source, and Apply turns its settings into OpenAL values. Fully 3D sources are faded by OpenAL,
 * the others get a gain computed by the engine. Open must succeed before a backend exists;
 * CreateOpenAlBackend falls back to the silent one.
 */
#include "platform/audio/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// Only a full blend is left to OpenAL, whose distance model has no notion of a partial one.
bool IsSpatial(const AudioSource& s) { return s.spatialBlend() >= 1.0f; }
bool IsPartlySpatial(const AudioSource& s) {
  return s.spatialBlend() > 0.0f && s.spatialBlend() < 1.0f;
}

ALint StateOf(ALuint id) {
  // If the query fails, the source counts as stopped, so Update can return it to the pool.
  ALint state = AL_STOPPED;
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace

// Owns the device, the context and every OpenAL name. A one-shot source is listed either in
// oneShots while it is in use or in idle while it is free.
struct OpenAlBackend::State {
  struct Buffer {
    AudioClipPtr clip;  // held so its address cannot be reused by another clip
    ALuint id = 0;
  };
  struct OneShot {
    const AudioSource* owner;
    ALuint id;
    float volumeScale;
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string deviceName;
  // True when each source can have its own distance model; otherwise the linear model set in Open
  // holds for all.
  bool perSourceModel = false;
  int oneShotLimit = 32;
  // Counts sources created, busy or idle. It never falls, as pooled sources are deleted only at
  // shutdown.
  int oneShotSourcesMade = 0;
  std::unordered_map<const AudioClip*, Buffer> buffers;
  std::unordered_map<const AudioSource*, ALuint> voices;  // 0: none could be made
  std::vector<OneShot> oneShots;                          // sounding, oldest first
  std::vector<ALuint> idle;                               // pooled one-shot sources
  // The actions whose failure has been logged already.
  std::set<std::string> reported;

  void MakeCurrent() {
    // OpenAL calls act on the current context, so the backend's methods call this before they
    // touch any source.
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  // True when OpenAL took everything since the last check. Each kind of failure is said once,
  // so a broken device does not flood the console.
  bool Check(const char* doing) {
    // Reading the error also clears it, so a failure is blamed on the first Check after it. Calls
    // that matter on their own are therefore checked at once.
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    // insert reports true only for a text not seen before, which limits the log to one line per
    // action.
    if (reported.insert(doing).second) {
      const ALchar* text = alGetString(error);
      Log::Line(std::string("Sound output error while ") + doing + ": " +
                (text ? text : "unknown error") + ". Some sounds may not be heard.");
    }
    return false;
  }

  // Returns the clip's OpenAL buffer, converting and uploading the samples on first use. Returns 0
  // on failure and caches nothing then, so the next play tries again.
  ALuint BufferFor(const AudioClipPtr& clip) {
    auto found = buffers.find(clip.get());
    if (found != buffers.end()) return found->second.id;
    std::vector<std::int16_t> pcm(clip->samples().size());
    for (size_t i = 0; i < pcm.size(); ++i) {
      float s = clip->samples()[i];
      s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
      // The clamp above keeps the result within -32767 to 32767, which fits 16 bits: 0.5 becomes
      // 16384 and 1.0 becomes 32767.
      pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (!Check("making a sound buffer")) return 0;
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2),
                 clip->sampleRate());
    if (!Check("filling a sound buffer")) {
      alDeleteBuffers(1, &id);
      // Discards any error of the clean-up so that the next Check does not report it under another
      // name.
      alGetError();
      return 0;
    }
    buffers.emplace(clip.get(), Buffer{clip, id});
    return id;
  }

  // Gain, pitch and placement of one OpenAL source playing for `s`.
  void Apply(const AudioSource& s, ALuint id, float volumeScale) {
    const bool spatial = IsSpatial(s);
    float gain = 0.0f;
    if (s.mute()) {
      gain = 0.0f;
    } else if (spatial) {
      gain = s.volume() * volumeScale;  // OpenAL adds the fading by distance
    } else {
      // Covers 2D and partly spatial sources. Their distance fading is already in this gain, so
      // OpenAL must add none; the last branch below sees to that.
      gain = s.gameObject()->world()->Module<AudioModule>().EffectiveGain(s, volumeScale);
    }
    alSourcef(id, AL_GAIN, std::max(0.0f, gain));
    alSourcef(id, AL_PITCH, std::max(0.0f, s.pitch()));
    if (spatial) {
      // The engine's +Z points forward, OpenAL's -Z: flip z and left and right stay put.
      const Vector3 p = s.transform()->position();
      // The setters allow infinity, but OpenAL takes finite distances only, so both are capped at
      // FLT_MAX. maxDistance is also raised to at least minDistance.
      const float minDistance = std::min(s.minDistance(), FLT_MAX);
      const float maxDistance = std::clamp(s.maxDistance(), minDistance, FLT_MAX);
      alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
      alSource3f(id, AL_POSITION, p.x, p.y, -p.z);
      alSourcef(id, AL_REFERENCE_DISTANCE, minDistance);
      alSourcef(id, AL_MAX_DISTANCE, maxDistance);
      alSourcef(id, AL_ROLLOFF_FACTOR, 1.0f);
      if (perSourceModel) {
        alSourcei(id, AL_DISTANCE_MODEL,
                  s.rolloffMode() == AudioRolloffMode::kLinear ? AL_LINEAR_DISTANCE_CLAMPED
                                                               : AL_INVERSE_DISTANCE_CLAMPED);
      }
    } else {
      // Zero offset relative to the listener puts the sound at the ears wherever the listener
      // goes, and a rolloff of 0 turns off fading.
      alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
      alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
    }
  }

  void Recycle(ALuint id) {
    // Stopping comes first because OpenAL refuses to change the buffer of a playing or paused
    // source.
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    idle.push_back(id);
  }

  // Stops every one-shot of `owner` and returns its sources to the pool.
  void ReleaseOneShots(const AudioSource& owner) {
    auto mine = [&](const OneShot& o) { return o.owner == &owner; };
    // All matching sources go back to the pool before their entries are erased, as the entries
    // hold the only record of their ids.
    for (const OneShot& o : oneShots) {
      if (mine(o)) Recycle(o.id);
    }
    oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(), mine), oneShots.end());
  }

  // Tries an idle source, then a new one while under the limit, then takes over the oldest
  // one-shot. Returns 0 only if creation failed or was not allowed and no one-shot is sounding.
  ALuint TakeOneShotSource() {
    if (!idle.empty()) {
      ALuint id = idle.back();
      idle.pop_back();
      return id;
    }
    if (oneShotSourcesMade < oneShotLimit) {
      ALuint id = 0;
      alGenSources(1, &id);
      if (Check("making a sound source")) {
        ++oneShotSourcesMade;
        return id;
      }
    }
    if (oneShots.empty()) return 0;
    // Every pooled source is busy: the oldest one-shot makes way.
    ALuint id = oneShots.front().id;
    // The old entry must go, or a later change or stop of its former owner would act on the new
    // sound.
    oneShots.erase(oneShots.begin());
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    return id;
  }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

namespace {
// The system's sound library prints every failed probe of a missing device to the console; the
// game reports a missing device itself, in one line. Its handler is set through the library
// found at run time, so the build needs none of its headers.
void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

void SilenceSystemSoundLibrary() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  // A static initialised by a lambda runs this once per process, however often a backend is
  // opened.
  static const bool done = [] {
    // RTLD_NOLOAD first looks for a copy already in the process; only if there is none is the
    // library loaded.
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) lib = dlopen("libasound.so.2", RTLD_LAZY);
    if (!lib) return true;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) {
      set(&IgnoreSoundLibraryError);
    }
    return true;  // the library stays loaded for the handler's sake
  }();
  (void)done;
}
}  // namespace

// Opens the device and context and makes the context current. On failure it releases what it had
// opened, returns null and writes the reason to why, which may be null.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const OpenAlOptions& options, std::string* why) {
  // OpenAL Soft writes its own complaints to the console unless told otherwise; the game says
  // what matters itself. Whoever wants them sets ALSOFT_LOGLEVEL before starting the game.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  SilenceSystemSoundLibrary();
  auto fail = [why](std::string text) {
    if (why) *why = std::move(text);
    return nullptr;
  };
  const bool named = !options.deviceName.empty();
  ALCdevice* device = alcOpenDevice(named ? options.deviceName.c_str() : nullptr);
  if (!device) {
    return fail(named ? "the sound device \"" + options.deviceName + "\" could not be opened"
                      : std::string("no sound device could be opened"));
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // The reason is read before the device is closed, since the query needs it open.
    const ALCchar* text = alcGetString(device, alcGetError(device));
    std::string reason =
        std::string("the sound device would not start (") + (text ? text : "unknown error") + ")";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return fail(reason);
  }

  auto state = std::make_unique<State>();
  state->device = device;
  state->context = context;
  // At least one one-shot voice is allowed, even if the option is 0 or negative.
  state->oneShotLimit = std::max(1, options.oneShotVoices);
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  state->deviceName = name ? name : "";
  // Used for every source when the extension is absent; logarithmic sources then fade linearly
  // too.
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  if (alIsExtensionPresent("AL_EXT_source_distance_model")) {
    alEnable(AL_SOURCE_DISTANCE_MODEL);
    state->perSourceModel = true;
  }
  state->Check("setting up the sound output");
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(state)));
}

// Sources are deleted before buffers, because OpenAL will not delete a buffer still attached to a
// source. The context is released before it is destroyed, and the device is closed last.
OpenAlBackend::~OpenAlBackend() {
  State& st = *state_;
  st.MakeCurrent();
  for (auto& [source, id] : st.voices) {
    if (id == 0) continue;
    alSourceStop(id);
    alDeleteSources(1, &id);
  }
  // Sounding one-shots join the idle list so that one loop deletes the whole pool.
  for (const State::OneShot& o : st.oneShots) st.idle.push_back(o.id);
  for (ALuint id : st.idle) {
    alSourceStop(id);
    alDeleteSources(1, &id);
  }
  for (auto& [clip, buffer] : st.buffers) alDeleteBuffers(1, &buffer.id);
  st.Check("closing the sound output");
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(st.context);
  alcCloseDevice(st.device);
}

const std::string& OpenAlBackend::deviceName() const { return state_->deviceName; }

void OpenAlBackend::SourceStarted(const AudioSource& source) {
  State& st = *state_;
  const AudioClipPtr& clip = source.clip();
  if (!clip || clip->sampleCount() == 0) return;
  st.MakeCurrent();
  // A new entry starts at 0, which means no voice yet. The voice is kept for later plays, and a
  // failed creation leaves 0 so that the next start tries again.
  ALuint& id = st.voices[&source];
  if (id == 0) {
    alGenSources(1, &id);
    if (!st.Check("making a sound source")) {
      id = 0;
      return;
    }
  }
  const ALuint buffer = st.BufferFor(clip);
  if (buffer == 0) return;
  // A voice may still hold an earlier clip, and its buffer can only be changed once it has
  // stopped.
  alSourceStop(id);
  alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(id, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
  st.Apply(source, id, 1.0f);
  // OpenAL rejects an offset beyond the data, so the start is held to the last sample: 22050
  // samples at 22050 per second allow up to 1 - 1 / 22050 seconds.
  const float last = std::max(0.0f, clip->length() - 1.0f / clip->sampleRate());
  alSourcef(id, AL_SEC_OFFSET, std::clamp(source.time(), 0.0f, last));
  if (!source.isPaused()) alSourcePlay(id);
  st.Check("starting a sound");
}

void OpenAlBackend::SourceStopped(const AudioSource& source) {
  State& st = *state_;
  st.MakeCurrent();
  auto found = st.voices.find(&source);
  // The voice is only stopped, ready for the next start; SourceRemoved is what deletes it.
  if (found != st.voices.end() && found->second != 0) alSourceStop(found->second);
  st.ReleaseOneShots(source);
  st.Check("stopping a sound");
}

void OpenAlBackend::SourcePaused(const AudioSource& source, bool paused) {
  State& st = *state_;
  st.MakeCurrent();
  auto apply = [&](ALuint id) {
    const ALint now = StateOf(id);
    // Only a playing source is paused, so one that has already ended stays stopped and is not
    // revived on resume.
    if (paused && now == AL_PLAYING) alSourcePause(id);
    // A one-shot started during the pause has waited for this.
    if (!paused && (now == AL_PAUSED || now == AL_INITIAL)) alSourcePlay(id);
  };
  auto found = st.voices.find(&source);
  if (found != st.voices.end() && found->second != 0) apply(found->second);
  for (const State::OneShot& o : st.oneShots) {
    if (o.owner == &source) apply(o.id);
  }
  st.Check(paused ? "pausing a sound" : "resuming a sound");
}

void OpenAlBackend::SourceChanged(const AudioSource& source) {
  State& st = *state_;
  st.MakeCurrent();
  auto found = st.voices.find(&source);
  if (found != st.voices.end() && found->second != 0) {
    alSourcei(found->second, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
    st.Apply(source, found->second, 1.0f);
  }
  for (const State::OneShot& o : st.oneShots) {
    // Each one-shot uses its own stored volumeScale; the main voice above uses 1.
    if (o.owner == &source) st.Apply(source, o.id, o.volumeScale);
  }
  st.Check("changing a sound");
}

void OpenAlBackend::SourceRemoved(const AudioSource& source) {
  State& st = *state_;
  st.MakeCurrent();
  st.ReleaseOneShots(source);
  auto found = st.voices.find(&source);
  if (found != st.voices.end()) {
    if (found->second != 0) {
      alSourceStop(found->second);
      // The voice belongs to this source alone and is deleted, while its one-shot sources went
      // back to the shared pool above.
      alDeleteSources(1, &found->second);
    }
    st.voices.erase(found);
  }
  st.Check("removing a sound source");
}

void OpenAlBackend::OneShotStarted(const AudioSource& source, const AudioClipPtr& clip,
                                   float volumeScale) {
  State& st = *state_;
  if (!clip || clip->sampleCount() == 0) return;
  st.MakeCurrent();
  const ALuint buffer = st.BufferFor(clip);
  if (buffer == 0) return;
  const ALuint id = st.TakeOneShotSource();
  if (id == 0) return;
  // The source comes from the pool stopped and without a buffer, or freshly made, so the buffer
  // can be set directly.
  alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(id, AL_LOOPING, AL_FALSE);
  st.Apply(source, id, volumeScale);
  // Recorded with its owner so that later pauses, changes and stops find it. Adding at the end
  // keeps the list oldest first, as TakeOneShotSource expects.
  st.oneShots.push_back({&source, id, volumeScale});
  if (!source.isPaused()) alSourcePlay(id);
  st.Check("starting a one-shot sound");
}

void OpenAlBackend::ListenerMoved(const Vector3& position, const Quaternion& rotation) {
  State& st = *state_;
  st.MakeCurrent();
  const Vector3 forward = rotation * Vector3(0.0f, 0.0f, 1.0f);
  const Vector3 up = rotation * Vector3(0.0f, 1.0f, 0.0f);
  // Flips z as Apply does for positions. With no rotation, forward (0, 0, 1) becomes (0, 0, -1),
  // the way an OpenAL listener faces by default.
  const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListener3f(AL_POSITION, position.x, position.y, -position.z);
  alListenerfv(AL_ORIENTATION, orientation);
  // Partly spatial sources are faded by the engine, which measures from the listener.
  for (const auto& [source, id] : st.voices) {
    if (id != 0 && IsPartlySpatial(*source)) st.Apply(*source, id, 1.0f);
  }
  for (const State::OneShot& o : st.oneShots) {
    if (IsPartlySpatial(*o.owner)) st.Apply(*o.owner, o.id, o.volumeScale);
  }
  st.Check("moving the listener");
}

// Polls for one-shots that have run out and returns their sources to the pool. Paused ones are not
// in the stopped state and stay listed.
void OpenAlBackend::Update(float /*realDeltaTime*/) {
  State& st = *state_;
  if (st.oneShots.empty()) return;
  st.MakeCurrent();
  // Survivors are copied in order, so the list stays oldest first.
  std::vector<State::OneShot> sounding;
  for (const State::OneShot& o : st.oneShots) {
    if (StateOf(o.id) == AL_STOPPED) {
      st.Recycle(o.id);
    } else {
      sounding.push_back(o);
    }
  }
  st.oneShots.swap(sounding);
  st.Check("finishing one-shot sounds");
}

// Returns a usable backend in either case: if OpenAL cannot start, the reason is logged and the
// silent base class takes its place.
std::unique_ptr<AudioBackend> CreateOpenAlBackend(const OpenAlOptions& options) {
  std::string why;
  if (std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::Open(options, &why)) {
    return backend;
  }
  Log::Line("No sound: " + why + ". The game runs silently.");
  return std::make_unique<AudioBackend>();
}

}  // namespace platform
