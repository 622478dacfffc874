/*
 * Pins down the script language: which lines parse, which command fields they fill, and what is
 * reported for a line that is refused. Tables of lines go through ScriptParser::Parse, whose
 * result is either ok with a list of commands or carries an error with a line number, the text and
 * a reason. No command is run here, so the tests need no scene or fixture.
 */
#include "engine/automation/ScriptParser.h"
#include <gtest/gtest.h>

using namespace engine;
using Kind = ScriptCommand::Kind;

namespace
{
TEST(ScriptParser, EveryCommandParses)
{
    // Only plain amounts and coordinates land in numbers. A touch's id and phase and a key's code
    // have fields of their own, so "touch 2 moved 30 40" leaves {30, 40}. Paths keep their spaces.
    // The setpref and clock commands have their own tests below.
    const struct
    {
        const char* line;
        Kind kind;
        std::vector<float> numbers;
        std::string argument;
    } cases[] = {
        {"wait 0.5", Kind::Wait, {0.5f}, ""},
        {"frames 12", Kind::Frames, {12}, ""},
        {"down 10 20", Kind::Down, {10, 20}, ""},
        {"move -3.5 7", Kind::Move, {-3.5f, 7}, ""},
        {"up 1 2", Kind::Up, {1, 2}, ""},
        {"touch 2 moved 30 40", Kind::Touch, {30, 40}, ""},
        {"drag 0 0 100 200 0.25", Kind::Drag, {0, 0, 100, 200, 0.25f}, ""},
        {"key escape", Kind::Key, {}, ""},
        {"click Canvas/Main Menu/Play", Kind::Click, {}, "Canvas/Main Menu/Play"},
        {"pause", Kind::Pause, {}, ""},
        {"resume", Kind::Resume, {}, ""},
        {"screenshot out/shot 1.png", Kind::Screenshot, {}, "out/shot 1.png"},
        {"dump /tmp/d.json", Kind::Dump, {}, "/tmp/d.json"},
        {"prefs p.json", Kind::Prefs, {}, "p.json"},
        {"quit", Kind::Quit, {}, ""},
        {"resize 960 540", Kind::Resize, {960, 540}, ""},
        {"  \tframes   3   # trailing comment", Kind::Frames, {3}, ""},
    };
    for (const auto& c : cases)
    {
        auto r = ScriptParser::Parse(c.line);
        // The message is streamed only when the check fails, which is when there is an error to
        // read.
        ASSERT_TRUE(r.ok()) << c.line << ": " << r.error->Message();
        ASSERT_EQ(r.commands.size(), 1u) << c.line;
        const auto& cmd = r.commands[0];
        EXPECT_EQ(cmd.kind, c.kind) << c.line;
        // Compared exactly, which works because the fractions in the table, such as 0.25 and -3.5,
        // have exact float values.
        EXPECT_EQ(cmd.numbers, c.numbers) << c.line;
        EXPECT_EQ(cmd.argument, c.argument) << c.line;
        EXPECT_EQ(cmd.line, 1);
    }
}

TEST(ScriptParser, TouchAndKeyDetails)
{
    // "Back" is accepted as another name for the escape key, and a function key may be written in
    // lower case.
    auto r = ScriptParser::Parse("touch 7 began 1 2\ntouch 7 ended 1 2\nkey Back\nkey f3");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.commands.size(), 4u);
    EXPECT_EQ(r.commands[0].touchId, 7);
    EXPECT_EQ(r.commands[0].phase, TouchPhase::Began);
    EXPECT_EQ(r.commands[1].phase, TouchPhase::Ended);
    EXPECT_EQ(r.commands[2].key, KeyCode::Escape);
    EXPECT_EQ(r.commands[3].key, KeyCode::F3);
}

TEST(ScriptParser, CommentsAndBlankLinesAreSkippedAndLinesCounted)
{
    auto r = ScriptParser::Parse("# a script\n\n   \nframes 1\r\n# done\nquit\n");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 4);
    EXPECT_EQ(r.commands[0].text, "frames 1");
    EXPECT_EQ(r.commands[1].line, 6);
    // An empty script is valid and simply holds no commands.
    EXPECT_TRUE(ScriptParser::Parse("").ok());
    EXPECT_TRUE(ScriptParser::Parse("# only a comment").commands.empty());
}

TEST(ScriptParser, BadLinesAreNamedWithTheirNumberAndText)
{
    // Besides malformed lines, the table tries amounts past the limits. An hour at 60 frames a
    // second is 3600 * 60 = 216000 frames, so 216001 is one too many; 99999999999 is larger than a
    // 32-bit int can hold; and 4000 days is more than ten years of about 365 days.
    const char* bad[] = {
        "jump 1 2",   // unknown command
        "wait",       // missing argument
        "wait -1",    // negative time
        "wait soon",  // not a number
        "frames 2.5", // not whole
        "frames -1",
        "down 10",    // one coordinate
        "move 1 2 3", // too many
        "up x 2",
        "touch one began 1 2", // id not a number
        "touch 1 pressed 1 2", // unknown phase
        "touch 1 began 1",
        "drag 0 0 1 1", // missing seconds
        "drag 0 0 1 1 -0.1",
        "key",
        "key hyperspace", // unknown key
        "key a b",
        "click", // missing path
        "dump",
        "screenshot   ",
        "prefs",
        "pause now", // takes no arguments
        "quit 0",
        "wait nan",
        "wait 3600.5", // beyond an hour: a frame count no float holds exactly
        "wait 1e30",
        "frames 216001",
        "frames 2147483647",
        "drag 0 0 1 1 4000",
        "resize 960",                       // needs both sides
        "resize 0 540",                     // no empty window
        "resize 960.5 540",                 // whole pixels
        "resize 99999 540",                 // beyond any screen
        "FRAMES 1",                         // commands are lower case
        "setpref tutorial int",             // no value
        "setpref tutorial bool 1",          // unknown type
        "setpref tutorial int 1.5",         // not whole
        "setpref tutorial int 1 2",         // one value only
        "setpref volume float loud",        // not a number
        "setpref tutorial int 99999999999", // does not fit
        "clock",                            // no amount
        "clock 1d",                         // no sign
        "clock +1",                         // no unit
        "clock +1w",                        // unknown unit
        "clock +d",
        "clock +1.5h",
        "clock +1d +2h",
        "clock +4000d", // beyond ten years
    };
    for (const char* line : bad)
    {
        // The bad line is placed third, after a good command and a comment, so its number shows
        // that comments are counted. The good line after it must not hide the error.
        const std::string script = std::string("frames 1\n# fine so far\n") + line + "\nframes 2\n";
        auto r = ScriptParser::Parse(script);
        ASSERT_FALSE(r.ok()) << line;
        EXPECT_EQ(r.error->line, 3) << line;
        // Trailing spaces are cut from the expected text: in "screenshot   " the last other
        // character is at index 9, so the first 10 characters remain.
        EXPECT_EQ(r.error->text, std::string(line).substr(0, std::string(line).find_last_not_of(' ') + 1))
            << line;
        // The message has to carry both the number and the text, so that a script's writer can
        // find the line from the log alone.
        const std::string msg = r.error->Message();
        EXPECT_NE(msg.find("line 3"), std::string::npos) << msg;
        EXPECT_NE(msg.find(r.error->text), std::string::npos) << msg;
        EXPECT_FALSE(r.error->reason.empty()) << line;
    }
}

TEST(ScriptParser, SetPrefReadsKeyTypeAndValue)
{
    // The value stays text whatever its type, in the form PrefsDump::SetValue takes. For a string,
    // the spaces before and after the value are dropped while the inner ones stay, so "  two
    // words " becomes "two  words".
    const struct
    {
        const char* line;
        std::string key, type, value;
    } cases[] = {
        {"setpref tutorial int 1", "tutorial", "int", "1"},
        {"setpref VibrationLevel float 0.25", "VibrationLevel", "float", "0.25"},
        {"setpref Language string fa", "Language", "string", "fa"},
        // A string keeps its spaces, and the key may contain the type's name.
        {"setpref stringKey string  two  words ", "stringKey", "string", "two  words"},
    };
    for (const auto& c : cases)
    {
        auto r = ScriptParser::Parse(c.line);
        ASSERT_TRUE(r.ok()) << c.line << ": " << r.error->Message();
        // Unlike [0], at(0) throws on an empty list, so a missing command fails the test instead
        // of reading out of bounds.
        const auto& cmd = r.commands.at(0);
        EXPECT_EQ(cmd.kind, Kind::SetPref) << c.line;
        EXPECT_EQ(cmd.argument, c.key) << c.line;
        EXPECT_EQ(cmd.prefType, c.type) << c.line;
        EXPECT_EQ(cmd.prefValue, c.value) << c.line;
    }
}

TEST(ScriptParser, ClockReadsASignedAmountInItsUnit)
{
    // The amount becomes signed seconds: a day is 24 * 3600 = 86400 and -2h is -2 * 3600 = -7200.
    // Zero is allowed as long as it has a sign.
    const struct
    {
        const char* line;
        long long seconds;
    } cases[] = {
        {"clock +1d", 86400}, {"clock +90s", 90}, {"clock -2h", -7200}, {"clock +15m", 900}, {"clock +0s", 0},
    };
    for (const auto& c : cases)
    {
        auto r = ScriptParser::Parse(c.line);
        ASSERT_TRUE(r.ok()) << c.line << ": " << r.error->Message();
        EXPECT_EQ(r.commands.at(0).kind, Kind::Clock) << c.line;
        EXPECT_EQ(r.commands.at(0).clockSeconds, c.seconds) << c.line;
    }
}

TEST(ScriptParser, MissingFileIsAnError)
{
    auto r = ScriptParser::ParseFile("/nonexistent/dir/script.txt");
    ASSERT_FALSE(r.ok());
    // Script lines count from 1, so 0 marks an error that belongs to the file as a whole.
    EXPECT_EQ(r.error->line, 0);
}
} // namespace
