/*
 * Checks how command-line words become options or an exit code, and how the SDL platform sizes its
 * window and looks for a GPU. A parse that succeeds holds options; one that stops holds none and
 * gives an exit code, zero for help and non-zero for bad input. The size and rectangle parsers are
 * also tested directly, where a bad string gives an empty result.
 */
#include "engine/platform/CommandLine.h"
#include "engine/platform/SdlPlatform.h"
#include <cstdlib>
#include <gtest/gtest.h>

using namespace engine;

namespace
{
CommandLine::Result Parse(std::vector<std::string> args)
{
    // Puts the program name where argv[0] would be, so the tests list only the options themselves.
    args.insert(args.begin(), "tessel");
    return CommandLine::Parse(args);
}

TEST(CommandLine, DefaultsWithoutOptions)
{
    auto r = Parse({});
    // An ASSERT, because the lines below dereference the options.
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->scene, "game");
    // Size, time step, seed, safe area and time stay empty when not given, so a caller can tell
    // "not set" from a chosen value.
    EXPECT_FALSE(r.options->size);
    EXPECT_FALSE(r.options->fixedDt);
    EXPECT_FALSE(r.options->seed);
    EXPECT_FALSE(r.options->safeArea);
    EXPECT_TRUE(r.options->script.empty());
    EXPECT_EQ(r.options->renderer, RendererChoice::Auto);
    EXPECT_EQ(r.options->ads, "fill");
    EXPECT_TRUE(r.options->analytics.empty());
    EXPECT_FALSE(r.options->now);
}

TEST(CommandLine, EveryOption)
{
    auto r = Parse({"--headless",
                    "--script",
                    "s.txt",
                    "--fixed-dt",
                    "0.02",
                    "--size",
                    "540x960",
                    "--seed",
                    "42",
                    "--content",
                    "/c",
                    "--data",
                    "/d",
                    "--scene",
                    "gallery",
                    "--safe-area",
                    "0,80,540,800",
                    "--level",
                    "Levels/Level_3",
                    "--lang",
                    "fa",
                    "--ads",
                    "fail-show",
                    "--analytics",
                    "off",
                    "--now",
                    "2026-03-10T23:59:00"});
    ASSERT_TRUE(r.options);
    const auto& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    // Compared with a float tolerance, since 0.02 has no exact binary form.
    EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
    EXPECT_EQ(*o.size, Vector2Int(540, 960));
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.contentDir, "/c");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.scene, "gallery");
    EXPECT_EQ(*o.safeArea, (Rect{0, 80, 540, 800}));
    EXPECT_EQ(o.level, "Levels/Level_3");
    EXPECT_EQ(o.language, "fa");
    EXPECT_EQ(o.ads, "fail-show");
    EXPECT_EQ(o.analytics, "off");
    EXPECT_EQ(*o.now, "2026-03-10T23:59:00");
}

TEST(CommandLine, RendererChoices)
{
    // The capital in "Accelerated" shows that this word is accepted whatever the case of its first
    // letter.
    const std::vector<std::pair<std::string, RendererChoice>> cases = {
        {"auto", RendererChoice::Auto},
        {"software", RendererChoice::Software},
        {"Accelerated", RendererChoice::Accelerated},
    };
    for (const auto& [word, choice] : cases)
    {
        auto r = Parse({"--renderer", word});
        ASSERT_TRUE(r.options) << word;
        EXPECT_EQ(r.options->renderer, choice) << word;
    }
}

TEST(CommandLine, BadValuesStopWithAnErrorCode)
{
    // Some of these are well formed and still refused: "0x960" has no width, and 30 February is
    // not a day. "2026-03-10" lacks the time of day, and "--script" lacks its value.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "540"},        {"--size", "0x960"},     {"--size", "axb"},
        {"--fixed-dt", "0"},      {"--fixed-dt", "-1"},    {"--seed", "many"},
        {"--safe-area", "1,2,3"}, {"--unknown"},           {"--script"},
        {"--renderer", "gpu"},    {"--lang", "fa;rm"},     {"--lang", "../x"},
        {"--ads", "sometimes"},   {"--now", "2026-03-10"}, {"--now", "2026-02-30T10:00:00"},
    };
    for (const auto& args : bad)
    {
        auto r = Parse(args);
        // Some cases are a single word, so the second is read only when it exists.
        EXPECT_FALSE(r.options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(r.exitCode, 0);
    }
}

TEST(CommandLine, HelpStopsWithSuccess)
{
    // Capture has to start before the parse, because the help text is printed during it.
    testing::internal::CaptureStdout();
    auto r = Parse({"--help"});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--script", "--fixed-dt", "--size", "--seed", "--content",
                               "--data", "--scene", "--safe-area", "--level", "--help"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
}

TEST(CommandLine, SizesAndRectangles)
{
    EXPECT_EQ(CommandLine::ParseSize("1080x1920"), Vector2Int(1080, 1920));
    EXPECT_EQ(CommandLine::ParseSize("20X10"), Vector2Int(20, 10));
    // The whole string must match: "10x10x" starts with a good size but fails on what follows, and
    // spaces, signs and fractions are refused too.
    for (const char* s : {"", "x", "10x", "x10", "10x10x", "-5x10", "10 x 10", "1.5x2"})
        EXPECT_FALSE(CommandLine::ParseSize(s)) << s;
    EXPECT_EQ(CommandLine::ParseRect("0,80.5,1080,1760"), (Rect{0, 80.5f, 1080, 1760}));
    // The last case ends in a comma, which leaves the fourth number empty; the one before it has a
    // negative width.
    for (const char* s : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "0,0,-1,10", "0,0,10,"})
        EXPECT_FALSE(CommandLine::ParseRect(s)) << s;
}

TEST(SdlPlatform, DefaultWindowHalvesUntilItFits)
{
    const Vector2Int phone{1080, 1920};
    // 1080 fits the width but 1920 is taller than 1050, so both sides halve once to 540 × 960.
    EXPECT_EQ(SdlPlatform::FitToDesktop(phone, {1920, 1050}), Vector2Int(540, 960));
    EXPECT_EQ(SdlPlatform::FitToDesktop(phone, {3840, 2160}), phone);
    // Here 960 is still taller than 700, so a second halving gives 270 × 480.
    EXPECT_EQ(SdlPlatform::FitToDesktop(phone, {1366, 700}), Vector2Int(270, 480));
    EXPECT_EQ(SdlPlatform::FitToDesktop(phone, {0, 0}), phone) << "no desktop size: as wanted";
}

TEST(SdlPlatform, MesaSoftwareSwitchMeansNoGpu)
{
    const char* old = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Copied before setenv, which may change the text that `old` points to. After that `old` only
    // tells whether the variable was set, so an unset one is removed again and not left empty.
    const std::string saved = old ? old : "";
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    EXPECT_FALSE(SdlPlatform::GpuFound());
    if (old)
        setenv("LIBGL_ALWAYS_SOFTWARE", saved.c_str(), 1);
    else
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
}
} // namespace
