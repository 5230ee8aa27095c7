#include "game/restaurants/common/StageSetup.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"

void TaskCounter(const TaskCounterRule& rule) {
    engine::SavedSettings& settings = Settings();
    const int value = settings.getIntegerForKey(rule.key);
    if (value >= rule.cap) return;
    settings.setIntegerForKey(rule.key, value + 1);
    const int now = settings.getIntegerForKey(rule.key);
    if (std::find(std::begin(rule.milestones), std::end(rule.milestones), now) == std::end(rule.milestones))
        return;
    settings.setBoolForKey(Format("isTaskDone%d", rule.task).c_str(), true);
    settings.setBoolForKey(Format("Alert_Open%d", rule.task).c_str(), false);
}

StageBooster TakeStageBooster() {
    // use counters of the three boosters, tasks 67, 66 and 65
    static constexpr TaskCounterRule kUses[4] = {
        {},
        {"UltraCookerCount", 20, {3, 10, 20}, 67},
        {"DoubleCoinCount", 20, {3, 10, 20}, 66},
        {"InstantCookCount", 20, {3, 10, 20}, 65},
    };
    StageBooster booster;
    engine::SavedSettings& settings = Settings();
    const int kind = settings.getIntegerForKey("WhichBooster");
    if (kind == 0) return booster;
    settings.setIntegerForKey("WhichBooster", 0);
    if (kind < 1 || kind > 3) {
        engine::log("Booster: no booster of kind %d", kind);
        return booster;
    }
    if (kind == 1) booster.ultraCooker = true;
    if (kind == 2) isDoubleCoinBoosterActive = true;
    if (kind == 3) booster.instantCook = true;
    TaskCounter(kUses[kind]);
    const std::string owned = Format("BoosterNo%d", kind);
    settings.setIntegerForKey(owned.c_str(), std::max(0, settings.getIntegerForKey(owned.c_str()) - 1));
    return booster;
}

void ReadKitchenKeys(std::span<const KitchenKey> keys) {
    engine::SavedSettings& settings = Settings();
    for (const KitchenKey& k : keys) {
        const int saved = settings.getIntegerForKey(k.key);
        *k.field = std::clamp(saved, k.lo, k.hi);
        if (*k.field != saved) engine::log("Kitchen: %s %d taken as %d", k.key, saved, *k.field);
    }
}

int ItemCoinValue(const int (&byLevel)[3], int level) {
    return level >= 1 && level <= 3 ? byLevel[level - 1] : 0;
}

engine::Sprite* OnLayer(engine::Node* layer, const std::string& picture, engine::Vec2 at, bool screenScale,
                        int z) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(at.x * scaleX, at.y * scaleY);
    if (screenScale)
        sprite->setScale(scaleX, scaleY);
    else
        sprite->setScale(minscale);
    layer->addChild(sprite, z);
    return sprite;
}

engine::Vec2 Centre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

void Press(engine::Node* node, float x, float y) {
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, x * 1.1f, y * 0.9f),
                                             engine::ScaleTo::create(0.01f, x, y), nullptr));
}
