#pragma once
#include "engine/platform/services/Haptics.h"
#include <vector>

namespace engine
{
// Vibrates nothing; remembers every pattern it was asked to play.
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
    const std::vector<Request>& Requests() const { return _requests; }
    int cancelCount() const { return _cancels; }
    void Clear();

private:
    bool _canVibrate = true;
    std::vector<Request> _requests;
    int _cancels = 0;
};
} // namespace engine
