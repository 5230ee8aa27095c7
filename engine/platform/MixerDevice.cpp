/*
 * Plays music and effects through SDL_mixer. Opening starts SDL's audio, then the mixer; closing
 * frees the sounds and undoes those steps in reverse. Effects stay loaded by name until then,
 * while music is loaded anew for each play. The channel number returned for an effect is the
 * handle for its later calls.
 */
#include "engine/platform/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

// Clamps to 0..1 and rounds to the mixer's 0..128 scale: 0.3 gives 38.4, plus 0.5 is 38.9, cut to
// 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

MixerDevice::~MixerDevice() {
    close();
}

bool MixerDevice::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no sound device: %s", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("Audio: cannot open the sound device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

void MixerDevice::freeSounds() {
    // Halted before the chunks are freed, so that no channel still plays one; -1 means every
    // channel.
    Mix_HaltChannel(-1);
    stopMusic();
    for (auto& entry : chunks_)
        Mix_FreeChunk(entry.second);
    chunks_.clear();
}

void MixerDevice::close() {
    if (!open_) return;
    freeSounds();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void MixerDevice::closeAtExit() {
    if (!open_) return;
    // Closing waits for SDL's audio thread to drain two or three buffers (some 60 ms). With every
    // channel and the music halted (under the device's lock), its callback only mixes silence until
    // the exit takes it.
    freeSounds();
    // With this cleared, the destructor's close() returns at once instead of waiting for the
    // device.
    open_ = false;
}

bool MixerDevice::playMusic(const std::string& path, bool loop) {
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    // This call counts plays, so 1 is once; the one for effects counts repeats, so there 0 is
    // once.
    if (music_ && Mix_PlayMusic(music_, loop ? -1 : 1) == 0) return true;
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    return false;
}

void MixerDevice::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void MixerDevice::pauseMusic() {
    if (music_) Mix_PauseMusic();
}

void MixerDevice::resumeMusic() {
    if (music_) Mix_ResumeMusic();
}

bool MixerDevice::isMusicPlaying() const {
    return music_ && Mix_PlayingMusic() != 0;
}

void MixerDevice::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

int MixerDevice::playEffect(const std::string& name, const std::string& path, bool loop) {
    // The path matters only until the name has loaded: later calls reuse its chunk.
    Mix_Chunk*& chunk = chunks_[name];
    if (!chunk) chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        chunks_.erase(name);
        log("Audio: cannot play %s: %s", name.c_str(), Mix_GetError());
        return -1;
    }
    // The first -1 asks for any free channel; the result is -1 too when none is free.
    return Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
}

bool MixerDevice::isPlaying(int channel) const {
    return Mix_Playing(channel) != 0;
}

void MixerDevice::pause(int channel) {
    Mix_Pause(channel);
}

void MixerDevice::resume(int channel) {
    Mix_Resume(channel);
}

void MixerDevice::halt(int channel) {
    Mix_HaltChannel(channel);
}

void MixerDevice::setVolume(int channel, float volume) {
    Mix_Volume(channel, mixerVolume(volume));
}

// Turns down only the side away from the pan: 0.5 gives left 127 and right 255.
void MixerDevice::setPan(int channel, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(255 * std::min(1.0f, 1 - pan)),
                   static_cast<Uint8>(255 * std::min(1.0f, 1 + pan)));
}

std::string MixerDevice::error() const {
    return Mix_GetError();
}

}  // namespace engine
