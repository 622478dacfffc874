#pragma once
#include "engine/core/Object.h"
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine
{
// A record authored as a JSON file under content/. Its name is the file stem, its path the asset
// path it was loaded by ("Items/ItemTemplate 0"). Subclasses read their fields in Read (in a .cpp);
// members missing from the JSON keep the defaults the constructor gave.
class DataAsset : public Object
{
public:
    DataAsset() = default;

    const std::string& path() const { return _path; }

    // Called once, right after construction, with the file's top-level object.
    // May throw a JSON error: the database logs it and the load gives none.
    virtual void Read(const nlohmann::json& json);

private:
    friend class AssetDatabase;
    std::string _path;
};
} // namespace engine
