#pragma once
#include "engine/core/Color.h"

namespace engine
{
class Camera;
class GameObject;
} // namespace engine

namespace Tessel::Scripts::GUI
{
// The camera and the canvas every screen of the game draws on: the main camera (10 world units tall), and a
// camera canvas scaled from the portrait reference with the calm gradient behind everything.
class GameCanvas
{
public:
    static engine::Camera* MainCamera(const engine::Color& background);
    static engine::GameObject* Canvas(engine::Camera* camera, const engine::Color& top,
                                      const engine::Color& bottom);
};
} // namespace Tessel::Scripts::GUI
