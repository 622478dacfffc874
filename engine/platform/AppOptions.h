#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include <cstdint>
#include <optional>
#include <string>

namespace engine
{
// How a window draws: the accelerated renderer where the machine has a GPU, SDL's software renderer
// where it does not (headless runs always draw in software).
enum class RendererChoice
{
    Auto,
    Software,
    Accelerated,
};

// The command line of `tessel`, parsed.
struct AppOptions
{
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    bool headless = false;
    std::string script;           // --script FILE: run it, then quit
    std::optional<float> fixedDt; // --fixed-dt S: seconds of game time per frame
    std::optional<Vector2Int>
        size; // --size WxH: window (shrunk to fit the desktop when not given) or virtual screen
    std::optional<uint64_t> seed;                   // --seed N
    std::string contentDir;                         // --content DIR (empty: found beside the executable)
    std::string dataDir;                            // --data DIR (empty: the user's preference directory)
    std::string scene = "game";                     // --scene NAME
    std::optional<Rect> safeArea;                   // --safe-area X,Y,W,H (window pixels from the top-left)
    std::string level;                              // --level PATH, for the scene builders
    bool developerKeys = false;                     // --dev-keys: the game's developer shortcuts act
    std::string language;                           // --lang CODE: the system language reported instead
    RendererChoice renderer = RendererChoice::Auto; // --renderer auto|software|accelerated
    std::string ads = "fill";                       // --ads fill|nofill|fail-load|fail-show
    std::string analytics;                          // --analytics FILE|off (empty: the data folder's)
    std::optional<std::string> now;                 // --now YYYY-MM-DDTHH:MM:SS: the game's clock
};
} // namespace engine
