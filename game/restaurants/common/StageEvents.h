#pragma once
// What the parts of a stage (the customer line, the reward flights) tell the frame that owns them.
// The frame answers: it keeps the stage's score and coin credit and starts the flights that follow,
// so no part reaches into another.

class StageEvents {
public:
    // A served dish reached its order icon; `complete` when it was the order's last.
    virtual void DishLanded(int customer, bool complete) = 0;
    // Every dish of the customer's order is served; `liked` when it earns a like on a like stage.
    virtual void OrderDone(int customer, bool liked) = 0;
    // The customer's patience ran out before the order was complete.
    virtual void CustomerGone(int customer) = 0;
    // The customer's coins reached the header.
    virtual void CoinsLanded(int customer) = 0;

protected:
    ~StageEvents() = default;
};
