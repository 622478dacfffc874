#pragma once
#include "engine/platform/SdlPlatform.h"
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
// The game in a browser page: the SDL window on the page's canvas (which fills the screen and follows its
// rotation), plus what a phone's browser adds: the safe area from the page's insets, the browser's back
// action as the back key, sound opened on the player's first touch, the preferences copied to the
// browser's storage after every save, a hidden page pausing the game (a lost WebGL context too, after which
// the page starts anew), and the automation entry.
// WebPlatform.js is the page's half.
class WebPlatform : public SdlPlatform
{
public:
    explicit WebPlatform(RendererChoice renderer);
    ~WebPlatform() override;

    void PumpEvents() override;
    void StartAudio() override;
    void OfferScripts(ScriptHost host) override;

    // Runs script lines (docs/automation.md) on the page's scene and answers the dump as JSON; a script
    // that cannot be parsed answers {"error": "..."} and runs nothing.
    std::string RunScript(std::string_view lines);
    // The page was hidden (another tab, the phone locked) or shown again.
    void SetHidden(bool hidden);

private:
    struct State;
    std::unique_ptr<State> _state;
};
} // namespace engine
