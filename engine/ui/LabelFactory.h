#pragma once
#include "engine/core/Color.h"
#include <functional>
#include <string>

namespace engine
{
class GameObject;
class Graphic;

// How UI widgets that build their own labels (the dropdown's caption and items) make and change them. The
// text module lives above the UI module, so the application installs the factory (a Text under `parent`,
// stretched over it). Without one, widgets draw their boxes with no label.
class LabelFactory
{
public:
    using CreateFn =
        std::function<Graphic*(GameObject* parent, const std::string& text, float fontSize, const Color&)>;
    using SetTextFn = std::function<void(Graphic* label, const std::string& text)>;

    static void Install(CreateFn create, SetTextFn setText);
    static void Uninstall();
    static bool installed();
    static Graphic* CreateLabel(GameObject* parent, const std::string& text, float fontSize,
                                const Color& color);
    static void SetText(Graphic* label, const std::string& text);
};
} // namespace engine
