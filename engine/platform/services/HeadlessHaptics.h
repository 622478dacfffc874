#pragma once
#include "engine/platform/services/Haptics.h"
#include <vector>

namespace engine
{
// Vibrates nothing. Like a desktop without a pad it cannot vibrate, and says so, until a test gives it a
// vibrator (SetCanVibrate); it then remembers every pattern it played.
class HeadlessHaptics : public Haptics
{
public:
    struct Request
    {
        std::vector<int64_t> pattern;
        int repeat = -1;
    };

    bool CanVibrate() override { return _canVibrate; }
    bool Vibrate(const std::vector<int64_t>& pattern, int repeat = -1) override;
    void Cancel() override { ++_cancels; }

    void SetCanVibrate(bool can) { _canVibrate = can; }
    // A vibrator that says it can but then does not start (a pad pulled out between the two calls).
    void SetRefuses(bool refuses) { _refuses = refuses; }
    const std::vector<Request>& Requests() const { return _requests; }
    int cancelCount() const { return _cancels; }
    void Clear();

private:
    bool _canVibrate = false;
    bool _refuses = false;
    std::vector<Request> _requests;
    int _cancels = 0;
};
} // namespace engine
