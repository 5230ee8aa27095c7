#pragma once
// How a host tells a launch bench that its first frame is done. Asked for by the environment
// variable GAME_FIRST_FRAME_FD (a pipe the bench handed the process, at descriptor 3 or above), it
// writes the line "first frame" there once and closes it; unasked, nothing happens.

namespace headless {

// The name of the environment variable.
inline constexpr const char* kFirstFrameVariable = "GAME_FIRST_FRAME_FD";

// Called after every frame the host has drawn (the headless host: stepped); only the process's
// first one speaks.
void firstFrameDone();

}  // namespace headless
