/*
 * Resolves the label once, at Awake, leaving an assigned text alone.
 */
#include "Scripts/GUI/Labels/Label.h"
#include "engine/text/Text.h"

namespace Tessel::Scripts::GUI::Labels
{
void Label::Awake()
{
    if (!label) label.Reset(GetComponent<engine::Text>());
}
} // namespace Tessel::Scripts::GUI::Labels
