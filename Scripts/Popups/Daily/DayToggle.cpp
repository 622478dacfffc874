/*
 * Gives today's entry its ribbon and brighter panel; other statuses return at once, because the
 * template already has their look.
 */
#include "Scripts/Popups/Daily/DayToggle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Tessel::Scripts::Popups::Daily
{
void DayToggle::SetStatus(Enums::EDailyStatus status)
{
    if (status != Enums::EDailyStatus::current) return;
    if (engine::GameObject* go = current.Get()) go->SetActive(true);
    if (engine::Image* image = panelImage.Get()) image->SetColor(colorCurrent);
}
} // namespace Tessel::Scripts::Popups::Daily
