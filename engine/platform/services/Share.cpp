/*
 * Joins texts with a newline between them and none at the end; no texts give an empty string.
 */
#include "engine/platform/services/Share.h"

namespace engine
{
std::string Share::Join(const std::vector<std::string>& texts)
{
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i)
    {
        if (i) out += '\n';
        out += texts[i];
    }
    return out;
}
} // namespace engine
