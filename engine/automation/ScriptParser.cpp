/*
 * Turns script text into a list of commands, or into the first error. Parse cuts the source into
 * lines, strips comments and blanks, and looks up the first word in a table that gives the
 * command's kind and the shape of its arguments. ReadArguments then checks the rest of the line
 * against that shape and fills the command. The helpers pass views into the source, and whatever
 * ends up in the result is copied into strings or numbers, so the source may go away afterwards.
 */
#include "engine/automation/ScriptParser.h"
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace engine
{
namespace
{
using Kind = ScriptCommand::Kind;

std::string_view Trim(std::string_view s)
{
    // Carriage returns count as space, so a file with Windows line ends parses the same although
    // it is read in binary mode.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Words(std::string_view s)
{
    // Runs of spaces and tabs separate words and give no empty ones: "10   20" yields "10" and
    // "20". The words are views into `s`.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size())
    {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t')
            ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

std::optional<float> Number(std::string_view w)
{
    float v = 0;
    const auto* end = w.data() + w.size();
    auto [ptr, ec] = std::from_chars(w.data(), end, v);
    // The whole word has to be used up, so "3x" is refused. std::from_chars takes no leading '+',
    // and it does read "inf" and "nan", which is why the finite test is needed.
    if (ec != std::errc{} || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> Whole(std::string_view w)
{
    int v = 0;
    const auto* end = w.data() + w.size();
    auto [ptr, ec] = std::from_chars(w.data(), end, v);
    // "1.5" stops at the dot and 3000000000 does not fit an int, so both are refused. A minus sign
    // is accepted, which leaves range checks to the callers.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return v;
}

// A script is a test or a tool run: an hour of game time is far past any real one, and the bounds keep the
// frame counts whole numbers that a float holds exactly and an int can take.
constexpr float kMaxSeconds = 3600;
// Counts travel as floats in ScriptCommand::numbers and are cast back to int by the runner. A
// float is exact for whole numbers up to 16777216, so this limit and the window side below survive
// the trip.
constexpr int kMaxFrames = 216000; // an hour at 60 frames a second
constexpr int kMaxWindowSide = 16384;

// How each command's arguments read.
enum class Shape
{
    None,    // no arguments
    Seconds, // one number >= 0
    Count,   // one whole number >= 0
    Point,   // X Y
    Touch,   // ID phase X Y
    Drag,    // X1 Y1 X2 Y2 SECONDS
    Key,     // NAME
    Rest,    // the rest of the line (a path or a file name, spaces allowed)
    Pref,    // KEY int|float|string VALUE
    Clock,   // +N or -N with a unit d, h, m or s
    Size,    // W H, whole pixels
};

const std::unordered_map<std::string_view, std::pair<Kind, Shape>>& Table()
{
    // The keys are views of string literals, which live as long as the program. Names match by
    // exact case, so "Wait" is unknown. A new command needs a row here and a case in
    // ScriptRunner::Execute.
    static const std::unordered_map<std::string_view, std::pair<Kind, Shape>> table = {
        {"wait", {Kind::Wait, Shape::Seconds}},  {"frames", {Kind::Frames, Shape::Count}},
        {"down", {Kind::Down, Shape::Point}},    {"move", {Kind::Move, Shape::Point}},
        {"up", {Kind::Up, Shape::Point}},        {"touch", {Kind::Touch, Shape::Touch}},
        {"drag", {Kind::Drag, Shape::Drag}},     {"key", {Kind::Key, Shape::Key}},
        {"click", {Kind::Click, Shape::Rest}},   {"pause", {Kind::Pause, Shape::None}},
        {"resume", {Kind::Resume, Shape::None}}, {"screenshot", {Kind::Screenshot, Shape::Rest}},
        {"dump", {Kind::Dump, Shape::Rest}},     {"prefs", {Kind::Prefs, Shape::Rest}},
        {"quit", {Kind::Quit, Shape::None}},     {"setpref", {Kind::SetPref, Shape::Pref}},
        {"clock", {Kind::Clock, Shape::Clock}},  {"resize", {Kind::Resize, Shape::Size}},
    };
    return table;
}

std::optional<TouchPhase> PhaseFromName(std::string_view w)
{
    // Exact lower case only; cancel is taken in both spellings.
    if (w == "began") return TouchPhase::Began;
    if (w == "moved") return TouchPhase::Moved;
    if (w == "ended") return TouchPhase::Ended;
    if (w == "canceled" || w == "cancelled") return TouchPhase::Canceled;
    return std::nullopt;
}

// Fills `c` from the words after the command name; returns the reason when they do not fit.
std::optional<std::string> ReadArguments(Shape shape, std::string_view name, std::string_view rest,
                                         ScriptCommand& c)
{
    const auto words = Words(rest);
    const std::string cmd(name);
    // Has to pass before words are indexed, because the cases below read words[0] and up without
    // another check.
    const auto needCount = [&](size_t n, const char* what) -> std::optional<std::string>
    {
        if (words.size() != n) return cmd + " needs " + what;
        return std::nullopt;
    };
    switch (shape)
    {
    case Shape::None:
        if (!words.empty()) return cmd + " takes no arguments";
        return std::nullopt;
    case Shape::Seconds:
    {
        if (auto e = needCount(1, "SECONDS")) return e;
        auto v = Number(words[0]);
        if (!v || *v < 0 || *v > kMaxSeconds) return cmd + " needs a number of seconds from 0 to 3600";
        c.numbers = {*v};
        return std::nullopt;
    }
    case Shape::Count:
    {
        if (auto e = needCount(1, "N")) return e;
        auto v = Whole(words[0]);
        if (!v || *v < 0 || *v > kMaxFrames) return cmd + " needs a whole number from 0 to 216000";
        c.numbers = {static_cast<float>(*v)};
        return std::nullopt;
    }
    case Shape::Point:
    case Shape::Drag:
    {
        const size_t n = shape == Shape::Point ? 2 : 5;
        if (auto e = needCount(n, shape == Shape::Point ? "X Y" : "X1 Y1 X2 Y2 SECONDS")) return e;
        // Numbers are appended as they are read, so a bad word leaves `c` half filled. Parse drops
        // the command in that case.
        for (auto w : words)
        {
            auto v = Number(w);
            if (!v) return "'" + std::string(w) + "' is not a number";
            c.numbers.push_back(*v);
        }
        // The shape is tested first because a point has just two numbers and no numbers[4].
        if (shape == Shape::Drag && (c.numbers[4] < 0 || c.numbers[4] > kMaxSeconds))
            return "drag needs a number of seconds from 0 to 3600";
        return std::nullopt;
    }
    case Shape::Touch:
    {
        if (auto e = needCount(4, "ID began|moved|ended X Y")) return e;
        auto id = Whole(words[0]);
        if (!id) return "touch ID must be a whole number";
        auto phase = PhaseFromName(words[1]);
        if (!phase) return "touch phase must be began, moved or ended";
        auto x = Number(words[2]), y = Number(words[3]);
        if (!x || !y) return "touch needs X Y numbers";
        // Stored only after all four words have passed.
        c.touchId = *id;
        c.phase = *phase;
        c.numbers = {*x, *y};
        return std::nullopt;
    }
    case Shape::Key:
    {
        if (auto e = needCount(1, "NAME")) return e;
        auto key = KeyCodeFromName(words[0]);
        if (!key) return "unknown key '" + std::string(words[0]) + "'";
        c.key = *key;
        return std::nullopt;
    }
    case Shape::Pref:
    {
        // At least three words also for a string, so an empty string cannot be set from a script.
        if (words.size() < 3) return cmd + " needs KEY int|float|string VALUE";
        c.argument = std::string(words[0]);
        c.prefType = std::string(words[1]);
        if (c.prefType == "string")
        {
            // Everything after the type word, spaces kept.
            const size_t at = rest.find(words[1], words[0].size()) + words[1].size();
            // The search for the type word starts past the key, so a key that contains it does no
            // harm: for "string string  a b" it starts at 6, finds the type at 7, and the value
            // begins at 13, giving "a b" once trimmed.
            c.prefValue = std::string(Trim(rest.substr(at)));
            return std::nullopt;
        }
        if (words.size() != 3) return cmd + " " + c.prefType + " needs one VALUE";
        c.prefValue = std::string(words[2]);
        // Only checked here; the value stays text and PrefsDump::SetValue converts it later
        // without a check of its own.
        if (c.prefType == "int")
            return Whole(words[2])
                       ? std::nullopt
                       : std::optional<std::string>("'" + c.prefValue + "' is not a whole number");
        if (c.prefType == "float")
            return Number(words[2]) ? std::nullopt
                                    : std::optional<std::string>("'" + c.prefValue + "' is not a number");
        return "setpref type must be int, float or string";
    }
    case Shape::Clock:
    {
        if (auto e = needCount(1, "+N followed by d, h, m or s")) return e;
        const std::string_view w = words[0];
        const char* unitError = "clock needs +N or -N followed by d, h, m or s (clock +1d, clock +90s)";
        // The shortest valid form has three characters: sign, digit and unit, as in "+1d".
        if (w.size() < 3 || (w[0] != '+' && w[0] != '-')) return std::string(unitError);
        // The text between sign and unit. A second sign, as in "+-5d", reads as -5 and is refused
        // by the test below.
        const auto amount = Whole(w.substr(1, w.size() - 2));
        if (!amount || *amount < 0) return std::string(unitError);
        long long unit = 0;
        switch (w.back())
        {
        case 'd':
            unit = 86400;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'm':
            unit = 60;
            break;
        case 's':
            unit = 1;
            break;
        default:
            return std::string(unitError);
        }
        // Ten years either way is more than any calendar rule needs.
        if (static_cast<long long>(*amount) * unit > 10LL * 366 * 86400)
            return std::string("clock moves at most ten years at a time");
        // Widened to long long before multiplying, since days in seconds soon pass an int. "-2h"
        // gives -1 * 2 * 3600 = -7200, and "+3660d" is the most that days allow.
        c.clockSeconds = (w[0] == '-' ? -1 : 1) * static_cast<long long>(*amount) * unit;
        return std::nullopt;
    }
    case Shape::Size:
    {
        if (auto e = needCount(2, "W H")) return e;
        for (auto w : words)
        {
            auto v = Whole(w);
            if (!v || *v < 1 || *v > kMaxWindowSide)
                return cmd + " needs whole numbers of pixels from 1 to 16384";
            c.numbers.push_back(static_cast<float>(*v));
        }
        return std::nullopt;
    }
    case Shape::Rest:
        // `c.kind` was set by Parse before this call; the message depends on it. The text is kept
        // unsplit, so a path may hold spaces.
        if (rest.empty()) return cmd + " needs " + (c.kind == Kind::Click ? "PATH" : "FILE");
        c.argument = std::string(rest);
        return std::nullopt;
    }
    return std::nullopt;
}
} // namespace

ScriptParser::Result ScriptParser::Parse(std::string_view source)
{
    Result result;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= source.size())
    {
        // A last line without a newline ends at the end of the source: find returns npos, the
        // largest size_t, and min picks the size.
        const size_t end = std::min(source.find('\n', pos), source.size());
        std::string_view raw = source.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines are counted too, so the number matches the one in an editor.
        ++lineNo;
        // Cuts at the first '#' wherever it stands, so a path, file name or string value cannot
        // contain one.
        if (const size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        const std::string_view line = Trim(raw);
        if (line.empty())
        {
            if (end == source.size()) break;
            continue;
        }

        // A command without arguments has no space after it; min then makes the name the whole
        // line and `rest` empty.
        const size_t nameEnd = std::min(line.find_first_of(" \t"), line.size());
        const std::string_view name = line.substr(0, nameEnd);
        const std::string_view rest = Trim(line.substr(nameEnd));

        ScriptCommand c;
        c.line = lineNo;
        c.text = std::string(line);
        const auto& table = Table();
        const auto it = table.find(name);
        if (it == table.end())
        {
            result.error = ScriptError{lineNo, c.text, "unknown command '" + std::string(name) + "'"};
            return result;
        }
        c.kind = it->second.first;
        if (auto reason = ReadArguments(it->second.second, name, rest, c))
        {
            // Commands read before the bad line remain in the result, so callers have to look at
            // ok() before they run them.
            result.error = ScriptError{lineNo, c.text, *reason};
            return result;
        }
        result.commands.push_back(std::move(c));
        if (end == source.size()) break;
    }
    return result;
}

ScriptParser::Result ScriptParser::ParseFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Result r;
        r.error = ScriptError{0, path, "the script file cannot be read"};
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until Parse returns, and the result holds no views into it.
    return Parse(text.str());
}
} // namespace engine
