#pragma once
// The JSON members shared by the saved-game records, for their sources only (it pulls in nlohmann/json).
#include "Scripts/Enums/EGameMode.h"
#include "Scripts/Enums/EGameState.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/LevelRow.h"
#include "Scripts/System/Clock.h"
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

inline std::vector<LevelsData::LevelRow> RowsFromJson(const nlohmann::json& json)
{
    std::vector<LevelsData::LevelRow> rows;
    for (const auto& r : json.get_ref<const nlohmann::json::array_t&>())
    {
        if (!r.is_object()) throw nlohmann::json::type_error::create(302, "a level row is not an object", &r);
        for (const char* member : {"cells", "bonusItems", "disabled", "highlighted"})
            if (!r.at(member).is_array())
                throw nlohmann::json::type_error::create(
                    302, std::string("level row member '") + member + "' is not an array", &r);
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
    record.gameStatus = static_cast<Enums::EGameState>(json.at("gameStatus").template get<int>());
    record.currentLevel = json.at("currentLevel").template get<int>();
    record.gameMode = static_cast<Enums::EGameMode>(json.at("gameMode").template get<int>());
    record.score = json.at("score").template get<int>();
}

template <class Record> void ReadTail(Record& record, const nlohmann::json& json)
{
    record.levelRows = RowsFromJson(json.at("levelRows"));
    record.quitTime = TimeFromJson(json.at("quitTime"));
    record.bestScore = json.at("bestScore").template get<int>();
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
