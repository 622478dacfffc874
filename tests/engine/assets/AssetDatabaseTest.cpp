/*
 * Writes small content files into a test folder and checks what AssetDatabase makes of them. A
 * load turns a path into a file, builds an object of the asked type from its JSON, follows
 * references to other assets and keeps the result for later loads of that path. Other tests cover
 * the order of folder listings, failed loads and their log lines, types chosen by a "$type"
 * member, files of other kinds, and the search for the content root. The last two work on
 * JsonFields alone, which reads colours and numbers from JSON.
 */
#include "TestAssets.h"
#include "engine/core/LogCapture.h"
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

using engine::AssetDatabase;
using engine::AssetKind;
using engine::LogCapture;
using engine::LogLevel;

TEST_F(AssetsTest, LoadsByPathOnceAndSharesTheObject)
{
    // The last two digits are the alpha, 0x80 = 128. A member the type does not know is ignored
    // and does not fail the load.
    Write("Items/ItemTemplate 0.json", R"({"topColor": "#FF000080", "isTower": true, "unknown": [1, 2]})");

    auto item = AssetDatabase::Load<ItemKind>("Items/ItemTemplate 0");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name(), "ItemTemplate 0");
    EXPECT_EQ(item->path(), "Items/ItemTemplate 0");
    EXPECT_EQ(item->topColor, engine::Color::FromRGBA32(255, 0, 0, 128));
    EXPECT_TRUE(item->isTower);

    // The same object for every spelling of the path, even after the file changes.
    Write("Items/ItemTemplate 0.json", R"({"isTower": false})");
    EXPECT_EQ(AssetDatabase::Load<ItemKind>("Items/ItemTemplate 0"), item);
    EXPECT_EQ(AssetDatabase::Load<ItemKind>("/Items/ItemTemplate 0/"), item);
    // at() throws on an empty list, so a folder load that finds nothing fails the test and does
    // not read past the end.
    EXPECT_EQ(AssetDatabase::LoadAll<ItemKind>("Items").at(0), item);

    // Until the cache is dropped: old holders keep their object, new loads read the file again.
    AssetDatabase::UnloadAll();
    auto reloaded = AssetDatabase::Load<ItemKind>("Items/ItemTemplate 0");
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, item);
    EXPECT_FALSE(reloaded->isTower);
    // The old object still says true: a reload makes a new object and does not write into the one
    // that is held.
    EXPECT_TRUE(item->isTower);
}

TEST_F(AssetsTest, MissingMembersKeepDefaultsAndReferencesResolveByPath)
{
    Write("Items/ItemTemplate 1.json", R"({"topColor": [0, 1, 0]})");
    Write("LevelTypes/Score.json", R"({"number": 4})");
    // "columns" and the timer's duration are absent and keep their defaults, 8 and 120.
    // "enableTimer" has the wrong type, which also keeps the default but logs a warning.
    Write("Levels/Level_3.json", R"({
        "rows": 10,
        "enableTimer": "yes",
        "cells": ["Items/ItemTemplate 1", null, "", "Items/ItemTemplate 1", "Items/Nope"],
        "levelType": "LevelTypes/Score"
    })");

    LogCapture log;
    auto level = AssetDatabase::Load<LevelAsset>("Levels/Level_3");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->rows, 10);
    EXPECT_EQ(level->columns, 8);
    EXPECT_EQ(level->timerDuration, 120);
    EXPECT_FALSE(level->enableTimer);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"enableTimer\""));

    auto item = AssetDatabase::Load<ItemKind>("Items/ItemTemplate 1");
    // Null, empty and unresolved entries keep their places in the list, so the index of a cell
    // never shifts.
    ASSERT_EQ(level->cells.size(), 5u);
    EXPECT_EQ(level->cells[0], item);
    EXPECT_EQ(level->cells[1], nullptr);
    EXPECT_EQ(level->cells[2], nullptr);
    EXPECT_EQ(level->cells[3], item);
    EXPECT_EQ(level->cells[4], nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Asset not found: \"Items/Nope\""));
    ASSERT_TRUE(level->levelType);
    EXPECT_EQ(level->levelType->number, 4);
    EXPECT_EQ(level->levelType->name(), "Score");
}

TEST_F(AssetsTest, ReferenceCyclesResolveToTheSameObjects)
{
    // Loading A loads B, which asks for A while A is still being read. A has to be findable by
    // then, or the two loads would call each other without end.
    Write("Items/A.json", R"({"next": "Items/B"})");
    Write("Items/B.json", R"({"next": "Items/A"})");
    auto a = AssetDatabase::Load<ItemKind>("Items/A");
    ASSERT_TRUE(a && a->next);
    EXPECT_EQ(a->next->name(), "B");
    EXPECT_EQ(a->next->next, a);
    a->next->next.reset(); // break the cycle so the test leaks nothing
}

TEST_F(AssetsTest, LoadAllIsSortedWithNumbersInNaturalOrder)
{
    // Written out of order on purpose. Plain text order would put "Level_10" before "Level_2".
    for (int n : {10, 2, 1, 21, 3})
        Write("Levels/Level_" + std::to_string(n) + ".json", "{\"rows\": " + std::to_string(n) + "}");
    Write("Levels/notes.txt", "not a data asset");
    // LoadAll and List do not go into subfolders, and they leave out the text file, so five levels
    // remain.
    Write("Levels/Extra/Level_99.json", "{}");

    std::vector<std::string> names;
    for (const auto& level : AssetDatabase::LoadAll<LevelAsset>("Levels"))
        names.push_back(level->name());
    const std::vector<std::string> expected{"Level_1", "Level_2", "Level_3", "Level_10", "Level_21"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(AssetDatabase::List("Levels").size(), 5u);
    EXPECT_TRUE(AssetDatabase::LoadAll<LevelAsset>("NoSuchFolder").empty());
}

TEST(AssetDatabaseNaturalOrder, ComparesDigitRunsByValue)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool less;
    };
    // "a007" comes before "a8" because 7 is less than 8, whatever the zeros. "B" comes before "a",
    // so case is not ignored. The last pair has 20 and 21 digits, more than 64 bits hold, so digit
    // runs cannot be compared by converting them to an integer.
    const Case cases[] = {
        {"ItemTemplate 2", "ItemTemplate 10", true},
        {"ItemTemplate 10", "ItemTemplate 2", false},
        {"Level_9", "Level_10", true},
        {"a", "a1", true},
        {"a1", "a", false},
        {"a1b", "a1c", true},
        {"a007", "a8", true},
        {"a01", "a1", false},
        {"B", "a", true},
        {"x99999999999999999999", "x100000000000000000000", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetDatabase::NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST_F(AssetsTest, AFailedLoadGivesNoneAndOneLogLine)
{
    // Three kinds of failure: JSON that is cut off, valid JSON that is no object, and a member of
    // the wrong type that this asset type refuses. The first two are both reported as parse
    // errors.
    Write("Levels/Broken.json", R"({"rows": 3,)");
    Write("Levels/Array.json", R"([1, 2, 3])");
    Write("LevelTypes/Strict.json", R"({"number": "four"})");
    struct Case
    {
        const char* path;
        LogLevel level;
        const char* text;
        // Selects the type given to Load, which as a template argument cannot be stored in the
        // table.
        bool asLevelType;
    };
    const Case cases[] = {
        {"Levels/Missing", LogLevel::Warning, "Asset not found: \"Levels/Missing\"", false},
        {"Levels/Broken", LogLevel::Error, "Cannot parse asset \"Levels/Broken\"", false},
        {"Levels/Array", LogLevel::Error, "Cannot parse asset \"Levels/Array\"", false},
        {"LevelTypes/Strict", LogLevel::Error, "Cannot read asset \"LevelTypes/Strict\"", true},
        {"../outside", LogLevel::Warning, "Invalid asset path", false},
        {"", LogLevel::Warning, "Invalid asset path", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // A new capture for each case keeps the line count below free of earlier messages.
        LogCapture log;
        // The second attempt shows that a failure is remembered: the result is none again, but
        // without another log line.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            const bool loaded = c.asLevelType ? AssetDatabase::Load<LevelKind>(c.path) != nullptr
                                              : AssetDatabase::Load<LevelAsset>(c.path) != nullptr;
            EXPECT_FALSE(loaded);
        }
        EXPECT_TRUE(log.Contains(c.level, c.text));
        // Paths that are kept out of the cache may log each time; real files only once.
        if (std::string_view(c.text) != "Invalid asset path")
        {
            EXPECT_EQ(log.Lines().size(), 1u);
        }
    }
    // The same failures inside LoadAll: the good assets still come.
    Write("Levels/Level_1.json", "{}");
    LogCapture log;
    // The folder now holds the two bad files and one good one. An empty object is a valid level
    // with all defaults.
    EXPECT_EQ(AssetDatabase::LoadAll<LevelAsset>("Levels").size(), 1u);
}

TEST_F(AssetsTest, FamiliesAreBuiltFromTheirTypeMember)
{
    // Ties the "$type" string to a C++ type. This has to be done before the first load of a file
    // that uses the name.
    AssetDatabase::RegisterType<CoinsAsset>("Coins");
    AssetDatabase::RegisterType<ResourceItemAsset>("ResourceItem");
    Write("Variables/Coins.json", R"({"$type": "Coins"})");
    Write("Variables/Score.json", R"({"$type": "ResourceItem", "defaultValue": 0})");
    Write("Variables/TimedBestScore.json", R"({"$type": "ResourceItem", "defaultValue": 7})");

    auto all = AssetDatabase::LoadAll<ResourceAsset>("Variables");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(dynamic_cast<CoinsAsset*>(all[0].get()), nullptr);
    // The list is sorted by name, so index 0 is "Coins". Its file holds no value, so the 50 comes
    // from the type.
    EXPECT_EQ(all[0]->DefaultValue(), 50);
    EXPECT_EQ(all[1]->name(), "Score");
    EXPECT_EQ(all[2]->DefaultValue(), 7);

    LogCapture log;
    // The path is already loaded as a CoinsAsset. Asking for a type it does not have gives none
    // and leaves the loaded object as it is.
    EXPECT_EQ(AssetDatabase::Load<ResourceItemAsset>("Variables/Coins"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not of the requested type"));

    // A family's base cannot be built without knowing which member it is.
    Write("Variables/Untyped.json", "{}");
    EXPECT_EQ(AssetDatabase::Load<ResourceAsset>("Variables/Untyped"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "names no type"));

    // An untyped reference builds what "$type" names; without it nothing is pinned to the path.
    auto coins = AssetDatabase::Load<engine::DataAsset>("Variables/Coins");
    // Asked for through the general base, the path gives the same shared object as the family load
    // did.
    EXPECT_EQ(coins, all[0]);
    Write("Variables/Gems.json", "{}");
    EXPECT_EQ(AssetDatabase::Load<engine::DataAsset>("Variables/Gems"), nullptr);
}

TEST_F(AssetsTest, TextAndFilePathsResolveByKind)
{
    Write("Localization/English.txt", "Play:Play\nCoins:Coins\n");
    Write("Fonts/Main.otf", "otf");
    Write("Sprites/Icon.jpg", "jpg");
    Write("Sprites/Icon.png", "png");
    Write("Sounds/Click.ogg", "ogg");

    // Text comes back unchanged, with its final line break.
    EXPECT_EQ(AssetDatabase::LoadText("Localization/English").value_or(""), "Play:Play\nCoins:Coins\n");
    struct Case
    {
        const char* path;
        AssetKind kind;
        const char* file; // relative to the content root, empty when not found
    };
    // A path may carry an extension, but it has to fit the kind that is asked for. "Sprites/Icon"
    // exists as JPG and PNG, and the image lookup must take the PNG.
    const Case cases[] = {
        {"Fonts/Main", AssetKind::Font, "Fonts/Main.otf"},
        {"Sprites/Icon", AssetKind::Image, "Sprites/Icon.png"},
        {"Sprites/Icon.png", AssetKind::Image, "Sprites/Icon.png"},
        {"Sprites/Icon.jpg", AssetKind::Image, ""}, // images are PNGs only
        {"Sounds/Click", AssetKind::Sound, "Sounds/Click.ogg"},
        {"Sounds/Click", AssetKind::Image, ""},
        {"Fonts/Main.otf", AssetKind::Sound, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        LogCapture log;
        const auto found = AssetDatabase::ResolvePath(c.path, c.kind);
        // Tests the first character: an empty string starts with its terminator and stands for
        // "not found".
        if (*c.file)
            EXPECT_EQ(found, root / c.file);
        else
        {
            EXPECT_TRUE(found.empty());
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "Asset not found"));
        }
    }
    LogCapture log;
    EXPECT_FALSE(AssetDatabase::LoadText("Localization/Klingon"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Text asset not found: \"Localization/Klingon\""));
    // Listed paths come without extension, and the JPG adds no second entry.
    EXPECT_EQ(AssetDatabase::List("Sprites", AssetKind::Image), std::vector<std::string>{"Sprites/Icon"});
}

TEST_F(AssetsTest, TheContentRootIsFoundBesideOrAboveTheExecutable)
{
    // Three folders below root, so the first search has to climb three levels to reach "content".
    const auto app = root / "build" / "debug" / "app";
    std::filesystem::create_directories(app);
    std::filesystem::create_directories(root / "content");
    EXPECT_EQ(AssetDatabase::FindContentRoot(app), root / "content");

    // A nearer folder wins over the one further up, which still exists.
    std::filesystem::create_directories(app / "content");
    EXPECT_EQ(AssetDatabase::FindContentRoot(app), app / "content");
    // This path lies seven folders below root and is never created. Although root has a "content"
    // folder, the result must be empty.
    EXPECT_TRUE(AssetDatabase::FindContentRoot(root / "nowhere" / "a" / "b" / "c" / "d" / "e" / "f").empty());

    // Installed: the content beside the binaries' folder comes first, even inside a tree with its own.
    const auto prefix = root / "build" / "prefix";
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share" / "tessel" / "content");
    // Climbing from "bin" would also reach root's "content", so this shows that the installed
    // place is tried before the walk upwards.
    EXPECT_EQ(AssetDatabase::FindContentRoot(prefix / "bin"), prefix / "share" / "tessel" / "content");
}

TEST(JsonFieldsColor, ReadsEveryWrittenForm)
{
    struct Case
    {
        const char* json;
        bool ok;
        engine::Color color;
    };
    // Channels missing from an object read as 1, not as the value already in the variable: {"r":
    // 0.5, "a": 0} gives 0.5, 1, 1, 0. An array needs three or four numbers, and without the
    // fourth the alpha is 1.
    const Case cases[] = {
        {R"("#FF0000")", true, {1, 0, 0, 1}},
        {R"([0, 0.5, 1])", true, {0, 0.5f, 1, 1}},
        {R"([0, 0.5, 1, 0.25])", true, {0, 0.5f, 1, 0.25f}},
        {R"({"r": 0.5, "a": 0})", true, {0.5f, 1, 1, 0}},
        {R"("red")", false, {}},
        {R"([1, 2])", false, {}},
        {R"({"r": "x"})", false, {}},
        {R"(3)", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        // Four different values that no case uses, so a refused colour that still changed a
        // channel would show.
        const engine::Color before{0.1f, 0.2f, 0.3f, 0.4f};
        engine::Color out = before;
        EXPECT_EQ(engine::JsonFields::ToColor(nlohmann::json::parse(c.json), out), c.ok);
        EXPECT_EQ(out, c.ok ? c.color : before);
    }
}

// A number that does not fit the member's type keeps the default, with one warning that shows the value.
TEST(JsonFieldsNumbers, ANumberThatDoesNotFitItsTypeIsRefused)
{
    struct Case
    {
        const char* json;
        std::optional<int> asInt;     // none: refused
        std::optional<float> asFloat; // none: refused
    };
    // "3.0" is whole and fits an int, while "2.5" is refused and not rounded. The 20-digit number
    // is the largest unsigned 64-bit value; read as signed it would wrap to -1 and seem to fit.
    // 1e300 and -1e39 lie beyond a float's range of about 3.4e38.
    const Case cases[] = {
        {"7", 7, 7.0f},
        {"-2147483648", std::numeric_limits<int>::min(), -2147483648.0f},
        {"2147483647", std::numeric_limits<int>::max(), 2147483647.0f},
        {"3.0", 3, 3.0f},
        {"2147483648", std::nullopt, 2147483648.0f},
        {"-2147483649", std::nullopt, -2147483649.0f},
        {"18446744073709551615", std::nullopt, 18446744073709551615.0f},
        {"2.5", std::nullopt, 2.5f},
        {"-0.001", std::nullopt, -0.001f},
        {"1e10", std::nullopt, 1e10f},
        {"1e300", std::nullopt, std::nullopt},
        {"-1e39", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        const auto j = nlohmann::json::parse(std::string(R"({"n": )") + c.json + "}");
        // These starting values must still be there after a refused read.
        int i = 42;
        float f = 4.5f;
        std::vector<int> list = {1};
        LogCapture log;
        EXPECT_EQ(engine::JsonFields::Read(j, "n", i), c.asInt.has_value());
        EXPECT_EQ(i, c.asInt.value_or(42));
        EXPECT_EQ(engine::JsonFields::Read(j, "n", f), c.asFloat.has_value());
        EXPECT_FLOAT_EQ(f, c.asFloat.value_or(4.5f));
        // The number now follows a valid 1 in a list. One element that does not fit refuses the
        // whole read, and the list keeps its old content.
        const auto inList = nlohmann::json::parse(std::string(R"({"n": [1, )") + c.json + "]}");
        EXPECT_EQ(engine::JsonFields::Read(inList, "n", list), c.asInt.has_value());
        if (!c.asInt)
        {
            EXPECT_EQ(list, std::vector<int>{1});
        }
        // The int is read twice, alone and in the list, and the float once. So "2.5" gives 2
        // warnings, "1e300" gives 3 and "7" none.
        const size_t refused = (c.asInt ? 0 : 2) + (c.asFloat ? 0 : 1);
        EXPECT_EQ(log.Lines().size(), refused);
        for (const auto& line : log.Lines())
        {
            EXPECT_EQ(line.level, LogLevel::Warning);
            EXPECT_NE(line.text.find("\"n\" holds "), std::string::npos) << line.text;
        }
    }
}
