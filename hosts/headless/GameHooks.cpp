#include "hosts/headless/GameHooks.h"

namespace headless {

const GameHooks& gameHooks() {
    static const GameHooks hooks{};
    return hooks;
}

}  // namespace headless
