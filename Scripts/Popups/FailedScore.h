#pragma once
#include "Scripts/Popups/Failed.h"

namespace engine
{
class Transform;
}

namespace Tessel::Scripts::Popups
{
// The lost score level's card: a still copy of the game's score bar shows how far the player got.
class FailedScore : public Failed
{
public:
    engine::WeakRef<engine::Transform> scorePosition;

protected:
    void Start() override;
};
} // namespace Tessel::Scripts::Popups
