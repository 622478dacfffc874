#pragma once
#include "engine/input/KeyCode.h"
#include "engine/input/TouchPhase.h"
#include <string>
#include <vector>

namespace engine
{
// One parsed line of an automation script.
struct ScriptCommand
{
    enum class Kind
    {
        Wait,       // wait SECONDS
        Frames,     // frames N
        Down,       // down X Y      (mouse, window pixels from the top-left)
        Move,       // move X Y
        Up,         // up X Y
        Touch,      // touch ID began|moved|ended X Y
        Drag,       // drag X1 Y1 X2 Y2 SECONDS
        Key,        // key NAME
        Click,      // click PATH
        Pause,      // pause
        Resume,     // resume
        Screenshot, // screenshot FILE
        Dump,       // dump FILE
        Prefs,      // prefs FILE
        SetPref,    // setpref KEY int|float|string VALUE
        Clock,      // clock +Nd|+Nh|+Nm|+Ns (or -N...): moves the game's wall clock
        Resize,     // resize W H    (window pixels)
        Quit,       // quit
    };

    Kind kind = Kind::Quit;
    int line = 0;               // 1-based line in the script
    std::string text;           // the line as written (without its comment)
    std::vector<float> numbers; // coordinates, seconds, frame counts in written order
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    KeyCode key = KeyCode::None;
    std::string argument; // PATH or FILE: the rest of the line, trimmed; setpref: the KEY
    // setpref: "int", "float" or "string", and the value as written (a string may hold spaces).
    std::string prefType;
    std::string prefValue;
    // clock: the signed amount in seconds.
    long long clockSeconds = 0;
};
} // namespace engine
