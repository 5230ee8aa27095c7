/*
 * Takes each customer from a hidden figure off the screen to a seat, through waiting, and away
 * again. generateNumber must run before Build, which makes all nodes up front; later steps only
 * move, show and hide them. CharcterEntry fills the first seats, and WalkIn ends by starting the
 * patience bar and, outside the tutorial, the mood timer. A visit then ends in CompleteOrder or
 * PatienceTimeout, and both hand the seat on through EnterNewChracter. The arrays indexed by
 * customer number hold the shared state, with OrderDone and Gone marking how a visit ended.
 */
#include "game/restaurants/common/CustomerLine.h"
#include "game/restaurants/common/KitchenNodes.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/TaskTable.h"
#include "game/app/Text.h"
#include "game/restaurants/common/RestaurantFrame.h"

namespace {

constexpr float kOffLeft = -500;
constexpr const char* kBoardPicture = "customer_food_board.png";
constexpr const char* kBarPicture = "customer_food_progress1.png";
constexpr const char* kCoinPicture = "coin.png";
constexpr const char* kLikePicture = "customer_food_like.png";
constexpr const char* kTickPicture = "right_sign.png";
// A coin waits here at scale 0 until its customer has a seat: Build moves the coins of the first
// four and of the spares, the entry methods those of later customers.
constexpr engine::Vec2 kCoinParked{100, 8569};
constexpr int kCoinZOrder = 52;

}  // namespace

// The frame is held twice, as the parent of the nodes and as the receiver of customer events, so
// it must outlive the line.
CustomerLine::CustomerLine(RestaurantFrame& frame) : frame_(frame), events_(frame) {}

const float kLookStandY[16] = {0, 276, 346, 284, 368, 321, 291, 296, 371, 283, 291, 286, 362, 376, 312, 315};
const engine::Vec2 kLookBoardOffset[16] = {
    {},         {181, 282}, {197, 214}, {181, 276}, {178, 191}, {189, 239}, {184, 271}, {177, 264},
    {197, 191}, {172, 275}, {170, 270}, {170, 272}, {213, 197}, {191, 183}, {197, 245}, {187, 244}};

CustomerLayout CounterLayout(const engine::Vec2 (&iconAt)[4][4],
                             std::string (*dishKeyOf)(const std::string&)) {
    // The values follow the field order of CustomerLayout, so a new or moved field there shifts
    // them. Index 0 of the seat arrays is filler because seats count from 1. From left to right
    // the seats stand 1, 3, 4, 2 (x 0, 267, 512, 767); the odd ones are entered from the left at
    // -500, the even ones from the right at 1200.
    CustomerLayout layout = {
        {0, 0, 767, 267, 512},
        {0, -500, 1200, -500, 1200},
        {{}, {106, 400}, {941, 400}, {357, 430}, {628, 430}},
        kLookStandY,
        kLookBoardOffset,
        {},
        {{}, {186, 562}, {971, 562}, {456, 562}, {703, 562}},
        {{}, {-80, -170}, {680, -167}, {204, -168}, {414, -166}},
        dishKeyOf,
    };
    // An array member cannot be initialised from another array, hence the empty braces above and
    // this copy by element.
    for (int d = 0; d < 4; ++d)
        for (int j = 0; j < 4; ++j)
            layout.iconAt[d][j] = iconAt[d][j];
    return layout;
}

// The clamp to 3 keeps the result usable as an index into iconAt, OrderIcon and ServedTick, which
// have four columns with column 0 unused. An unknown customer or a sub-level outside 1..3 counts
// as no dishes.
int CustomerLine::Dishes(int customer) const {
    if (!Valid(customer) || SubLevelNumber < 1 || SubLevelNumber > 3) return 0;
    return std::clamp(frame_.DishCount[SubLevelNumber][customer], 0, 3);
}

// Each swap fixes one place from the end, so no look appears twice. Build reads LookPool, whose
// starting value of -1 would give look 0, and the look tables hold nothing real at 0.
void CustomerLine::generateNumber(int) {
    // a shuffle draws the fifteen looks in a bounded number of steps
    std::vector<int> looks(15);
    std::iota(looks.begin(), looks.end(), 0);
    engine::Random* random = engine::Director::getInstance()->getRandom();
    for (int i = 14; i > 0; --i)
        std::swap(looks[i], looks[random->nextInt(0, i)]);
    std::copy(looks.begin(), looks.end(), LookPool);
    LookPoolCount = 15;
}

// The order icons come from the frame's OrderQueue, so the queue must be filled first. Pictures
// ordered more than once are listed more than once.
void CustomerLine::Pictures(std::vector<std::string>& pictures) const {
    pictures.insert(pictures.end(), {kBoardPicture, kBarPicture, kCoinPicture, kLikePicture, kTickPicture});
    pictures.insert(pictures.end(), frame_.OrderQueue.begin(), frame_.OrderQueue.end());
}

// Only the address of the layout is kept, and later walks read it, so the caller's layout must
// live as long as the line. The count is held to 49, the highest customer number the arrays have
// room for.
void CustomerLine::Build(const CustomerLayout& layout, int count) {
    layout_ = &layout;
    count_ = std::clamp(count, 0, kCustomerSlots - 1);
    for (int i = 1; i <= 15; ++i)
        LookCycle[i] = LookPool[i - 1] + 1;
    for (int s = 1; s <= kSeats; ++s)
        CustomerX[s] = layout.seatX[s];

    // The conditional yields a copy in either case, and the reference keeps that copy alive to the
    // end of the method.
    const std::string& happy = AnimationList.empty() ? std::string() : AnimationList[0];
    for (int m = 1; m <= count_; ++m) {
        // The looks repeat after fifteen customers: customer 17 takes the look of customer 2,
        // which is already stored because the loop runs upwards.
        const int look = m <= 15 ? LookCycle[m] : CustomerLook[m - 15];
        engine::log("tag is%d", look);
        CustomerLook[m] = look;
        auto* skeleton = engine::Skeleton::createWithJsonFile(Format("%d_character.json", look),
                                                              Format("%d_character.atlas", look));
        skeleton->setPosition(kOffLeft * scaleX, layout.lookY[look] * scaleY);
        skeleton->setScale(minscale);
        // Earlier customers are drawn in front: with seven customers the first gets z-order 8 and
        // the last 2.
        frame_.addChild(skeleton, count_ + 2 - m);
        CustomerSkeleton[m] = skeleton;
        skeleton->setAnimation(0, Format("%d%s", look, happy.c_str()), true);

        OrderBoard[m] = engine::Sprite::create(kBoardPicture);
        OrderBoard[m]->setPosition(layout.boardOffset[look]);
        OrderBoard[m]->setScale(0);
        skeleton->addChild(OrderBoard[m]);

        PatienceBar[m] = engine::ProgressBar::create(engine::Sprite::create(kBarPicture));
        PatienceBar[m]->setType(engine::ProgressBar::Type::Bar);
        PatienceBar[m]->setBarChangeRate({0, 1});
        PatienceBar[m]->setMidpoint({1, 0});
        PatienceBar[m]->setPosition(22, 89);
        PatienceBar[m]->setPercentage(100);
        OrderBoard[m]->addChild(PatienceBar[m]);

        CustomerCoin[m] = engine::Sprite::create(kCoinPicture);
        CustomerCoin[m]->setPosition(kCoinParked.x * scaleX, kCoinParked.y * scaleY);
        CustomerCoin[m]->setScale(0);
        CustomerCoin[m]->setAnchorPoint({0.5f, 0});
        frame_.addChild(CustomerCoin[m], kCoinZOrder);

        if (isLikeTarget) {
            LikeIcon[m] = engine::Sprite::create(kLikePicture);
            LikeIcon[m]->setPosition(24, OrderBoard[m]->getContentSize().height / 2 - 28);
            OrderBoard[m]->addChild(LikeIcon[m]);
        }
    }

    // the first four take their seats; the next three are the spares a continue brings in
    const int n = std::min(frame_.CustomersLeft, count_);
    for (int s = 1; s <= kSeats && s <= count_; ++s) {
        CustomerSkeleton[s]->setPositionX(layout.seatStartX[s] * scaleX);
        CustomerSkeleton[s]->setName(Format("CH%d", s));
        CustomerCoin[s]->setPosition(layout.coinPoint[s].x * scaleX, layout.coinPoint[s].y * scaleY);
        Seat[s] = s;
    }
    // Of the customers built, those after the regular ones and the three spares keep the
    // off-screen start given above until EnterNewChracter places them.
    for (int m = kSeats + 1; m <= n; ++m)
        CustomerSkeleton[m]->setPositionX(layout.laterStartX * scaleX);
    // With eight regular customers and eleven built, customers 9, 10 and 11 wait at the starting
    // points of seats 1, 2 and 3. Their real seat is chosen only in ExtraCharcterEntry.
    for (int i = 1; i <= 3 && n + i <= count_; ++i) {
        const int m = n + i;
        CustomerSkeleton[m]->setPositionX(layout.seatStartX[i] * scaleX);
        CustomerCoin[m]->setPosition(layout.coinPoint[i].x * scaleX, layout.coinPoint[i].y * scaleY);
    }

    // One index runs through the queue across all customers, so the order of the pictures decides
    // who gets which. With dish counts 2, 1, 3, customer 1 takes pictures 0 and 1, customer 2
    // takes 2, and customer 3 takes 3 to 5.
    size_t k = 0;
    for (int m = 1; m <= count_; ++m) {
        const int dishes = Dishes(m);
        for (int j = 1; j <= dishes; ++j) {
            // When the queue runs dry the remaining icons stay null, which FindWaitingOrder checks
            // for.
            if (k >= frame_.OrderQueue.size()) {
                engine::log("CustomerLine: no order picture left for customer %d", m);
                break;
            }
            const std::string& picture = frame_.OrderQueue[k];
            OrderIcon[m][j] = engine::Sprite::create(picture);
            OrderIcon[m][j]->setPosition(layout.iconAt[dishes][j]);
            // The node name is what serving compares with, not the picture. A layout without
            // dishKeyOf needs an entry in OrderKeys for every queued picture, or this would call a
            // null pointer.
            OrderIcon[m][j]->setName(k < frame_.OrderKeys.size() ? frame_.OrderKeys[k]
                                                                 : layout.dishKeyOf(picture));
            ++k;
            OrderBoard[m]->addChild(OrderIcon[m][j]);
            ServedTick[m][j] = engine::Sprite::create(kTickPicture);
            ServedTick[m][j]->setPosition(layout.iconAt[dishes][j]);
            ServedTick[m][j]->setScale(0);
            OrderBoard[m]->addChild(ServedTick[m][j]);
        }
    }
}

// ArrivalOrder is filled from index 1 and sets who is served first when several customers want the
// same dish. Arrivals beyond 49 are dropped.
void CustomerLine::Arrive(int customer) {
    if (ArrivalCount >= kCustomerSlots - 1) return;
    ArrivalOrder[++ArrivalCount] = customer;
}

void CustomerLine::WalkIn(int customer, int seat, float seconds, bool tutorial) {
    engine::Skeleton* skeleton = CustomerSkeleton[customer];
    const engine::Vec2 to{layout_->seatX[seat] * scaleX, layout_->lookY[CustomerLook[customer]] * scaleY};
    // A kept walk is run again for other customers with the same target and duration. Its
    // callbacks therefore read the customer from the kept record when they fire; capturing the
    // number would tie the walk to its first user.
    KeptAction& walk =
        (tutorial ? tutorialWalks_ : walks_)
            .Free(to, seconds, [this, to, seconds, tutorial](KeptAction& kept) {
                std::vector<engine::FiniteTimeAction*> steps{
                    engine::MoveTo::create(seconds, to), engine::Place::create(to),
                    Call([this, walked = &kept] { StartProgress(walked->customer); })};
                // Without this step a tutorial customer has no mood timer and so never gets angry
                // or leaves unserved.
                if (!tutorial) {
                    steps.push_back(engine::DelayTime::create(0));
                    steps.push_back(Call([this, walked = &kept] { PlayAnimation(walked->customer); }));
                }
                return engine::Sequence::createWithVector(steps);
            });
    // Must be set before the action runs, since a reused record still names its previous customer.
    walk.customer = customer;
    skeleton->runAction(walk.action.get());
}

// Serves only customers 1 to 4, whose number is also their seat. Any tutorial state but 0 selects
// the tutorial walk and the looping first animation, while only state 1 calls the frame's tutorial
// step instead of enabling touch.
void CustomerLine::CharcterEntry(int customer) {
    if (!Valid(customer) || customer > kSeats) return;
    Arrive(customer);
    CustomerX[customer] = layout_->seatX[customer];
    const int tutorial = frame_.TutorialRunning();
    if (tutorial == 1) frame_.TutorialCustomerEntering();
    if (tutorial != 1) frame_.TouchStatus(true);
    WalkIn(customer, customer, 1.0f, tutorial != 0);
    if (tutorial != 0 && !AnimationList.empty())
        CustomerSkeleton[customer]->setAnimation(
            0, Format("%d%s", CustomerLook[customer], AnimationList[0].c_str()), true);
}

// Passes the seat of a leaving customer to the next number in line. LastCustomerNo starts at 4, so
// the first to follow is customer 5. It is raised only after every check has passed, so a refused
// entry uses up no customer.
void CustomerLine::EnterNewChracter(int leaving) {
    const int n = frame_.RegularCustomers();
    // A timed stage draws on the extra customers too: 8 regular and 12 extra allow numbers up to
    // 20, as far as that many were built.
    const int last = isTimer ? n + frame_.ExtraCustomerCount : n;
    if ((frame_.BlackScreen && frame_.BlackScreen->isVisible()) || isLevelDone || isLevelFail) return;
    if (LastCustomerNo >= last || LastCustomerNo >= count_ || !Valid(leaving)) return;
    const int seat = Seat[leaving];
    if (seat < 1 || seat > kSeats) return;

    const int customer = ++LastCustomerNo;
    engine::log("charcter enter %d", customer);
    Arrive(customer);
    Seat[customer] = seat;
    CustomerX[customer] = layout_->seatX[seat];
    // The seat's node name moves along with the seat: if customer 2 leaves seat 2, customer 5
    // becomes "CH2" and customer 2 "Done".
    CustomerSkeleton[customer]->setName(CustomerSkeleton[leaving]->getName());
    CustomerSkeleton[leaving]->setName("Done");
    CustomerCoin[customer]->setPosition(layout_->coinPoint[seat].x * scaleX,
                                        layout_->coinPoint[seat].y * scaleY);

    engine::Skeleton* skeleton = CustomerSkeleton[customer];
    skeleton->stopAllActions();
    skeleton->setPosition(kOffLeft * scaleX, layout_->lookY[CustomerLook[customer]] * scaleY);
    WalkIn(customer, seat, 2.0f, false);
}

void CustomerLine::ExtraCharcterEntry(int customer) {
    if (!Valid(customer)) return;
    Arrive(customer);
    // The running number is only the fallback for when all four seats are taken.
    ExtraSeatNo += 1;
    // a spare takes the first seat nobody waits at
    int seat = std::clamp(ExtraSeatNo, 1, kSeats);
    for (int s = 1; s <= kSeats; ++s) {
        bool taken = false;
        for (int i = 1; i <= ArrivalCount && !taken; ++i) {
            const int c = ArrivalOrder[i];
            // Seat keeps its value after a customer leaves, so OrderDone and Gone must be asked as
            // well. The newcomer is skipped because Arrive has already listed it.
            taken = c != customer && Seat[c] == s && !OrderDone[c] && !Gone[c];
        }
        if (!taken) {
            seat = s;
            break;
        }
    }
    Seat[customer] = seat;
    CustomerX[customer] = layout_->seatX[seat];
    CustomerCoin[customer]->setPosition(layout_->coinPoint[seat].x * scaleX,
                                        layout_->coinPoint[seat].y * scaleY);
    WalkIn(customer, seat, 1.0f, false);
}

// Runs as a step of the leaving walk, for served and unserved customers alike. A timed stage has
// no countdown of customers, so nothing changes there.
void CustomerLine::DecreaseCustomer() {
    engine::log("charcter gone %d", LastGoneCustomer);
    if (isTimer || frame_.CustomersLeft <= 0) return;
    frame_.CustomersLeft -= 1;
    frame_.Header.ShowCounter(frame_.CustomersLeft);
    if (frame_.CustomersLeft == 1) frame_.Header.SlideBoardDown();
}

// Called when the walk has ended. From here the bar has a running action, which is the sign
// FindWaitingOrder uses for a customer ready to be served.
void CustomerLine::StartProgress(int customer) {
    OrderBoard[customer]->runAction(
        boardShows_.Free({}, [](KeptAction&) { return engine::ScaleTo::create(0.1f, 1.0f); }).action.get());
    engine::ProgressBar* bar = PatienceBar[customer];
    if (frame_.TutorialRunning() != 0) {
        // the tutorial customer waits for ever: the bar stays full and still counts as running
        bar->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(1, 1), engine::ScaleTo::create(1, 1), nullptr)));
        return;
    }
    const auto stay = static_cast<float>(Ch_StayTime);
    bar->runAction(patience_
                       .Free({}, stay,
                             [stay](KeptAction&) {
                                 return engine::Sequence::create(engine::DelayTime::create(0),
                                                                 engine::ProgressFromTo::create(stay, 100, 0),
                                                                 nullptr);
                             })
                       .action.get());
}

// Plays the next of four moods and sets itself up again a quarter of the patience later. With a
// stay of 40 seconds the moods start at 0, 10, 20 and 30, and the timeout comes at 40.
void CustomerLine::PlayAnimation(int customer) {
    if (MoodStage[customer] >= 4 || AnimationList.size() < 4) return;
    const int mood = ++MoodStage[customer];
    engine::Skeleton* skeleton = CustomerSkeleton[customer];
    skeleton->setAnimation(0, Format("%d%s", CustomerLook[customer], AnimationList[mood - 1].c_str()), false);
    const auto quarter = static_cast<float>(Ch_StayTime / 4);
    if (mood == 4) {
        if (ServedDishCount[customer] == Dishes(customer)) return;
        // Reaching the fourth mood already breaks the condition, a quarter before the customer
        // walks out; serving in that last quarter still prevents the leaving but not this.
        frame_.ConditionBroken(LevelCondition::Angry, "Keep customers happy and let nobody leaves.");
        skeleton->stopAllActions();
        skeleton->runAction(engine::Sequence::create(engine::DelayTime::create(quarter),
                                                     Call([this, customer] { PatienceTimeout(customer); }),
                                                     nullptr));
        return;
    }
    KeptAction& timer = moods_.Free({}, quarter, [this, quarter](KeptAction& kept) {
        return engine::Sequence::create(engine::DelayTime::create(quarter),
                                        Call([this, timed = &kept] { PlayAnimation(timed->customer); }),
                                        nullptr);
    });
    timer.customer = customer;
    skeleton->runAction(timer.action.get());
}

// Safe to reach twice for one customer: only the first call books the loss, and a completed order
// is never turned into one.
void CustomerLine::PatienceTimeout(int customer) {
    LastGoneCustomer = customer;
    // every visit ends once, whatever the header's count says
    if (OrderDone[customer] || Gone[customer]) return;
    Gone[customer] = true;
    // leaving ends the wait: a bar that would run on (patience that is no whole four quarters)
    // must not let serving find the customer again
    PatienceBar[customer]->stopAllActions();
    engine::log("Method done number in play method is %d", customer);
    events_.CustomerGone(customer);
    Settle(customer);
    // The entry runs on the frame, as the leaving customer's skeleton is busy walking off and gets
    // hidden.
    frame_.runAction(engine::Sequence::create(
        engine::DelayTime::create(0), Call([this, customer] { EnterNewChracter(customer); }), nullptr));
}

// The walk of an unserved customer. The header count drops as it begins, and the height comes from
// the look, so the figure leaves level.
void CustomerLine::Settle(int customer) {
    engine::Skeleton* skeleton = CustomerSkeleton[customer];
    const float y = layout_->lookY[CustomerLook[customer]] * scaleY;
    skeleton->runAction(engine::Sequence::create(Call([this] { DecreaseCustomer(); }),
                                                 engine::MoveTo::create(2.0f, {kOffLeft * scaleX, y}),
                                                 engine::Hide::create(), nullptr));
    OrderBoard[customer]->runAction(
        engine::Sequence::create(engine::DelayTime::create(0), engine::ScaleTo::create(0.5f, 0), nullptr));
}

// Patience, moods and walks all run on these two nodes, so holding them stops a customer's clock.
// Actions on the boards and the frame are not held here.
void CustomerLine::Pause(bool pause) {
    for (int m = 1; m <= count_; ++m) {
        if (pause) {
            PatienceBar[m]->pause();
            CustomerSkeleton[m]->pause();
        } else {
            PatienceBar[m]->resume();
            CustomerSkeleton[m]->resume();
        }
    }
}

bool CustomerLine::FindWaitingOrder(const std::string& key, int* customer, int* dish) const {
    for (int i = 1; i <= ArrivalCount; ++i) {
        const int c = ArrivalOrder[i];
        // The bar test leaves out customers still walking in and those whose patience has run down
        // to the end.
        if (Gone[c] || OrderDone[c] || PatienceBar[c]->getNumberOfRunningActions() == 0) continue;
        for (int j = 1; j <= Dishes(c); ++j) {
            if (!OrderIcon[c][j] || OrderIcon[c][j]->getName() != key) continue;
            *customer = c;
            *dish = j;
            return true;
        }
    }
    return false;
}

// Renaming the icon keeps it from matching again, so of two equal dishes the next search finds the
// second. The indices are not checked and should come from FindWaitingOrder. With two dishes
// ordered the first call returns false, the second true, and CompleteOrder is left to the caller.
bool CustomerLine::ServeDish(int customer, int dish, int coins) {
    OrderIcon[customer][dish]->setName("Done");
    ServedDishCount[customer] += 1;
    PendingCoins[customer] += coins;
    return ServedDishCount[customer] >= Dishes(customer);
}

float CustomerLine::PatiencePercent(int customer) const {
    return Valid(customer) ? PatienceBar[customer]->getPercentage() : 0;
}

void CustomerLine::CompleteOrder(int c) {
    engine::log("Order Done");
    TaskCounter(CountingTask::Customers);
    // The bar falls evenly, so with a stay of 40 seconds a like needs the order complete within
    // 24. A tutorial bar stays at 100 and passes.
    const bool liked = isLikeTarget && PatiencePercent(c) >= 40.0f;
    if (liked && LikeIcon[c]) LikeIcon[c]->setVisible(false);
    PatienceBar[c]->stopAllActions();
    // This also cancels the pending mood or timeout step, which would otherwise go on for a served
    // customer.
    CustomerSkeleton[c]->stopAllActions();
    OrderDone[c] = true;
    LastGoneCustomer = c;

    const float y = CustomerSkeleton[c]->getPositionY();
    // The kept action has its height built in, so it is looked up by y and shared only by
    // customers standing equally high.
    CustomerSkeleton[c]->runAction(leaves_
                                       .Free({0, y},
                                             [this, y](KeptAction&) {
                                                 return engine::Sequence::create(
                                                     engine::DelayTime::create(0.5f),
                                                     Call([this] { DecreaseCustomer(); }),
                                                     engine::MoveTo::create(1.0f, {kOffLeft * scaleX, y}),
                                                     engine::Hide::create(), nullptr);
                                             })
                                       .action.get());
    // 0.4 seconds of delay and 0.1 of shrinking end just as the customer starts to walk at 0.5.
    OrderBoard[c]->runAction(boards_
                                 .Free({},
                                       [](KeptAction&) {
                                           return engine::Sequence::create(engine::DelayTime::create(0.4f),
                                                                           engine::ScaleTo::create(0.1f, 0),
                                                                           nullptr);
                                       })
                                 .action.get());
    CustomerSettled[c] = true;
    engine::log("Method done number is %d", c);
    KeptAction& arrival = arrivals_.Free({}, [this](KeptAction& kept) {
        return engine::Sequence::create(engine::DelayTime::create(0),
                                        Call([this, next = &kept] { EnterNewChracter(next->customer); }),
                                        nullptr);
    });
    arrival.customer = c;
    frame_.runAction(arrival.action.get());
    // Reported last, when the flags are set and the next arrival is already under way.
    events_.OrderDone(c, liked);
}
