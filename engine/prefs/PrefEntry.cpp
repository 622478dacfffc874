/*
 * Gives the display name of a preference type; a value outside the enum reads "int".
 */
#include "engine/prefs/PrefEntry.h"

namespace engine
{
const char* PrefTypeName(PrefType type)
{
    switch (type)
    {
    case PrefType::Int:
        return "int";
    case PrefType::Float:
        return "float";
    case PrefType::String:
        return "string";
    }
    return "int";
}
} // namespace engine
