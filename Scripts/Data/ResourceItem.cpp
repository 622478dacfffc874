/*
 * Reads the shared resource fields through the base class, then adds its own starting amount.
 */
#include "Scripts/Data/ResourceItem.h"
#include "engine/assets/JsonFields.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Data
{
void ResourceItem::Read(const nlohmann::json& json)
{
    ResourceObject::Read(json);
    engine::JsonFields::Read(json, "defaultValue", defaultValue);
}
} // namespace Tessel::Scripts::Data
