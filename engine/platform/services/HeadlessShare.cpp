/*
 * Records a supported share as one joined string and answers before returning.
 */
#include "engine/platform/services/HeadlessShare.h"

namespace engine
{
void HeadlessShare::ShareTexts(const std::vector<std::string>& texts, Completion completion)
{
    if (_supported) _shared.push_back(Join(texts));
    if (completion) completion(_supported);
}
} // namespace engine
