#pragma once
#include "Scripts/Gameplay/Pool/PoolObject.h"

namespace Tessel::Scripts::Gameplay::Pool
{
// A pool that makes `initialCapacity` copies in advance.
class InitialAmountPool : public PoolObject
{
public:
    int initialCapacity = 0;

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Gameplay::Pool
