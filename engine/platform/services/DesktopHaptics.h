#pragma once
#include "engine/platform/services/Haptics.h"
#include <vector>

struct _SDL_GameController;

namespace engine
{
// Rumble on the first attached game controller that has it; nothing (and CanVibrate false) without one.
// Later pulses of a pattern are timed on real time; Vibrate answers for the first pulse, the one it starts. A
// repeating pattern plays once: a desktop pad that buzzes until told otherwise is worse than one that stops.
class DesktopHaptics : public Haptics
{
public:
    ~DesktopHaptics() override;
    bool CanVibrate() override;
    bool Vibrate(const std::vector<int64_t>& pattern, int repeat = -1) override;
    void Cancel() override;

private:
    _SDL_GameController* Controller();
    // False (logged) when the pad refused.
    bool Rumble(int64_t ms);

    _SDL_GameController* _controller = nullptr;
    bool _initedSubsystem = false;
    std::vector<int> _pending; // delayed pulses
};
} // namespace engine
