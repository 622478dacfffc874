#pragma once
// The JSON members shared by the saved-game records, for their sources only (it pulls in nlohmann/json).
#include "Scripts/Enums/EGameMode.h"
#include "Scripts/Enums/EGameState.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/LevelRow.h"
#include "Scripts/System/Clock.h"
#include "engine/assets/JsonFields.h"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Tessel::Scripts::System::GameStateFields
{
// Rows keep their members in field order; an item kind is its asset path, an empty cell null.
inline nlohmann::ordered_json RowsToJson(const std::vector<LevelsData::LevelRow>& rows)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& row : rows)
    {
        nlohmann::ordered_json r = nlohmann::ordered_json::object();
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (const auto& item : row.cells)
            cells.push_back(item ? nlohmann::ordered_json(item->path()) : nlohmann::ordered_json(nullptr));
        r["cells"] = std::move(cells);
        r["bonusItems"] = row.bonusItems;
        r["disabled"] = row.disabled;
        r["highlighted"] = row.highlighted;
        out.push_back(std::move(r));
    }
    return out;
}

// A number member that must fit an int or a float: a fraction, an overflow or text is an error of the
// record (thrown, and caught where the record is loaded).
inline int IntAt(const nlohmann::json& json, const char* member)
{
    const nlohmann::json& v = json.at(member);
    int out = 0;
    if (!engine::JsonFields::ToInt(v, out))
        throw nlohmann::json::type_error::create(
            302, std::string("member '") + member + "' is " + v.dump() + ", not a 32-bit whole number", &v);
    return out;
}

inline float FloatAt(const nlohmann::json& json, const char* member)
{
    const nlohmann::json& v = json.at(member);
    float out = 0;
    if (!engine::JsonFields::ToFloat(v, out))
        throw nlohmann::json::type_error::create(
            302, std::string("member '") + member + "' is " + v.dump() + ", not a 32-bit float", &v);
    return out;
}

// The grid is bounded like a level's, and a cell may name only an item kind.
inline std::vector<LevelsData::LevelRow> RowsFromJson(const nlohmann::json& json)
{
    using LevelsData::Level;
    const auto& array = json.get_ref<const nlohmann::json::array_t&>();
    if (array.size() > static_cast<size_t>(Level::MaxSide))
        throw nlohmann::json::out_of_range::create(
            406, std::to_string(array.size()) + " rows, more than " + std::to_string(Level::MaxSide), &json);
    std::vector<LevelsData::LevelRow> rows;
    for (const auto& r : array)
    {
        if (!r.is_object()) throw nlohmann::json::type_error::create(302, "a level row is not an object", &r);
        for (const char* member : {"cells", "bonusItems", "disabled", "highlighted"})
            if (!r.at(member).is_array())
                throw nlohmann::json::type_error::create(
                    302, std::string("level row member '") + member + "' is not an array", &r);
        const auto& cells = r.at("cells");
        if (cells.size() > static_cast<size_t>(Level::MaxSide))
            throw nlohmann::json::out_of_range::create(
                406, std::to_string(cells.size()) + " columns, more than " + std::to_string(Level::MaxSide),
                &cells);
        for (const auto& cell : cells)
            if (!cell.is_null() && (!cell.is_string() || !LevelsData::ItemTemplate::IsKindPath(
                                                             cell.get_ref<const std::string&>())))
                throw nlohmann::json::type_error::create(
                    302, "a cell names " + cell.dump() + ", which is not an item kind", &cell);
        rows.push_back(LevelsData::LevelRow::FromJson(r));
    }
    return rows;
}

// Nothing reads the time back; its date part is kept when it reads.
inline Clock::Seconds TimeFromJson(const nlohmann::json& json)
{
    const std::string& text = json.get_ref<const std::string&>();
    if (auto date = Clock::ParseDate(std::string_view(text).substr(0, std::min<size_t>(10, text.size()))))
        return Clock::Seconds{*date};
    return {};
}

// The members before the subclass's own ones: the first four, then the last three (the old record puts its
// remaining time between them).
template <class Record> void ReadHead(Record& record, const nlohmann::json& json)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a saved game is not an object", &json);
    record.gameStatus = static_cast<Enums::EGameState>(IntAt(json, "gameStatus"));
    record.currentLevel = IntAt(json, "currentLevel");
    record.gameMode = static_cast<Enums::EGameMode>(IntAt(json, "gameMode"));
    record.score = IntAt(json, "score");
}

template <class Record> void ReadTail(Record& record, const nlohmann::json& json)
{
    record.levelRows = RowsFromJson(json.at("levelRows"));
    record.quitTime = TimeFromJson(json.at("quitTime"));
    record.bestScore = IntAt(json, "bestScore");
}

template <class Record> void WriteHead(const Record& record, nlohmann::ordered_json& out)
{
    out["gameStatus"] = static_cast<int>(record.gameStatus);
    out["currentLevel"] = record.currentLevel;
    out["gameMode"] = static_cast<int>(record.gameMode);
    out["score"] = record.score;
}

template <class Record> void WriteTail(const Record& record, nlohmann::ordered_json& out)
{
    out["levelRows"] = RowsToJson(record.levelRows);
    out["quitTime"] = Clock::FormatDateTime(record.quitTime);
    out["bestScore"] = record.bestScore;
}
} // namespace Tessel::Scripts::System::GameStateFields
