#pragma once
#include "Scripts/Data/ResourceObject.h"

namespace Tessel::Scripts::Data
{
// The coin balance; a new player starts with the game settings' `coins`.
class Coins : public ResourceObject
{
public:
    int DefaultValue() const override;
    void ResetResource() override {}
};
} // namespace Tessel::Scripts::Data
