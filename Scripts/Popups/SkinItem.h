#pragma once
#include "engine/core/WeakRef.h"

namespace engine
{
class GameObject;
class Image;
} // namespace engine
namespace Tessel::Scripts::GUI
{
class CustomButton;
}

namespace Tessel::Scripts::Popups
{
// One block skin of the profile: the two locks shown until it is bought, the frame round the chosen one, and
// the button that buys or chooses it.
struct SkinItem
{
    engine::WeakRef<engine::GameObject> lock1;
    engine::WeakRef<engine::GameObject> lock2;
    engine::WeakRef<engine::Image> outline;
    engine::WeakRef<GUI::CustomButton> button;
};
} // namespace Tessel::Scripts::Popups
