/*
 * Rewrites a loaded level asset in memory, opens it as an Adventure game and reads back how its
 * targets progress. A test calls OpenLevel first, which waits for play to start, then fills lines
 * with the inherited helpers and announces a placement. The readers find a target by its kind in
 * the manager that SetUp takes from the built scene.
 */
#pragma once
// An Adventure level on an empty 8 × 8 grid with the targets a test gives it, played in the shipped scene.
#include "Scripts/GUI/Labels/TargetBonusGUIElement.h"
#include "Scripts/GUI/Labels/TargetScoreGUIElement.h"
#include "Scripts/GUI/Labels/TargetsUIHandler.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/LevelTypeScriptable.h"
#include "tests/Scripts/Gameplay/Managers/LevelFixture.h"
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

class TargetFixture : public LevelFixture
{
protected:
    using TargetManager = Tessel::Scripts::Gameplay::Managers::TargetManager;
    using Level = Tessel::Scripts::LevelsData::Level;
    using Target = Tessel::Scripts::LevelsData::Target;
    using TargetScriptable = Tessel::Scripts::LevelsData::TargetScriptable;
    using BonusEntry = Tessel::Scripts::GUI::Labels::TargetBonusGUIElement;
    using ScoreEntry = Tessel::Scripts::GUI::Labels::TargetScoreGUIElement;

    TargetManager* targets = nullptr;
    std::shared_ptr<Level> levelAsset;

    void SetUp() override
    {
        LevelFixture::SetUp();
        targets = objects.game.board.targets;
    }

    // Hides the base fixture's Kind() without arguments; Put still calls that one, being defined
    // in the base class.
    static std::shared_ptr<TargetScriptable> Kind(const std::string& name)
    {
        return engine::AssetDatabase::Load<TargetScriptable>("Targets/" + name);
    }
    static std::shared_ptr<Tessel::Scripts::LevelsData::BonusItemTemplate> BonusOf(const std::string& name)
    {
        return Kind(name)->bonusItem;
    }

    // Opens an empty-grid Adventure level of `type` ("CollectItems" or "Score") with `goals` (kind, amount).
    void OpenLevel(const std::string& type, const std::vector<std::pair<std::string, int>>& goals,
                   bool timer = false, int seconds = 120)
    {
        levelAsset = engine::AssetDatabase::Load<Level>("Levels/Level_3");
        ASSERT_TRUE(levelAsset);
        for (int r = 0; r < levelAsset->rows; ++r)
            for (int c = 0; c < levelAsset->columns; ++c)
            {
                levelAsset->SetItem(r, c, nullptr);
                levelAsset->SetBonus(r, c, false);
            }
        levelAsset->levelType = engine::AssetDatabase::Load<Tessel::Scripts::LevelsData::LevelTypeScriptable>(
            "LevelTypes/" + type);
        // Without this the goals the asset already holds would run beside the test's.
        levelAsset->targetInstance.clear();
        for (const auto& [name, amount] : goals)
        {
            Target t(Kind(name));
            // Both start at the goal, and amount is the one that counts down: {"Star", 3} reads 1
            // in play after two stars land.
            t.amount = t.totalAmount = amount;
            levelAsset->targetInstance.push_back(t);
        }
        levelAsset->enableTimer = timer;
        levelAsset->timerDuration = seconds;
        // Mode and level are set before the restart or screen change below, because the load
        // builds the game from them.
        Tessel::Scripts::System::GameDataManager::SetGameMode(EGameMode::Adventure);
        Tessel::Scripts::System::GameDataManager::SetLevel(levelAsset);
        // A game already on screen loads the new level through a restart.
        if (board->activeSelf())
            manager->RestartLevel();
        else
            states->SetCurrentState(EScreenStates::Game);
        Frames(40);
        // The pre-play banner, if any, closes by itself.
        for (int i = 0; i < 200 && EventManager::GameStatus() != EGameState::Playing; ++i)
            Frames(1);
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_EQ(EventManager::GameStatus(), EGameState::Playing);
    }

    // A block carrying a bonus of `name` at (row, column).
    void PutBonus(int row, int column, const std::string& name)
    {
        Put(row, column);
        field->GetCell(row, column)->SetBonus(BonusOf(name));
    }

    // Compares asset pointers, so it relies on Load giving the same object for the same name. Null
    // means the goal is not run, as with an amount of 0 or less.
    const Target* Running(const std::string& name) const
    {
        for (const Target& t : targets->GetTargets())
            if (t.targetScriptable == Kind(name)) return &t;
        return nullptr;
    }
    // Gives -999 for a kind that is not run, since 0 means a met target. With 3 stars asked and
    // two in flight this is still 3, while Wanted gives 1.
    int Remaining(const std::string& name) const
    {
        const Target* t = Running(name);
        return t ? t->amount : -999;
    }
    // What the rules still want of `name` (bonuses on their way counted).
    int Wanted(const std::string& name) const
    {
        for (const Target& t : targets->WantedTargets())
            if (t.targetScriptable == Kind(name)) return t.amount;
        return -999;
    }
    int Flying() const
    {
        // Indexing a missing key adds a null, whose size is 0, so an absent list also reads as no
        // flights.
        nlohmann::json state;
        targets->DumpState(state);
        return static_cast<int>(state["flyingBonuses"].size());
    }
    template <class T> T* Entry(const std::string& name) const
    {
        // The cast gives null when the entry is not a T, so a non-null result also proves its
        // type.
        return dynamic_cast<T*>(targets->GuiElementOf(Kind(name).get()));
    }
};
