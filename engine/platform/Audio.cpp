/*
 * Plays one music track and any number of numbered effects, keeping its own state so that callers
 * get the same kind of answers with or without a device. Each play, pause, resume, stop or volume
 * call is recorded first, then the file name is resolved where there is one, and the device is
 * reached last, if it is open. Music follows a small state machine, while effects are tied to
 * device channels through channels_, which maps a channel to the id that last started on it.
 */
#include "engine/platform/Audio.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

Audio::Audio(const FileUtils& files) : files_(files) {}

Audio::~Audio() {
    closeDevice();
}

bool Audio::openDevice(std::unique_ptr<SoundDevice> device) {
    if (device_) return true;
    if (!device || !device->open()) return false;
    // A volume chosen before the device existed takes effect here.
    device->setMusicVolume(musicVolume_);
    device_ = std::move(device);
    return true;
}

// Returns the new record itself, so callers fill in the fields that apply to their call.
Audio::Record& Audio::record(const char* call) {
    if (records_.size() == kMaxRecords) records_.pop_front();
    records_.emplace_back().call = call;
    return records_.back();
}

std::string Audio::findSound(const std::string& file) {
    // Sounds are assets, fixed for the run: each name is looked for on disk once, not in every
    // frame that plays it.
    auto known = paths_.find(file);
    if (known != paths_.end()) return known->second;
    std::string path = files_.fullPathForFilename(file);
    if (path.empty() && reportedMissing_.insert(file).second) log("Audio: no sound file %s", file.c_str());
    // An empty path is stored too, so an absent file is not searched for again.
    paths_.emplace(file, path);
    return path;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    Record& r = record("playBackgroundMusic");
    r.file = file;
    r.loop = loop;
    // The old track stops before the new file is looked up, so a missing file leaves silence
    // rather than the earlier music.
    if (musicOnDevice_) device_->stopMusic();
    musicOnDevice_ = false;
    musicState_ = MusicState::Stopped;
    std::string path = findSound(file);
    if (path.empty()) return;
    musicState_ = MusicState::Playing;
    if (!device_) return;
    musicOnDevice_ = device_->playMusic(path, loop);
    if (!musicOnDevice_) {
        if (reportedMissing_.insert(file).second)
            log("Audio: cannot play %s: %s", file.c_str(), device_->error().c_str());
        musicState_ = MusicState::Stopped;
    }
}

void Audio::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    if (musicOnDevice_) device_->stopMusic();
    musicOnDevice_ = false;
    musicState_ = MusicState::Stopped;
}

void Audio::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    if (musicState_ != MusicState::Playing) return;
    musicState_ = MusicState::Paused;
    if (musicOnDevice_) device_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    if (musicState_ != MusicState::Paused) return;
    musicState_ = MusicState::Playing;
    if (musicOnDevice_) device_->resumeMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    Record& r = record("setBackgroundMusicVolume");
    r.volume = volume;
    // The record keeps the value as passed, while playback uses the clamped one: 1.5 is recorded
    // as 1.5 and played at 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) device_->setMusicVolume(musicVolume_);
}

// Without the track on a device there is nothing to ask, so the state alone decides: a file that
// was found counts as playing until it is paused or stopped.
bool Audio::isBackgroundMusicPlaying() const {
    if (musicState_ != MusicState::Playing) return false;
    // A track that was not looped ends by itself on a real device.
    return !musicOnDevice_ || device_->isMusicPlaying();
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = nextEffectId_++;
    // When the counter wraps round it skips 0, which is never a valid id.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    Record& r = record("playEffect");
    r.file = file;
    r.id = id;
    r.loop = loop;
    r.pitch = pitch;
    r.pan = pan;
    r.gain = gain;
    std::string path = findSound(file);
    if (path.empty() || !device_) return id;

    int channel = device_->playEffect(file, path, loop);
    if (channel < 0) return id;  // unreadable, or every channel busy: this one stays silent
    // Replaces the entry of an effect that ended on this channel, so its old id no longer finds a
    // channel.
    channels_[channel] = {id, std::clamp(gain, 0.0f, 1.0f)};
    applyChannelVolume(channel);
    device_->setPan(channel, pan);
    return id;
}

int Audio::channelOf(unsigned id) const {
    if (!device_) return -1;
    // Entries outlive effects that end by themselves, so the device is asked whether the channel
    // still plays; otherwise the id counts as gone.
    for (const auto& [channel, use] : channels_)
        if (use.id == id) return device_->isPlaying(channel) ? channel : -1;
    return -1;
}

void Audio::applyChannelVolume(int channel) {
    // An effects volume of 0.5 and a gain of 0.5 play at 0.25.
    device_->setVolume(channel, effectsVolume_ * channels_[channel].gain);
}

void Audio::pauseEffect(unsigned id) {
    Record& r = record("pauseEffect");
    r.id = id;
    if (int channel = channelOf(id); channel >= 0) device_->pause(channel);
}

void Audio::resumeEffect(unsigned id) {
    Record& r = record("resumeEffect");
    r.id = id;
    if (int channel = channelOf(id); channel >= 0) device_->resume(channel);
}

void Audio::stopEffect(unsigned id) {
    Record& r = record("stopEffect");
    r.id = id;
    if (int channel = channelOf(id); channel >= 0) {
        device_->halt(channel);
        channels_.erase(channel);
    }
}

void Audio::pauseAllEffects() {
    record("pauseAllEffects");
    if (device_) device_->pause(-1);
}

void Audio::resumeAllEffects() {
    record("resumeAllEffects");
    if (device_) device_->resume(-1);
}

void Audio::stopAllEffects() {
    record("stopAllEffects");
    if (device_) device_->halt(-1);
    channels_.clear();
}

void Audio::setEffectsVolume(float volume) {
    Record& r = record("setEffectsVolume");
    r.volume = volume;
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!device_) return;
    for (const auto& entry : channels_)
        applyChannelVolume(entry.first);
}

void Audio::end() {
    record("end");
    closeDevice();
    musicState_ = MusicState::Stopped;
}

void Audio::endAtExit() {
    closeDevice(true);
    musicState_ = MusicState::Stopped;
}

void Audio::closeDevice(bool atExit) {
    if (!device_) return;
    if (atExit)
        device_->closeAtExit();
    else
        device_->close();
    device_.reset();
    // musicOnDevice_ may be true only while device_ is set, since the music methods use the device
    // on the strength of that flag alone.
    musicOnDevice_ = false;
    channels_.clear();
}

}  // namespace engine
