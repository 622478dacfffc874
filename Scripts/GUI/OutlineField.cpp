#include "Scripts/GUI/OutlineField.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"

namespace Tessel::Scripts::GUI
{
void OutlineField::OnEnable()
{
    for (engine::Image* image : {imageToFade.Get(), imageToFade2.Get()})
        if (image) engine::UiTween::Fade(image, kAlpha, kSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void OutlineField::OnDisable()
{
    // An endless pulse on a hidden outline would run for ever.
    for (engine::Image* image : {imageToFade.Get(), imageToFade2.Get()})
        if (image) engine::TweenManager::Kill(image);
}
} // namespace Tessel::Scripts::GUI
