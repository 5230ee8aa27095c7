#pragma once
// The sound device of SDL2_mixer: one music track and 32 effect channels. Built into its own
// library, linked by the hosts that play sound.

#include <map>
#include <string>

#include "engine/platform/SoundDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerDevice : public SoundDevice {
public:
    MixerDevice() = default;
    ~MixerDevice() override;
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    bool open() override;
    void close() override;
    void closeAtExit() override;

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    int playEffect(const std::string& name, const std::string& path, bool loop) override;
    bool isPlaying(int channel) const override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void setVolume(int channel, float volume) override;
    void setPan(int channel, float pan) override;

    std::string error() const override;

private:
    void freeSounds();

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
