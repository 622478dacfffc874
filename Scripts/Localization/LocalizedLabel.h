#pragma once
#include "engine/text/Text.h"
#include <string>

namespace Tessel::Scripts::Localization
{
// The game's text: shows the text under `instanceID` in the current language (its own text when the key is
// missing), placeholders filled, in the game's font. In a right-to-left language a text aligned to one side
// is aligned to the other.
class LocalizedLabel : public engine::Text
{
public:
    std::string instanceID;
    std::string originalText;

    void UpdateText();
    // Sets the key and the text shown when the key has no entry, and shows the result. A text set with
    // SetText afterwards replaces both: the label then shows that text as it is.
    void SetKey(std::string key, std::string fallbackText);
    // The right-to-left step before display. The text component shapes Persian and orders mixed
    // directions itself when it lays out, so the logical order is kept here: reordering again would show
    // the text reversed.
    static std::string FixFarsiText(std::string_view input);

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;

private:
    std::string _fontAsset;
    // What UpdateText last showed: a text set by anyone else becomes the new authored text.
    std::string _shownText;
    bool _shown = false;
    engine::TextAnchor _authoredAlignment = engine::TextAnchor::UpperLeft;
    bool _alignmentCaptured = false;
};
} // namespace Tessel::Scripts::Localization
