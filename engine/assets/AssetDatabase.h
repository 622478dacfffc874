#pragma once
#include "engine/assets/AssetKind.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/JsonFields.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine
{
// The game's content: assets addressed by path without extension under the content directory.
// Data assets are cached per path for the whole run (until UnloadAll) and handed out as shared
// pointers: every Load of a path returns the same object. A failed load gives none and logs once
// (a warning for a missing file, an error for an unreadable, unparsable or unreadable-as-record one);
// the failure is remembered too, so a path that is missing stays quiet after its first line.
// Main thread only.
class AssetDatabase
{
public:
    using Factory = std::function<std::shared_ptr<DataAsset>()>;

    // The content directory: as set, else found beside the executable on first use, else the content of the
    // source tree the engine was built from (a build directory outside the tree).
    static void SetContentRoot(const std::filesystem::path& dir);
    static std::filesystem::path ContentRoot();
    // The installed layout (<exeDir>/../share/tessel/content, as `cmake --install` lays it out), then
    // <exeDir>/content, <exeDir>/../content and each further parent's content/ (a few levels); empty when
    // none is found.
    static std::filesystem::path FindContentRoot(const std::filesystem::path& exeDir);

    // Names a subclass for the "$type" member, so one folder (or one reference) can hold several
    // kinds of a family. Files without "$type" are built as the type asked for.
    template <class T> static void RegisterType(std::string typeName)
    {
        static_assert(std::is_base_of_v<DataAsset, T>);
        Register(std::move(typeName),
                 [] { return std::static_pointer_cast<DataAsset>(std::make_shared<T>()); });
    }

    template <class T> static std::shared_ptr<T> Load(std::string_view path)
    {
        static_assert(std::is_base_of_v<DataAsset, T>);
        std::shared_ptr<DataAsset> asset = LoadData(path, FactoryFor<T>());
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) WarnWrongType(path);
        return typed;
    }

    // Every data asset of a folder (not its subfolders) that is a T, sorted by file name with
    // numbers in natural order ("Level_2" before "Level_10").
    template <class T> static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder)
    {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& path : List(folder, AssetKind::Data))
            if (auto asset = std::dynamic_pointer_cast<T>(LoadData(path, FactoryFor<T>())))
                out.push_back(std::move(asset));
        return out;
    }

    // For Read: the asset a reference member names, or none (missing member, null, or a failed load).
    template <class T>
    static std::shared_ptr<T> ReadReference(const nlohmann::json& json, std::string_view member)
    {
        auto path = JsonFields::Reference(json, member);
        return path ? Load<T>(*path) : nullptr;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> ReadReferences(const nlohmann::json& json, std::string_view member)
    {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& path : JsonFields::References(json, member))
            out.push_back(path ? Load<T>(*path) : nullptr);
        return out;
    }

    // A text asset's contents (.txt, then .json), or none with a warning.
    static std::optional<std::string> LoadText(std::string_view path);
    // The file behind a path of the given kind (images, fonts and sounds are opened by their modules),
    // or empty with a warning.
    static std::filesystem::path ResolvePath(std::string_view path, AssetKind kind);
    static bool Exists(std::string_view path, AssetKind kind);
    // The asset paths ("Folder/Stem") of a folder's files of that kind, in LoadAll's order.
    static std::vector<std::string> List(std::string_view folder, AssetKind kind = AssetKind::Data);

    // Drops the cache (tests, tools). Objects already handed out stay valid.
    static void UnloadAll();
    // Drops registered types too, and the content root.
    static void Reset();

    // Natural order of file names: runs of digits compare by value.
    static bool NaturalLess(std::string_view a, std::string_view b);

private:
    template <class T> static Factory FactoryFor()
    {
        // A bare DataAsset holds nothing: loading through the base needs the file's "$type", and
        // building one would pin the path to a useless object for the rest of the run.
        if constexpr (std::is_same_v<T, DataAsset> || std::is_abstract_v<T> ||
                      !std::is_default_constructible_v<T>)
            return {};
        else
            return [] { return std::static_pointer_cast<DataAsset>(std::make_shared<T>()); };
    }

    static void Register(std::string typeName, Factory factory);
    static std::shared_ptr<DataAsset> LoadData(std::string_view path, const Factory& fallback);
    static void WarnWrongType(std::string_view path);
};
} // namespace engine
