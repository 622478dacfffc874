#pragma once
#include <string>

namespace engine
{
// Why a script line was rejected.
struct ScriptError
{
    int line = 0;
    std::string text; // the offending line as written
    std::string reason;

    // "script line 3: cannot parse 'frames x': frames needs a whole number >= 0"
    std::string Message() const;
};
} // namespace engine
