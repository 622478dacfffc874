#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <string>

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Localization
{
// Localises a plain text on the same object (no font change), for texts that are not LocalizedLabels.
class LocalizeText : public engine::Component
{
public:
    engine::WeakRef<engine::Text> textObject;
    std::string instanceID;

    void UpdateText();
    const std::string& currentText() const { return _currentText; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::string _originalText;
    std::string _currentText;
    bool _shown = false;
};
} // namespace Tessel::Scripts::Localization
