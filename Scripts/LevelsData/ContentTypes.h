#pragma once

namespace Tessel::Scripts::LevelsData
{
// Names the data-asset kinds that content files pick with "$type" (the target kinds). Called once at start-up
// and by tests before loading content.
class ContentTypes
{
public:
    static void Register();
};
} // namespace Tessel::Scripts::LevelsData
