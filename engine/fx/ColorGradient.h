#pragma once
#include "engine/core/Color.h"
#include <vector>

namespace engine
{
// Colour over a 0..1 span from keys, mixed linearly between them; held before the first and after the last.
class ColorGradient
{
public:
    struct Key
    {
        float time = 0;
        Color color = Color::White();
    };

    ColorGradient() = default;
    explicit ColorGradient(std::vector<Key> keys);
    // From `from` at 0 to `to` at 1.
    static ColorGradient Between(const Color& from, const Color& to);

    void SetKeys(std::vector<Key> keys);
    const std::vector<Key>& keys() const { return _keys; }
    Color Evaluate(float t) const;

private:
    std::vector<Key> _keys;
};
} // namespace engine
