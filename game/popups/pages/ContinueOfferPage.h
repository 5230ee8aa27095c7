#pragma once
// The continue offers of a lost stage: three more customers (or 30 more seconds on a timed stage)
// for 50 diamonds, or one more customer (10 seconds) for a rewarded video. The restaurant applies
// what was bought; declining through the close button makes it judge the stage.

#include "game/popups/AlertPage.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ContinueOfferPage : public AlertPage {
public:
    static constexpr int kDiamondPrice = 50;

    explicit ContinueOfferPage(bool timed) : timed_(timed) {}
    ~ContinueOfferPage() override;
    void build(AllAlert& alert) override;
    void tap(AllAlert& alert, engine::Vec2 point) override;

    engine::Sprite* DiamondOfferButton = nullptr;
    engine::Sprite* ShortNote = nullptr;
    engine::Label* ShortNoteLabel = nullptr;

private:
    bool timed_;
    bool videoRequested_ = false;
};
