#pragma once
// The game's sound: one background track and numbered effects. Every call is recorded for the
// headless dump; sound is heard only once a host has opened a device (openDevice).

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/SoundDevice.h"

namespace engine {

class FileUtils;

// Frame thread only. Sound files are found through the FileUtils asset path; an absent one stays
// silent with one log line per file name.
class Audio {
public:
    struct Record {
        std::string call;
        std::string file;
        unsigned id = 0;
        bool loop = false;
        float volume = 0;
        float pitch = 1;
        float pan = 0;
        float gain = 1;
    };
    // The oldest records are dropped past this many, so a long run does not grow without end.
    static constexpr size_t kMaxRecords = 4096;

    explicit Audio(const FileUtils& files);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device and plays through it from now on (the desktop host does, with the mixer's;
    // the headless host never does). False, and no device, when it does not open.
    bool openDevice(std::unique_ptr<SoundDevice> device);
    bool hasDevice() const { return device_ != nullptr; }

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // 0 to 1.
    void setBackgroundMusicVolume(float volume);
    // True while a track that exists is playing and not paused.
    bool isBackgroundMusicPlaying() const;

    // Returns the effect's id (never 0). Pitch is recorded but not applied; pan -1 (left) to 1 (right).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // 0 to 1, times each effect's gain.
    void setEffectsVolume(float volume);

    // Stops everything, frees the sounds and closes the device.
    void end();
    // As end(), for a process about to exit: the device is left open, silent, for the exit to close,
    // so that the quit does not wait for it to play out its last buffers.
    void endAtExit();

    std::vector<Record> records() const { return {records_.begin(), records_.end()}; }
    void clearRecords() { records_.clear(); }

private:
    enum class MusicState { Stopped, Playing, Paused };

    Record& record(const char* call);
    std::string findSound(const std::string& file);
    int channelOf(unsigned id) const;
    void applyChannelVolume(int channel);
    void closeDevice(bool atExit = false);

    const FileUtils& files_;
    std::deque<Record> records_;
    std::set<std::string> reportedMissing_;
    std::map<std::string, std::string> paths_;  // a sound's file name → its path, empty when absent
    std::unique_ptr<SoundDevice> device_;

    MusicState musicState_ = MusicState::Stopped;
    bool musicOnDevice_ = false;  // the track is loaded on the device
    float musicVolume_ = 1;

    unsigned nextEffectId_ = 1;
    float effectsVolume_ = 1;
    // Which effect owns a device channel now; a channel is reused once its effect ends.
    struct ChannelUse {
        unsigned id = 0;
        float gain = 1;
    };
    std::map<int, ChannelUse> channels_;
};

}  // namespace engine
