#pragma once
#include "engine/tween/TweenCore.h"
#include <vector>

namespace engine
{
// A timeline of nested tweens and callbacks, itself a tween (so sequences nest).
class SequenceCore : public TweenCore
{
public:
    bool IsSequence() const override { return true; }

    // False (with a warning) when the tween cannot join: none, ended, started or already nested.
    bool Add(double atTime, const std::shared_ptr<TweenCore>& tween);
    void AddCallback(double atTime, Callback callback);
    void AddInterval(double seconds) { SetEnd(_end + seconds); }
    void Prepend(double seconds);
    double end() const { return _end; }
    double lastStart() const { return _lastStart; }

    void Retire(bool silent) override;
    void Release() override;
    int KillNested(const Object* target, int id, bool complete) override;
    bool HasNested(const Object* target) const override;

protected:
    Ease DefaultEase() const override { return Ease::Linear; }
    void ReadStart() override;
    void Render(float fromPos, float toPos, int loopIndex, bool fire) override;
    void Rewind() override;

private:
    struct Item
    {
        double start;
        std::shared_ptr<TweenCore> tween; // none for a callback
        Callback callback;
    };
    void SetEnd(double end);
    void Drive(Item& item, double local, bool fire);
    bool Visit(double local, bool forward, bool fire);

    std::vector<Item> _items;
    double _end = 0;
    double _lastStart = 0;
    double _rendered = -1; // local time last shown in this run; -1 before the first
};
} // namespace engine
