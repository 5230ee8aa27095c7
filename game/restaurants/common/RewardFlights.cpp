/*
 * Shows what a serve earned as short sprite flights and tells the frame about served food and
 * landed coins. Served food passes through Flight, which starts the food, icon and tick actions
 * and then reports to the frame in the same call, without waiting for them to end. Plate and like
 * flights finish by redrawing the header from the frame's ReachedValue, so the number changes as
 * the picture arrives. A coin uses two separate sequences: one on the coin, ending in CoinTrail,
 * and one on the frame, ending in CoinsLanded. The actions are kept and rerun, so what differs per
 * flight travels in the key, in the KeptAction or in the node running it, never in a capture from
 * the first build.
 */
#include "game/restaurants/common/RewardFlights.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenHints.h"
#include "game/app/TaskTable.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/RestaurantFrame.h"

namespace {

constexpr int kCoinParticleZOrder = 50;
constexpr const char* kPlatePicture = "header_target_2.png";
constexpr const char* kLikePicture = "customer_food_like.png";

}  // namespace

void RewardFlights::Pictures(std::vector<std::string>& pictures) {
    pictures.insert(pictures.end(), {kPlatePicture, kLikePicture});
}

// The start point comes from the layout by seat, not by customer number, and is scaled to the
// screen because the plate is a child of the frame.
void RewardFlights::PlateMoveAction(int customer) {
    const engine::Vec2 from = frame_.Customers.Layout().plateFlightFrom[frame_.Customers.SeatOf(customer)];
    engine::Sprite* plate = FlyingSprite(kPlatePicture);
    plate->setPosition(from.x * scaleX, from.y * scaleY);
    plate->setScale(minscale);
    frame_.addChild(plate, kFlightZ);
    plate->runAction(
        plates_
            .Free({},
                  [this](KeptAction&) {
                      // Captures only `this`, so one kept sequence serves every customer. The
                      // header refresh waits for the 0.3 s move, and RemoveSelf stays last because
                      // it takes the sprite running this sequence out of the scene.
                      return engine::Sequence::create(
                          engine::MoveTo::create(0.3f, {438 * scaleX, 744 * scaleY}), engine::Hide::create(),
                          engine::CallFunc::create([this] { frame_.Header.Refresh(frame_.ReachedValue); }),
                          engine::RemoveSelf::create(), nullptr);
                  })
            .action.get());
    TaskCounter(CountingTask::Plates);
}

void RewardFlights::DishFlight(engine::Sprite* flying, int customer, int item, bool complete) {
    Flight(flying, customer, item, true, complete);
}

void RewardFlights::GlassFlight(engine::Sprite* flying, int customer, int item, bool complete) {
    Flight(flying, customer, item, false, complete);
}

void RewardFlights::Flight(engine::Sprite* flying, int customer, int item, bool tick, bool complete) {
    CustomerLine& line = frame_.Customers;
    engine::Sprite* board = line.OrderBoard[customer];
    // The touch point is in the frame's space, but the food becomes a child of the order board, so
    // it goes through world space into the board's. The landing is the icon's own position, which
    // fits only while the icon shares that parent space.
    engine::Sprite* icon = line.OrderIcon[customer][item];
    // from the finger onto the icon, which shrinks away; the dish goes when it lands
    flying->setPosition(board->convertToNodeSpace(frame_.convertToWorldSpace(frame_.TouchPoint)));
    board->addChild(flying, 10);
    const engine::Vec2 landing = icon->getPosition();
    // The landing point is both the key and a capture: a jump built for one icon position must not
    // be rerun for another. The icon's action below waits out the same 0.1 s jump, so food and
    // icon shrink together from 0.1 s to 0.2 s.
    flying->runAction(dishes_
                          .Free(landing,
                                [landing](KeptAction&) {
                                    return engine::Sequence::create(
                                        engine::JumpTo::create(0.1f, landing, 100, 1),
                                        engine::ScaleTo::create(0.1f, 0), engine::RemoveSelf::create(),
                                        nullptr);
                                })
                          .action.get());
    icon->runAction(icons_
                        .Free({},
                              [](KeptAction&) {
                                  return engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                                  engine::ScaleTo::create(0.1f, 0), nullptr);
                              })
                        .action.get());
    // The tick grows for 0.2 s, holds for 0.2 s and shrinks for 0.1 s. Ending at scale 0 leaves it
    // ready to grow again.
    if (tick)
        line.ServedTick[customer][item]->runAction(
            ticks_
                .Free({},
                      [](KeptAction&) {
                          return engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.0f),
                                                          engine::DelayTime::create(0.2f),
                                                          engine::ScaleTo::create(0.1f, 0), nullptr);
                      })
                .action.get());
    // Runs as soon as the actions have been started, so the frame's count does not depend on a
    // sprite finishing its flight.
    frame_.DishLanded(customer, complete);
}

void RewardFlights::MoveLike(int customer) {
    engine::Sprite* like = FlyingSprite(kLikePicture, 0);
    // Start and target are in the header bar's own coordinates, as the like is its child, so
    // neither is multiplied by the screen scale as the plate's are.
    like->setPosition(frame_.Customers.Layout().likeFlightFrom[frame_.Customers.SeatOf(customer)]);
    frame_.Header.HeaderBar->addChild(like);
    like->runAction(
        likes_
            .Free({},
                  [this](KeptAction&) {
                      return engine::Sequence::create(
                          engine::MoveTo::create(0.3f, {184, 45}), engine::Hide::create(),
                          engine::CallFunc::create([this] { frame_.Header.Refresh(frame_.ReachedValue); }),
                          engine::RemoveSelf::create(), nullptr);
                  })
            .action.get());
    TaskCounter(CountingTask::Likes);
}

void RewardFlights::CoinAction(int customer) {
    engine::Sprite* coin = frame_.Customers.CustomerCoin[customer];
    // Only the width is set, so the later ScaleTo changes just the height and the coin opens
    // vertically.
    coin->setScaleX(minscale);
    coin->runAction(
        coins_
            .Free({},
                  [this](KeptAction&) {
                      // The coin waits 0.1 s, pops for 0.1 s and stays for 0.5 s, so the trail
                      // starts at 0.7 s. The trail moves for 0.2 s and arrives at 0.9 s, the delay
                      // of the credit below; change these times together.
                      return engine::Sequence::create(
                          engine::DelayTime::create(0.1f),
                          engine::Spawn::create(engine::Show::create(),
                                                engine::ScaleTo::create(0.1f, minscale),
                                                engine::CallFunc::create([this] { DelaySound(1); }), nullptr),
                          engine::DelayTime::create(0.5f), engine::Hide::create(),
                          engine::CallFuncN::create([this](engine::Node* popped) { CoinTrail(popped); }),
                          nullptr);
                  })
            .action.get());
    // the credit is timed on the layer, so it comes whatever becomes of the trail
    KeptAction& credit = credits_.Free({}, [this](KeptAction& kept) {
        return engine::Sequence::create(
            engine::DelayTime::create(0.9f),
            engine::CallFunc::create([this, landed = &kept] { frame_.CoinsLanded(landed->customer); }),
            nullptr);
    });
    // The kept closure reads the customer from its KeptAction when it fires, so this must be set
    // before the action runs. Capturing `customer` instead would credit the first customer again
    // on every rerun.
    credit.customer = customer;
    frame_.runAction(credit.action.get());
}

void RewardFlights::CoinTrail(engine::Node* coin) {
    auto* trail = engine::ParticleEffect::create("CoinMoveParticle.plist");
    if (!trail) return;
    // The coin's position is used unchanged in the frame's space, so the coin's parent must share
    // the frame's origin and scale. The particle node is new for each coin; only its action is
    // kept.
    trail->setPosition(coin->getPosition());
    trail->setScaleY(-1);
    frame_.addChild(trail, kCoinParticleZOrder);
    trail->runAction(trails_
                         .Free({},
                               [](KeptAction&) {
                                   return engine::Sequence::create(
                                       engine::MoveTo::create(0.2f, {512 * scaleX, 800 * scaleY}),
                                       engine::Hide::create(), engine::RemoveSelf::create(), nullptr);
                               })
                         .action.get());
}

engine::Sprite* RewardFlights::FlyingSprite(const std::string& picture, int globalZ) {
    return sprites_.Free({picture}, [&] {
        engine::Sprite* sprite = engine::Sprite::create(picture);
        if (sprite) sprite->setGlobalZOrder(static_cast<float>(globalZ));
        return sprite;
    });
}

engine::Sprite* RewardFlights::FlyingDish(const std::string& plate, const std::string& dish, int globalZ,
                                          const std::string& under) {
    // All three pictures form the key, so the same dish on another plate or with another picture
    // under it gets its own sprite.
    return sprites_.Free({plate, dish, under}, [&] { return DishOnPlate(plate, dish, globalZ, under); });
}

void RewardFlights::DelaySound(int kind) {
    PlayCoinSound(kind, "coin_in.mp3");
}
