/*
 * Turns the screen's safe area from pixels into anchor fractions on the target rectangle. It is
 * called again every late update, so it remembers the last area and screen size and does nothing
 * while both are unchanged.
 */
#include "Scripts/Utils/CommonUI/SafeArea.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Utils::CommonUI
{
void SafeArea::ApplySafeArea()
{
    engine::RectTransform* rect = safeAreaRect.Get();
    if (!rect) return;
    const engine::Rect area = engine::Screen::safeArea();
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    const engine::Vector2 d = screen - lastScreenSize;
    if (area == lastSafeArea && d.x * d.x + d.y * d.y < 1e-10f) return;
    // Recorded before the zero check, so an unchanged zero-sized screen logs its error once, not
    // every frame.
    lastSafeArea = area;
    lastScreenSize = screen;
    if (screen.x == 0 || screen.y == 0)
    {
        engine::Log::Error("Screen size is zero: (" + std::to_string(static_cast<int>(screen.x)) + ", " +
                           std::to_string(static_cast<int>(screen.y)) + ")");
        return;
    }
    // On a 1000 x 2000 screen, an area at (0, 100) sized 1000 x 1800 gives anchors (0, 0.05) and
    // (1, 0.95).
    rect->SetAnchors({area.x / screen.x, area.y / screen.y},
                     {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
}

void SafeArea::DumpState(nlohmann::json& state) const
{
    state["safeArea"] = {lastSafeArea.x, lastSafeArea.y, lastSafeArea.width, lastSafeArea.height};
}
} // namespace Tessel::Scripts::Utils::CommonUI
