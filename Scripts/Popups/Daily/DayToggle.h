#pragma once
#include "Scripts/Enums/EDailyStatus.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class GameObject;
class Image;
} // namespace engine

namespace Tessel::Scripts::Popups::Daily
{
// A part of a day entry that lights up on today's entry; the other looks come with the entry's template.
class DayToggle : public engine::Component
{
public:
    engine::WeakRef<engine::Image> panelImage;
    engine::Color colorCurrent = engine::Color::White();
    engine::WeakRef<engine::GameObject> current;

    void SetStatus(Enums::EDailyStatus status);
};
} // namespace Tessel::Scripts::Popups::Daily
