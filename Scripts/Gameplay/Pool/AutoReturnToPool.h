#pragma once
#include "engine/core/Component.h"

namespace Tessel::Scripts::Gameplay::Pool
{
// On a pooled template: the copy goes back to its pool `timeToReturn` seconds after it is handed out
// (0 or less: never by time), and whenever it is deactivated.
class AutoReturnToPool : public engine::Component
{
public:
    float timeToReturn = 0;

    void ReturnToPool();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _pending = 0; // delayed call id
};
} // namespace Tessel::Scripts::Gameplay::Pool
