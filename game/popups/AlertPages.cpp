#include "game/popups/AlertPages.h"

#include "game/popups/pages/LevelStartPage.h"

std::unique_ptr<AlertPage> MakeAlertPage(AlertKind kind) {
    switch (kind) {
        case AlertKind::LevelStart:
            return std::make_unique<LevelStartPage>();
        default:
            return std::make_unique<AlertPage>();
    }
}
