#include "engine/platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

Audio::Audio(const FileUtils& files) : files_(files) {}

Audio::~Audio() {
    closeDevice();
}

bool Audio::openDevice() {
    if (deviceOpen_) return true;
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
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    deviceOpen_ = true;
    return true;
}

Audio::Record& Audio::record(const char* call) {
    if (records_.size() == kMaxRecords) records_.pop_front();
    records_.emplace_back().call = call;
    return records_.back();
}

std::string Audio::findSound(const std::string& file) {
    std::string path = files_.fullPathForFilename(file);
    if (path.empty() && reportedMissing_.insert(file).second) log("Audio: no sound file %s", file.c_str());
    return path;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    Record& r = record("playBackgroundMusic");
    r.file = file;
    r.loop = loop;
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicState_ = MusicState::Stopped;
    std::string path = findSound(file);
    if (path.empty()) return;
    musicState_ = MusicState::Playing;
    if (!deviceOpen_) return;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_ || Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        if (reportedMissing_.insert(file).second)
            log("Audio: cannot play %s: %s", file.c_str(), Mix_GetError());
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicState_ = MusicState::Stopped;
    }
}

void Audio::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicState_ = MusicState::Stopped;
}

void Audio::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    if (musicState_ != MusicState::Playing) return;
    musicState_ = MusicState::Paused;
    if (music_) Mix_PauseMusic();
}

void Audio::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    if (musicState_ != MusicState::Paused) return;
    musicState_ = MusicState::Playing;
    if (music_) Mix_ResumeMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    Record& r = record("setBackgroundMusicVolume");
    r.volume = volume;
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

bool Audio::isBackgroundMusicPlaying() const {
    if (musicState_ != MusicState::Playing) return false;
    // A track that was not looped ends by itself on a real device.
    return !music_ || Mix_PlayingMusic() != 0;
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    Record& r = record("playEffect");
    r.file = file;
    r.id = id;
    r.loop = loop;
    r.pitch = pitch;
    r.pan = pan;
    r.gain = gain;
    std::string path = findSound(file);
    if (path.empty() || !deviceOpen_) return id;

    Mix_Chunk*& chunk = chunks_[file];
    if (!chunk) chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        chunks_.erase(file);
        log("Audio: cannot play %s: %s", file.c_str(), Mix_GetError());
        return id;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return id;  // every channel busy: this one stays silent
    channels_[channel] = {id, std::clamp(gain, 0.0f, 1.0f)};
    applyChannelVolume(channel);
    pan = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(255 * std::min(1.0f, 1 - pan)),
                   static_cast<Uint8>(255 * std::min(1.0f, 1 + pan)));
    return id;
}

int Audio::channelOf(unsigned id) const {
    if (!deviceOpen_) return -1;
    for (const auto& [channel, use] : channels_)
        if (use.id == id) return Mix_Playing(channel) ? channel : -1;
    return -1;
}

void Audio::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channels_[channel].gain));
}

void Audio::pauseEffect(unsigned id) {
    Record& r = record("pauseEffect");
    r.id = id;
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void Audio::resumeEffect(unsigned id) {
    Record& r = record("resumeEffect");
    r.id = id;
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void Audio::stopEffect(unsigned id) {
    Record& r = record("stopEffect");
    r.id = id;
    if (int channel = channelOf(id); channel >= 0) {
        Mix_HaltChannel(channel);
        channels_.erase(channel);
    }
}

void Audio::pauseAllEffects() {
    record("pauseAllEffects");
    if (deviceOpen_) Mix_Pause(-1);
}

void Audio::resumeAllEffects() {
    record("resumeAllEffects");
    if (deviceOpen_) Mix_Resume(-1);
}

void Audio::stopAllEffects() {
    record("stopAllEffects");
    if (deviceOpen_) Mix_HaltChannel(-1);
    channels_.clear();
}

void Audio::setEffectsVolume(float volume) {
    Record& r = record("setEffectsVolume");
    r.volume = volume;
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!deviceOpen_) return;
    for (const auto& entry : channels_)
        applyChannelVolume(entry.first);
}

void Audio::end() {
    record("end");
    closeDevice();
    musicState_ = MusicState::Stopped;
}

void Audio::closeDevice() {
    if (!deviceOpen_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    for (auto& entry : chunks_)
        Mix_FreeChunk(entry.second);
    chunks_.clear();
    channels_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen_ = false;
}

}  // namespace engine
