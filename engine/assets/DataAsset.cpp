/*
 * The base record reads no members and leaves constructor defaults alone.
 */
#include "engine/assets/DataAsset.h"
#include <nlohmann/json.hpp>

namespace engine
{
void DataAsset::Read(const nlohmann::json&) {}
} // namespace engine
