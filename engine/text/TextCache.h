#pragma once
#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
// Layouts by (text, settings, font generation), least recently used dropped past the capacity.
// A label that does not change is laid out once, however many frames draw it.
class TextCache
{
public:
    struct Stats
    {
        uint64_t hits = 0;
        uint64_t misses = 0;
        size_t entries = 0;
    };

    static std::shared_ptr<const TextLayoutResult> Layout(std::string_view text,
                                                          const TextSettings& settings);
    // The key a layout is cached under; components keep it to tell whether they must rasterise again.
    static std::string Key(std::string_view text, const TextSettings& settings);

    static Stats GetStats();
    static void ResetStats();
    static void SetCapacity(size_t entries);
    static void Clear();
};
} // namespace engine
