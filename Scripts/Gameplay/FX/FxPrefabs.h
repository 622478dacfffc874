#pragma once
#include "engine/core/Color.h"
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Prefab;
} // namespace engine

namespace Tessel::Scripts::Gameplay
{
class ComboHandlerUI;
}

namespace Tessel::Scripts::Gameplay::FX
{
class ComboText;
class LineExplosion;
class PraiseWord;
class ScoreText;

// The clearing effects' object templates, built in code: the line burst, the floating points and combo
// texts, the praise words, and the combo badge that sits beside the score. The level manager takes the first
// four from its pools; the badge is built once into the game board.
class FxPrefabs
{
public:
    static constexpr const char* kLineExplosionName = "LineExplosion";
    static constexpr const char* kScoreTextName = "ScoreText";
    static constexpr const char* kComboTextName = "ComboText";
    static constexpr const char* kComboBadgeName = "ComboBadge";

    // A praise word: the template's name and the text it shows.
    struct Word
    {
        const char* name;
        const char* key; // the word in the language tables
        const char* text;
        engine::Color color;
    };
    static const std::vector<Word>& Words();

    static LineExplosion* BuildLineExplosion(engine::GameObject* parent);
    static ScoreText* BuildScoreText(engine::GameObject* parent);
    static ComboText* BuildComboText(engine::GameObject* parent);
    static PraiseWord* BuildWord(engine::GameObject* parent, const Word& word);
    // The badge: a diamond with a star, hidden until a combo starts, and its burst of particles.
    static ComboHandlerUI* BuildComboBadge(engine::GameObject* parent, float side = 120);

    // Registered templates (engine::Prefab::Find by name works too). Live for the whole run.
    static const engine::Prefab& LineExplosionPrefab();
    static const engine::Prefab& ScoreTextPrefab();
    static const engine::Prefab& ComboTextPrefab();
    // One template per praise word, in the order of Words().
    static const std::vector<const engine::Prefab*>& WordPrefabs();
    // "BonusAnimation": a bonus icon that flies to its target's display; "BonusSparkle": where it lands.
    static const engine::Prefab& BonusAnimationPrefab();
    static const engine::Prefab& BonusSparklePrefab();
    static void RegisterAll();
};
} // namespace Tessel::Scripts::Gameplay::FX
