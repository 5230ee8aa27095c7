/*
 * Builds the header of a stage and keeps its numbers, goal bar and board up to date. Build comes
 * first: it makes the board and the header picture and gives the picture its file name as node
 * name, by which SetHeader finds its place in a table. SetHeader then hangs the bar, icons and
 * labels on the picture and keeps the goal value and the board's home, which Refresh and the two
 * board moves rely on. Positions on the layer are design points times the screen scales, while
 * those on the picture are in its own space.
 */
#include "game/restaurants/common/LevelHeader.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/Text.h"

namespace {

// Where the header picture and its board stand, by the picture (design points).
struct HeaderPlace {
    // Compared with the node name Build gives HeaderBar, so these names must stay in step with the
    // "header_%d.png" made there for 1..3.
    const char* picture;
    float x, y;    // the header picture, times (scaleX, scaleY)
    float boardX;  // the board's x, times minscale, plus the shift
};
constexpr HeaderPlace kPlaces[] = {
    {"header_1.png", 574, 733, 407},
    {"header_2.png", 534, 736, 338},
    {"header_3.png", 520, 733, 336},
};

constexpr float kBoardY = 750;
constexpr float kBoardLowY = 688;

// The header picture of a condition ("" for one that has no icon).
const char* ConditionPicture(LevelCondition condition) {
    switch (condition) {
        case LevelCondition::Dustbin:
            return "header_condition_1.png";
        case LevelCondition::Burn:
            return "header_condition_2.png";
        case LevelCondition::Angry:
            return "header_condition_3.png";
        default:
            return "";
    }
}

engine::Label* HeaderLabel(const std::string& text) {
    engine::Label* label = engine::Label::createWithTTF(text, kGameFont, 30);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(158, 48, 40, 255), 2);
    return label;
}

// `at` is in the header picture's own space, so the sprite moves and scales with the picture and
// takes no screen scale itself.
engine::Sprite* OnHeader(engine::Node* header, const std::string& picture, engine::Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    header->addChild(sprite);
    return sprite;
}

}  // namespace

// Entry 0 of a table is never read: 0 digits count as 1, and a 5-digit number takes the 4-digit
// offset.
int DigitOffset(const int (&offsets)[5], int digits) {
    return offsets[std::clamp(digits, 1, 4)];
}

void LevelHeader::Build(engine::Node* layer, bool timed, int conditionNo) {
    HeaderBoard = engine::Sprite::create(timed ? "header_board1.png" : "header_board2.png");
    HeaderBoard->setPosition(407 * scaleX, kBoardY * scaleY);
    HeaderBoard->setScale(minscale);
    layer->addChild(HeaderBoard, 39);

    // a timed stage's clock is one of its conditions and has no icon
    int n = conditionNo + 1;
    // With two conditions an untimed stage gets header_3.png, a timed one header_2.png; with one
    // condition a timed stage gets header_1.png, the same as a stage with none.
    if (timed && conditionNo == 1) n = 1;
    if (timed && conditionNo == 2) n = 2;
    const std::string picture = Format("header_%d.png", std::clamp(n, 1, 3));
    HeaderBar = engine::Sprite::create(picture);
    HeaderBar->setName(picture);
    HeaderBar->setPosition(5120 * scaleX, 7000 * scaleY);
    HeaderBar->setScale(minscale);
    layer->addChild(HeaderBar, 40);
}

void LevelHeader::SetHeader(const std::optional<StageGoal>& goal, int targetKind, int targetValue,
                            int counter) {
    targetValue_ = targetValue;

    auto* fill = engine::Sprite::create("header_progress_bar.png");
    HeaderGoalBar = engine::ProgressBar::create(fill);
    HeaderGoalBar->setType(engine::ProgressBar::Type::Bar);
    // The bar changes in width only, and the midpoint's x of 0 holds its left edge, so it fills
    // from left to right.
    HeaderGoalBar->setBarChangeRate({1, 0});
    HeaderGoalBar->setMidpoint({0, 1});
    HeaderBar->addChild(HeaderGoalBar);
    HeaderGoalBar->setPosition(321, 37);
    HeaderGoalBar->setPercentage(0);

    // Both tests read ConditionNo and not the count being set, so a timed 2 ends at 1 and does not
    // drop on to 0. The globals read here must agree with the arguments Build was given, or the
    // picture and the icons would not match.
    HeaderConditionCount = ConditionNo;
    if (isTimer && ConditionNo == 2) HeaderConditionCount = 1;
    if (isTimer && ConditionNo == 1) HeaderConditionCount = 0;

    for (const HeaderPlace& place : kPlaces) {
        if (HeaderBar->getName() != place.picture) continue;
        HeaderBar->setPosition(place.x * scaleX, place.y * scaleY);
        // The shift keeps the board at the same distance from the picture when the screen is wider
        // than the uniform scale. With scaleX 2 and minscale 1.5, header_1.png stands at 1148, the
        // shift is 574 * 0.5 = 287 and the board stands at 407 * 1.5 + 287 = 897.5, which is 167
        // design points times 1.5 to the left.
        HeaderShiftX = place.x * (scaleX - minscale);
        HeaderBoardPos = {place.boardX * minscale + HeaderShiftX, kBoardY * scaleY};
        HeaderBoard->setPosition(HeaderBoardPos);
        break;
    }

    // the icons show the stage's conditions besides its clock, as the goal table lists them
    LevelCondition shown[2] = {};
    int found = 0;
    if (goal)
        for (int i = 0; i < goal->conditionCount && i < 2; ++i)
            if (goal->conditions[i] != LevelCondition::Timer && goal->conditions[i] != LevelCondition::None)
                shown[found++] = goal->conditions[i];
    // An icon is made only when the goal lists enough conditions for the count. A goal with fewer
    // leaves both icons null and is logged; with a count of 1 and two listed, the first is shown
    // and nothing is logged.
    if (HeaderConditionCount == 1 && found >= 1) {
        HeaderConditionIcon1 = OnHeader(HeaderBar, ConditionPicture(shown[0]), {503, 36});
    } else if (HeaderConditionCount == 2 && found >= 2) {
        HeaderConditionIcon1 = OnHeader(HeaderBar, ConditionPicture(shown[0]), TwoConditionPlaces[0]);
        HeaderConditionIcon2 = OnHeader(HeaderBar, ConditionPicture(shown[1]), TwoConditionPlaces[1]);
    } else if (HeaderConditionCount != found) {
        engine::log("LevelHeader: %d condition icons asked for, the goal lists %d", HeaderConditionCount,
                    found);
    }

    HeaderCustomerIcon = OnHeader(HeaderBar, "header_customer.png", {50, 38});
    // The customer and clock icons share one place, and isTimer shows just one of them beside the
    // common counter label.
    HeaderCustomerIcon->setVisible(!isTimer);
    HeaderClockIcon = OnHeader(HeaderBar, "header_clock.png", {50, 36});
    HeaderClockIcon->setVisible(isTimer);
    HeaderTargetIcon = OnHeader(HeaderBar, Format("header_target_%d.png", targetKind), {172, 36});

    HeaderCounterLabel = HeaderLabel(Format("%d", counter));
    HeaderCounterLabel->setPosition(105, 39);
    HeaderBar->addChild(HeaderCounterLabel);
    HeaderSlashLabel = HeaderLabel("/");
    HeaderSlashLabel->setPosition(310, 37);
    HeaderBar->addChild(HeaderSlashLabel);
    HeaderDoneLabel = HeaderLabel("0");
    // Placed for the single digit "0": 310 - 15 = 295.
    HeaderDoneLabel->setPosition(HeaderSlashLabel->getPositionX() - DoneLabelOffset[1], 37);
    HeaderBar->addChild(HeaderDoneLabel);
    const std::string target = Format("%d", targetValue);
    HeaderTargetLabel = HeaderLabel(target);
    // The offset grows with the digits to keep the number clear of the slash: "250" has three, so
    // it stands at 310 + 34 = 344.
    HeaderTargetLabel->setPosition(
        HeaderSlashLabel->getPositionX() + DigitOffset(TargetLabelOffset, static_cast<int>(target.size())),
        37);
    HeaderBar->addChild(HeaderTargetLabel);
}

void LevelHeader::Refresh(int reached) {
    // The labels and the bar exist only after SetHeader; an earlier call changes nothing.
    if (!HeaderDoneLabel) return;
    const std::string text = Format("%d", reached);
    HeaderDoneLabel->setString(text);
    const int digits = static_cast<int>(text.size());
    engine::log("length is %d", digits);
    // The label moves left as the number grows: "95" stands at 310 - 25 = 285, "120" at 310 - 32 =
    // 278.
    HeaderDoneLabel->setPositionX(HeaderSlashLabel->getPositionX() - DigitOffset(DoneLabelOffset, digits));
    // a stage without a goal number counts as reached
    TargetPercent =
        targetValue_ > 0 ? static_cast<int>(static_cast<long long>(reached) * 100 / targetValue_) : 100;
    // The percentage is rounded down, so 199 of 200 gives 99 and 100 means the goal is really met.
    // It is not capped: 30 of 20 gives 150. The product is taken in long long so that a large
    // total cannot overflow int.
    HeaderGoalBar->setPercentage(static_cast<float>(TargetPercent));
}

void LevelHeader::ShowCounter(int value) {
    if (HeaderCounterLabel) HeaderCounterLabel->setString(Format("%d", value));
}

// Needs SetHeader first, since the x comes from HeaderBoardPos; only the height changes, so
// BoardBack can return the board to the same spot.
void LevelHeader::SlideBoardDown() {
    HeaderBoard->runAction(engine::MoveTo::create(1.0f, {HeaderBoardPos.x, kBoardLowY * scaleY}));
}

void LevelHeader::BoardBack() {
    HeaderBoard->runAction(engine::MoveTo::create(0.1f, {HeaderBoardPos.x, kBoardY * scaleY}));
}
