/*
 * Keeps a label's text, font and alignment in step with the current language. OnEnable and SetKey
 * both end in UpdateText, which first detects changes made from outside by comparing the label
 * with what it last showed, then writes the new state and remembers it for the next comparison.
 */
#include "Scripts/Localization/LocalizedLabel.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/System/GameManager.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Localization
{
namespace
{
// Centred anchors come back unchanged, and mirroring twice gives the starting anchor.
engine::TextAnchor Mirrored(engine::TextAnchor a)
{
    using engine::TextAnchor;
    switch (a)
    {
    case TextAnchor::UpperLeft:
        return TextAnchor::UpperRight;
    case TextAnchor::UpperRight:
        return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft:
        return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight:
        return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft:
        return TextAnchor::LowerRight;
    case TextAnchor::LowerRight:
        return TextAnchor::LowerLeft;
    default:
        return a;
    }
}
} // namespace

void LocalizedLabel::OnEnable()
{
    engine::Text::OnEnable();
    // Only before the first update: afterwards the label holds a translated text, which must not
    // become the fallback.
    if (!_shown) originalText = text();
    UpdateText();
}

void LocalizedLabel::SetKey(std::string key, std::string fallbackText)
{
    instanceID = std::move(key);
    originalText = std::move(fallbackText);
    UpdateText();
}

void LocalizedLabel::UpdateText()
{
    // A text set by code since the last update is what the label now says: the code owns it from then on, so
    // the key no longer speaks for it.
    if (_shown && text() != _shownText)
    {
        originalText = text();
        instanceID.clear();
    }
    if (auto* manager = System::GameManager::instance())
        if (manager->fontAsset != _fontAsset)
        {
            _fontAsset = manager->fontAsset;
            SetFont(_fontAsset);
        }
    // An alignment that is neither the authored one nor its mirror was set from outside and
    // becomes the new base. With UpperLeft authored, finding UpperRight changes nothing, but
    // UpperCenter is adopted.
    if (!_alignmentCaptured ||
        (alignment() != _authoredAlignment && alignment() != Mirrored(_authoredAlignment)))
    {
        _authoredAlignment = alignment();
        _alignmentCaptured = true;
    }
    // Computed from the authored anchor and not the current one, so repeated updates do not flip
    // the label back and forth.
    SetAlignment(LocalizationManager::IsRightToLeft() ? Mirrored(_authoredAlignment) : _authoredAlignment);
    _shownText = FixFarsiText(LocalizationManager::GetText(instanceID, originalText));
    _shown = true;
    SetText(_shownText);
}

std::string LocalizedLabel::FixFarsiText(std::string_view input)
{
    return std::string(input);
}

void LocalizedLabel::DumpState(nlohmann::json& state) const
{
    engine::Text::DumpState(state);
    state["instanceID"] = instanceID;
    state["originalText"] = originalText;
}
} // namespace Tessel::Scripts::Localization
