/*
 * Turns the command line into an AppOptions, or into an exit code when the run should not start.
 * CLI11 fills the plain options directly, while size, safe area and clock arrive as text and are
 * checked after its parse, with failures thrown as CLI11 errors so that all bad input leaves by
 * the same catch. The two text parsers accept a value only if the whole text fits, and give none
 * otherwise.
 */
#include "engine/platform/CommandLine.h"
#include "engine/core/WallClock.h"
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <map>

namespace engine
{
namespace
{
// The whole word must be one finite number: "12" passes, while an empty word, "12px" and "inf"
// give none. from_chars ignores the locale, so the decimal sign is a point everywhere.
std::optional<float> Number(std::string_view w)
{
    float v = 0;
    auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc{} || ptr != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
} // namespace

std::optional<Vector2Int> CommandLine::ParseSize(const std::string& text)
{
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    const char* b = text.data();
    // For "540x960" x is 3, so the first number must stop at index 3 and the second at the end of
    // the text. "540 x960" fails the first test and "540x960x2" the second, since its second
    // number stops at the next x.
    auto r1 = std::from_chars(b, b + x, w);
    auto r2 = std::from_chars(b + x + 1, b + text.size(), h);
    if (r1.ec != std::errc{} || r1.ptr != b + x || r2.ec != std::errc{} || r2.ptr != b + text.size())
        return std::nullopt;
    if (w <= 0 || h <= 0) return std::nullopt;
    return Vector2Int(w, h);
}

std::optional<Rect> CommandLine::ParseRect(const std::string& text)
{
    float v[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i)
    {
        // The last field takes everything that is left, so a fifth value stays in it:
        // "0,80,1080,1760,5" hands "1760,5" to Number, which refuses it.
        const size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return std::nullopt;
        auto n = Number(std::string_view(text).substr(start, comma - start));
        if (!n) return std::nullopt;
        v[i] = *n;
        start = comma + 1;
    }
    // Only width and height are held to zero or more; x and y may be negative.
    if (v[2] < 0 || v[3] < 0) return std::nullopt;
    return Rect{v[0], v[1], v[2], v[3]};
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv)
{
    std::vector<std::string> args(argv, argv + argc);
    return Parse(args);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args)
{
    AppOptions o;
    CLI::App app{"Tessel: a block-placement puzzle.", args.empty() ? "tessel" : args[0]};
    std::string size, safeArea;
    float fixedDt = 0;
    uint64_t seed = 0;

    app.add_flag("--headless", o.headless, "Run without a window (same frame loop; offscreen screenshots)");
    app.add_option("--script", o.script, "Run an automation script (see docs/automation.md), then quit");
    auto* dtOpt = app.add_option("--fixed-dt", fixedDt, "Seconds of game time per frame (scripts: 1/60)")
                      ->check(CLI::PositiveNumber);
    auto* sizeOpt = app.add_option("--size", size,
                                   "Window or virtual screen size WxH (default 1080x1920, "
                                   "shrunk to fit the desktop in a window)");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--content", o.contentDir, "Content directory (default: found beside the executable)");
    app.add_option("--data", o.dataDir, "Preferences directory (default: the user's preference path)");
    app.add_option("--scene", o.scene, "Scene to start (game, gallery, ...)")->capture_default_str();
    auto* safeOpt =
        app.add_option("--safe-area", safeArea, "Safe area X,Y,W,H in window pixels from the top-left");
    app.add_option("--level", o.level, "Level asset path handed to the scene builders");
    app.add_flag("--dev-keys", o.developerKeys, "Let the developer keys act (win, lose, redeal, ...)");
    app.add_option("--lang", o.language, "System language to report, as an ISO 639 code (fa, en, ...)")
        ->check(CLI::Validator(
            [](const std::string& code)
            {
                // A CLI11 validator accepts by returning an empty string; other text is the error
                // message. Codes of 1 to 16 letters, hyphens or underscores pass, so "en-US" does
                // and "en US" does not.
                const bool ok =
                    !code.empty() && code.size() <= 16 &&
                    code.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_") ==
                        std::string::npos;
                return ok ? std::string()
                          : "expected a language code such as fa or en-US, got '" + code + "'";
            },
            "CODE"));
    const std::map<std::string, RendererChoice> renderers = {{"auto", RendererChoice::Auto},
                                                             {"software", RendererChoice::Software},
                                                             {"accelerated", RendererChoice::Accelerated}};
    app.add_option("--renderer", o.renderer,
                   "Window renderer: auto (accelerated where a GPU is found), software or accelerated")
        ->transform(CLI::CheckedTransformer(renderers, CLI::ignore_case));

    app.add_option("--ads", o.ads, "How the local ad network answers: fill, nofill, fail-load or fail-show")
        ->check(CLI::IsMember({"fill", "nofill", "fail-load", "fail-show"}))
        ->capture_default_str();
    app.add_option("--analytics", o.analytics,
                   "Analytics events file (JSON lines; default: analytics.jsonl in the data folder), or off");
    std::string now;
    auto* nowOpt = app.add_option("--now", now, "Sets the game's clock: YYYY-MM-DDTHH:MM:SS, local time");

    // These pointers borrow from args, which outlives the parse.
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    // The checks below sit inside this try so their ValidationErrors are printed and given an exit
    // code just like CLI11's own.
    try
    {
        app.parse(static_cast<int>(argv.size()), argv.data());
        if (*sizeOpt)
        {
            o.size = ParseSize(size);
            if (!o.size)
                throw CLI::ValidationError("--size",
                                           "expected WxH with whole numbers > 0, got '" + size + "'");
        }
        if (*nowOpt)
        {
            // Parsed here only to check it; the options carry the text itself.
            if (!WallClock::Parse(now.c_str()))
                throw CLI::ValidationError("--now", "expected YYYY-MM-DDTHH:MM:SS, got '" + now + "'");
            o.now = now;
        }
        if (*safeOpt)
        {
            o.safeArea = ParseRect(safeArea);
            if (!o.safeArea)
                throw CLI::ValidationError("--safe-area", "expected X,Y,W,H, got '" + safeArea + "'");
        }
    }
    catch (const CLI::ParseError& e)
    {
        // Asking for help also arrives here as an exception. exit() prints the help or the error
        // and returns the code, 0 for help; options stays empty, which tells the caller to stop.
        Result r;
        r.exitCode = app.exit(e);
        return r;
    }
    // Copied only when the option was given, so otherwise AppOptions keeps its own default.
    // Testing the option rather than the value lets an explicit seed of 0 count.
    if (*dtOpt) o.fixedDt = fixedDt;
    if (*seedOpt) o.seed = seed;
    return Result{o, 0};
}
} // namespace engine
