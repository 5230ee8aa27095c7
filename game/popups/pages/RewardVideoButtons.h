#pragma once
// A tap on an enabled video button of the reward offers asks the host for a video for the reward.

namespace engine {
class Sprite;
}

// Press bounce and sound; a video for the reward unless a finished one is still untaken.
void RequestRewardVideo(engine::Sprite* button);
