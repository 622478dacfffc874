/*
 * Builds the one-line message shown for a rejected script line.
 */
#include "engine/automation/ScriptError.h"

namespace engine
{
std::string ScriptError::Message() const
{
    return "script line " + std::to_string(line) + ": cannot parse '" + text + "': " + reason;
}
} // namespace engine
