#pragma once
// One popup kind's page: what it adds to the frame's panel and how it answers a tap. The frame
// has already moved the close button to the kind's place when build runs.

#include "engine/base/Geometry.h"

class AllAlert;

class AlertPage {
public:
    virtual ~AlertPage() = default;
    virtual void build(AllAlert& /*alert*/) {}
    // `point` is the touch in panel points; runs once per touch event the frame lets through.
    virtual void tap(AllAlert& /*alert*/, engine::Vec2 /*point*/) {}
};
