/*
 * Dims the screen by tweening one image's alpha, switching its object on for a fade in and off
 * once a fade out ends. Each fade records its goal in `_target` and kills the image's running
 * tween, so the latest request decides.
 */
#include "Scripts/Popups/Fader.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Popups
{
// The threshold sits just under 1, so a fade to partial dimming, say 0.9, does not count as faded.
bool Fader::IsFaded() const
{
    return Alpha() >= maxValue;
}

float Fader::Alpha() const
{
    const engine::Image* image = fader.Get();
    if (!image || !image->gameObject()->activeSelf()) return 0;
    return image->color().a;
}

void Fader::FadeIn(float fadeAlpha, std::function<void()> action)
{
    FadeIn(fadeAlpha, defaultFadeTime, std::move(action));
}

// When the image is gone this returns without calling `action`, and the target stays as it was.
void Fader::FadeIn(float fadeAlpha, float duration, std::function<void()> action)
{
    engine::Image* image = fader.Get();
    if (!image) return;
    _target = fadeAlpha;
    // A fade still running from before would otherwise finish later and undo this one.
    engine::TweenManager::Kill(image);
    image->gameObject()->SetActive(true);
    engine::UiTween::Fade(image, fadeAlpha, duration)
        .OnComplete(
            [action = std::move(action)]
            {
                if (action) action();
            });
}

void Fader::FadeOut()
{
    FadeOut(defaultFadeTime);
}

void Fader::FadeOut(float duration)
{
    engine::Image* image = fader.Get();
    if (!image) return;
    _target = 0;
    engine::TweenManager::Kill(image);
    // Already switched off, so there is nothing to fade.
    if (!image->gameObject()->activeSelf()) return;
    const engine::WeakRef<engine::Image> weak(image);
    const engine::WeakRef<Fader> self(this);
    engine::UiTween::Fade(image, 0, duration)
        .OnComplete(
            [self, weak]
            {
                engine::Image* i = weak.Get();
                const Fader* f = self.Get();
                // The object goes off only if no later FadeIn has raised the target meanwhile.
                if (i && f && f->_target <= 0) i->gameObject()->SetActive(false);
            });
}

void Fader::FadeAfterLoadingScene()
{
    FadeOut(defaultFadeTime);
}

void Fader::DumpState(nlohmann::json& state) const
{
    state["alpha"] = Alpha();
    state["target"] = _target;
}
} // namespace Tessel::Scripts::Popups
