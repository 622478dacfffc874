/*
 * Translates a plain text while remembering what it said before. Awake finds the text if none is
 * assigned, OnEnable captures the original, and UpdateText compares the text on display with what
 * it last wrote, taking a difference as the new original.
 */
#include "Scripts/Localization/LocalizeText.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"

namespace Tessel::Scripts::Localization
{
void LocalizeText::Awake()
{
    if (!textObject.Get()) textObject.Reset(gameObject()->GetComponent<engine::Text>());
}

void LocalizeText::OnEnable()
{
    engine::Text* text = textObject.Get();
    if (!text) return;
    // Its own text again only when someone else changed it since it was localised.
    if (!_shown || text->text() != _currentText) _originalText = text->text();
    UpdateText();
}

void LocalizeText::UpdateText()
{
    engine::Text* text = textObject.Get();
    if (!text) return;
    if (_shown && text->text() != _currentText) _originalText = text->text();
    // The original is the default, so a key without an entry still shows it.
    _currentText = LocalizationManager::GetText(instanceID, _originalText);
    _shown = true;
    text->SetText(_currentText);
}
} // namespace Tessel::Scripts::Localization
