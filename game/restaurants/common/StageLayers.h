#pragma once
// The draw layers every restaurant stage shares, bottom to top: the stations, the counter and what stands on
// it, the flights of served and thrown food, the hint highlights and dim screens, the notes. A global z lifts
// the flights, and over them the highlights, dimmers and notes, above the nodes of other parents too.
constexpr int kStationZ = 50;
constexpr int kCounterZ = 51;
constexpr int kFlightZ = 60;
constexpr int kHintZ = 100;
constexpr int kHintNoteZ = 101;

// Served and thrown food, and the plate a served dish sends to the header, are drawn over the whole
// kitchen whatever they hang on (an order board hangs on its customer, under the stations).
constexpr int kFlyingFoodGlobalZ = 1;
