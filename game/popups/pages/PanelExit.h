#pragma once
// The way out of the pages that close by their own button rather than through ClosePopup: the
// panel swells and shrinks away, then the popup leaves its parent. AlertNo keeps the page's kind.

class AllAlert;

void LeaveByPanel(AllAlert& alert, float delay = 0.2f);
