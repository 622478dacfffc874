#pragma once
#include "engine/core/Color.h"
#include <string>

namespace engine
{
class GameObject;
class Text;

// The label most widgets carry: a text stretched over its parent, centred, taking no pointer.
class TextLabel
{
public:
    static Text* Centred(GameObject* parent, const std::string& text, float fontSize,
                         const Color& color = Color::White());
};
} // namespace engine
