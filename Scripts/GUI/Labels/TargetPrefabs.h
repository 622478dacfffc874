#pragma once

namespace engine
{
class GameObject;
class Prefab;
} // namespace engine

namespace Tessel::Scripts::GUI::Labels
{
class TargetScoreGUIElement;

// The target displays' object templates, built in code in the game's look: the panel over the board with
// its four labels, and the entry of one bonus target.
class TargetPrefabs
{
public:
    static constexpr float kPanelWidth = 440;
    static constexpr float kPanelHeight = 150;
    static constexpr float kEntrySide = 120;

    // "TargetPanel": the panel over the board.
    static const engine::Prefab& TargetPanelPrefab();
    // "TargetBonusEntry": a bonus icon with its count and check mark.
    static const engine::Prefab& TargetBonusEntryPrefab();
    // "TargetScoreBar": the score bar on its own, for popups.
    static const engine::Prefab& ScoreBarPrefab();
    // The score bar filling `parent`: the goal on top, the bar with the points bubble under it.
    static TargetScoreGUIElement* BuildScoreBar(engine::GameObject* parent, const char* captionKey = "GOAL",
                                                const char* caption = "GOAL");
    static void RegisterAll();
};
} // namespace Tessel::Scripts::GUI::Labels
