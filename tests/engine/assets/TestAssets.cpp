/*
 * Fills the test asset kinds from JSON. Plain values are read into the members by key, links to
 * other assets are resolved through AssetDatabase, and one kind reads strictly, so that a bad type
 * leaves Read as an exception.
 */
#include "TestAssets.h"
#include <nlohmann/json.hpp>

using engine::AssetDatabase;
using engine::JsonFields;

void ItemKind::Read(const nlohmann::json& json)
{
    JsonFields::Read(json, "topColor", topColor);
    JsonFields::Read(json, "isTower", isTower);
    next = AssetDatabase::ReadReference<ItemKind>(json, "next");
}

// A missing key gives 0; a string under it throws.
void LevelKind::Read(const nlohmann::json& json)
{
    // Strict on purpose: a wrong type throws, as careless reading code would.
    number = json.value("number", 0);
}

void LevelAsset::Read(const nlohmann::json& json)
{
    JsonFields::Read(json, "rows", rows);
    JsonFields::Read(json, "columns", columns);
    JsonFields::Read(json, "timerDuration", timerDuration);
    JsonFields::Read(json, "enableTimer", enableTimer);
    cells = AssetDatabase::ReadReferences<ItemKind>(json, "cells");
    levelType = AssetDatabase::ReadReference<LevelKind>(json, "levelType");
}

void ResourceItemAsset::Read(const nlohmann::json& json)
{
    JsonFields::Read(json, "defaultValue", defaultValue);
}
