#pragma once
// Where the game's sound is heard. Audio records every call and hands the sound to a device when a
// host has opened one: the desktop opens the SDL2_mixer device; the hosts that only record sound
// (headless, tests) never link the mixer and its codecs.

#include <string>

namespace engine {

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // False (with one log line) when there is no device to open.
    virtual bool open() = 0;
    // Stops everything and frees the loaded sounds.
    virtual void close() = 0;
    // As close(), but the device itself stays open, silent, for the process's exit to close: a
    // quitting host need not wait for the device's thread to play out its last buffers.
    virtual void closeAtExit() = 0;

    // False when the track cannot be played; error() says why.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // 0 to 1.
    virtual void setMusicVolume(float volume) = 0;

    // The channel the effect plays on, or -1 when it cannot play (logged) or every channel is busy.
    // The sound is loaded once per name.
    virtual int playEffect(const std::string& name, const std::string& path, bool loop) = 0;
    virtual bool isPlaying(int channel) const = 0;
    // Channel -1 is every channel.
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void halt(int channel) = 0;
    // Volume 0 to 1; pan -1 (left) to 1 (right).
    virtual void setVolume(int channel, float volume) = 0;
    virtual void setPan(int channel, float pan) = 0;

    virtual std::string error() const = 0;
};

}  // namespace engine
