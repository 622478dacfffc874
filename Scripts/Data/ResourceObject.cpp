#include "Scripts/Data/ResourceObject.h"
#include "engine/assets/JsonFields.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Data
{
void ResourceObject::Read(const nlohmann::json& json)
{
    engine::JsonFields::Read(json, "sound", sound);
}
} // namespace Tessel::Scripts::Data
