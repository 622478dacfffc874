#pragma once
#include "Scripts/LevelsData/ScriptableData.h"
#include <string>

namespace Tessel::Scripts::LevelsData
{
// One kind of bonus an item can carry and targets count. Kinds compare by identity (the same asset).
class BonusItemTemplate : public ScriptableData
{
public:
    std::string sprite; // image asset path of the icon

    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::LevelsData
