#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <functional>

namespace engine
{
class Image;
}

namespace Tessel::Scripts::Popups
{
// The full-screen dimming behind the top popup. While it shows it also catches every tap, so none reaches
// the board under a popup.
class Fader : public engine::Component
{
public:
    static constexpr float defaultFadeTime = 0.1f;
    static constexpr float maxValue = 0.997f;

    engine::WeakRef<engine::Image> fader;

    bool IsFaded() const;
    // The opacity it is heading for: the last fade asked for wins, whatever an earlier one still does.
    float TargetAlpha() const { return _target; }
    float Alpha() const;

    void FadeIn(float fadeAlpha, std::function<void()> action = {});
    void FadeIn(float fadeAlpha, float duration, std::function<void()> action = {});
    void FadeOut();
    void FadeOut(float duration);
    void FadeAfterLoadingScene();

    void DumpState(nlohmann::json& state) const override;

private:
    float _target = 0;
};
} // namespace Tessel::Scripts::Popups
