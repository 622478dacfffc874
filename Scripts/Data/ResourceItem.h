#pragma once
#include "Scripts/Data/ResourceObject.h"

namespace Tessel::Scripts::Data
{
// A resource whose starting amount is authored on the asset (the best scores).
class ResourceItem : public ResourceObject
{
public:
    int defaultValue = 0;

    int DefaultValue() const override { return defaultValue; }
    void ResetResource() override {}
    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::Data
