#pragma once
#include "Scripts/Popups/PrePlay.h"

namespace Tessel::Scripts::Popups
{
// The banner before a score level: the score to reach.
class PrePlayScore : public PrePlay
{
public:
    engine::WeakRef<engine::Text> scoreText;

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Popups
