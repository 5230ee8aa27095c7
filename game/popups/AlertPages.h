#pragma once
// Chooses the page of a popup kind. A kind whose page is not written yet gets the bare page: the
// frame's panel and close button only, so every kind can be opened and closed.

#include <memory>

#include "game/popups/AlertKind.h"
#include "game/popups/AlertPage.h"

std::unique_ptr<AlertPage> MakeAlertPage(AlertKind kind);
