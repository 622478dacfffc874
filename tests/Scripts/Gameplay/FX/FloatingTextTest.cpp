/*
 * Checks the score, combo and praise-word texts through the life they have in a pool: built under
 * a parent, shown, faded out, switched off and switched on again. The timed tests split a text's
 * lifetime into a part where it must be visible and a remainder after which it must have finished.
 * They then reactivate the same object to prove that no state is left from the previous use. A
 * separate test looks each template up by name and instantiates it.
 */
#include "Scripts/Gameplay/FX/ComboText.h"
#include "Scripts/Gameplay/FX/FxPrefabs.h"
#include "Scripts/Gameplay/FX/PraiseWord.h"
#include "Scripts/Gameplay/FX/ScoreText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/core/EngineFixture.h"
#include <nlohmann/json.hpp>

using engine::GameObject;
using Tessel::Scripts::Gameplay::FX::ComboText;
using Tessel::Scripts::Gameplay::FX::FxPrefabs;
using Tessel::Scripts::Gameplay::FX::PraiseWord;
using Tessel::Scripts::Gameplay::FX::ScoreText;

namespace
{
// How long the level manager keeps each text out before releasing it to its pool.
constexpr float kTextLifetime = 0.75f;
// Words stay out twice as long as the other texts, 90 frames against 45.
constexpr float kWordLifetime = 1.5f;

// Rounds to the nearest frame, so that a lifetime cut in two still adds up: 0.3 s gives 18 frames
// and the remaining 0.45 s gives 27, together the 45 of 0.75 s.
int FramesFor(float seconds)
{
    return static_cast<int>(seconds * 60.0f + 0.5f);
}

// The fade sits on the label's parent, so label and shadow can share it. Without a group the
// result is -1, which fails the "above 0.9" check that comes before each "below 0.05" one.
float BodyAlpha(const engine::Text* label)
{
    const auto* group = label->transform()->parent()->gameObject()->GetComponent<engine::CanvasGroup>();
    return group ? group->alpha() : -1.0f;
}

class FloatingTextTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        fxPool = GameObject::Create("FXPool");
    }
    // The level manager's pools put their copies under a parent and switch them on and off.
    GameObject* fxPool = nullptr;
};
} // namespace

TEST_F(FloatingTextTest, EveryTemplateIsFoundByItsNameAndBuildsAWiredCopy)
{
    // Registration has to come first, since the lookups below go by name.
    FxPrefabs::RegisterAll();
    for (const char* name :
         {FxPrefabs::kLineExplosionName, FxPrefabs::kScoreTextName, FxPrefabs::kComboTextName})
    {
        SCOPED_TRACE(name);
        const engine::Prefab* prefab = engine::Prefab::Find(name);
        ASSERT_NE(prefab, nullptr);
        EXPECT_NE(engine::Instantiate(*prefab, fxPool), nullptr);
    }
    // Both lists are indexed in step below, so their sizes must match before the loop starts.
    ASSERT_EQ(FxPrefabs::WordPrefabs().size(), FxPrefabs::Words().size());
    for (size_t i = 0; i < FxPrefabs::Words().size(); ++i)
    {
        const auto& word = FxPrefabs::Words()[i];
        SCOPED_TRACE(word.text);
        const engine::Prefab* prefab = engine::Prefab::Find(word.name);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(FxPrefabs::WordPrefabs()[i]->name(), word.name);
        GameObject* copy = engine::Instantiate(*prefab, fxPool);
        auto* praise = copy->GetComponent<PraiseWord>();
        ASSERT_NE(praise, nullptr);
        EXPECT_EQ(praise->text->text(), word.text);
    }
}

TEST_F(FloatingTextTest, ScoreTextShowsThePointsWhereItIsPutAndIsGoneBeforeItsRelease)
{
    ScoreText* score = FxPrefabs::BuildScoreText(fxPool);
    Frames(1);
    score->ShowScore(40, {1.5f, -2, 0});
    EXPECT_EQ(score->scoreText->text(), "+40");
    EXPECT_EQ(score->shadowText->text(), "+40");
    EXPECT_EQ(score->scoreText->alignment(), engine::TextAnchor::MiddleCenter);
    // Read before any frame runs. The root stays where the score was put, while the rise is
    // measured on the label beneath it.
    EXPECT_EQ(score->transform()->position(), engine::Vector3(1.5f, -2, 0));
    Frames(FramesFor(0.3f));
    EXPECT_TRUE(score->isPlaying());
    const float risen = score->scoreText->transform()->position().y;
    EXPECT_GT(risen, -2) << "floats up";
    EXPECT_EQ(score->GetComponent<engine::CanvasGroup>()->alpha(), 1);

    Frames(FramesFor(kTextLifetime - 0.3f));
    EXPECT_FALSE(score->isPlaying());
    EXPECT_EQ(score->GetComponent<engine::CanvasGroup>()->alpha(), 0) << "faded before the pool takes it";

    // Taken again from the pool: a fresh start, not the faded end of the last one.
    score->gameObject()->SetActive(false);
    score->gameObject()->SetActive(true);
    score->ShowScore(10, {0, 0, 0});
    Frames(1);
    EXPECT_EQ(score->scoreText->text(), "+10");
    EXPECT_EQ(score->GetComponent<engine::CanvasGroup>()->alpha(), 1);
    // The first show started at y = -2, so risen + 2 is the height it had climbed after 0.3 s.
    // This one starts at y = 0 and must be lower than that after one frame, which shows that the
    // climb began anew.
    EXPECT_LT(score->scoreText->transform()->position().y, risen + 2);
}

TEST_F(FloatingTextTest, ComboTextReadsTheCountAndReplaysItsAppearanceOnEveryActivation)
{
    ComboText* combo = FxPrefabs::BuildComboText(fxPool);
    // Switched off first, so that the first pass also begins with a real activation, as a copy
    // taken from a pool does.
    combo->gameObject()->SetActive(false);
    for (int count : {3, 12})
    {
        SCOPED_TRACE(count);
        combo->gameObject()->SetActive(true);
        combo->SetText(count);
        EXPECT_EQ(combo->text->text(), "x" + std::to_string(count));
        EXPECT_EQ(combo->shadowText->text(), combo->text->text());
        Frames(2);
        EXPECT_TRUE(combo->isPlaying());
        EXPECT_LT(combo->text->transform()->parent()->localScale().x, 1) << "pops in from small";
        // With the two frames already run, these 12 and the 33 below make 47, just past the
        // 45-frame lifetime.
        Frames(FramesFor(0.2f));
        EXPECT_GT(BodyAlpha(combo->text.Get()), 0.9f);
        Frames(FramesFor(kTextLifetime - 0.2f));
        EXPECT_FALSE(combo->isPlaying()) << "done within its time out of the pool";
        EXPECT_LT(BodyAlpha(combo->text.Get()), 0.05f);
        combo->gameObject()->SetActive(false);
    }
    combo->gameObject()->SetActive(true);
    combo->Show(5);
    EXPECT_EQ(combo->text->text(), "x5");
}

TEST_F(FloatingTextTest, APraiseWordSpringsInAndFadesWithinItsTimeEachTimeItIsTaken)
{
    PraiseWord* word = FxPrefabs::BuildWord(fxPool, FxPrefabs::Words().front());
    // Nothing calls a show method here: being built starts the first take, and the off-and-on
    // switch at the end of each pass starts the next. The last switch also leaves the word playing
    // for the dump after the loop.
    for (int take = 0; take < 2; ++take)
    {
        SCOPED_TRACE(take);
        Frames(FramesFor(0.3f));
        EXPECT_TRUE(word->isPlaying());
        EXPECT_GT(BodyAlpha(word->text.Get()), 0.9f);
        Frames(FramesFor(kWordLifetime - 0.3f));
        EXPECT_FALSE(word->isPlaying());
        EXPECT_LT(BodyAlpha(word->text.Get()), 0.05f);
        word->gameObject()->SetActive(false);
        word->gameObject()->SetActive(true);
    }
    nlohmann::json state;
    word->DumpState(state);
    EXPECT_EQ(state["wordText"], FxPrefabs::Words().front().text);
    EXPECT_EQ(state["wordPlaying"], true);
}
