/*
 * Builds the effects showcase, runs it to chosen moments of a move and checks what each effect
 * reports through the JSON scene dump, without touching the components. The checks depend on their
 * order, because RunTo advances from wherever the previous call stopped: first the swelling bursts
 * and combo, then the score and praise word, then the finished bursts.
 */
#include "Scripts/Gameplay/FX/EffectsScene.h"
#include "Scripts/Gameplay/FX/EffectsShowcase.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/automation/SceneDump.h"
#include "engine/platform/SceneContext.h"
#include "tests/engine/core/EngineFixture.h"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Tessel::Scripts::Gameplay::FX::EffectsScene;
using Tessel::Scripts::Gameplay::FX::EffectsShowcase;

namespace
{
// The effects scene as a script sees it: what each effect writes into the dump, read mid-move.
class EffectsSceneDumpTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        engine::SceneContext context;
        context.contentDir = TESSEL_CONTENT_DIR;
        EffectsScene::Build(context);
    }

    // The states of the objects whose name is `name`, in hierarchy order.
    std::vector<nlohmann::json> States(const std::string& name) const
    {
        // A new dump is built on every call, so the states belong to the current frame. A name
        // that matches no object gives an empty vector, which is why callers assert the size
        // before indexing.
        nlohmann::json dump;
        engine::SceneDump::Build(*scene, {1080, 1920}, dump);
        std::vector<nlohmann::json> out;
        for (const auto& o : dump["objects"])
            if (o["name"] == name) out.push_back(o["state"]);
        return out;
    }
    // The time is a duration from now, not a point on the scene's clock. Adding 0.5 rounds to the
    // nearest frame, so a product that falls just under a whole number in float does not lose one.
    void RunTo(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};
} // namespace

TEST_F(EffectsSceneDumpTest, EachEffectWritesWhatItShowsMidMove)
{
    const auto kind =
        engine::AssetDatabase::Load<Tessel::Scripts::LevelsData::ItemTemplate>("Items/ItemTemplate 3");
    ASSERT_TRUE(kind);
    RunTo(EffectsShowcase::kMoveAt + 0.4f); // two rows and a column, swelling

    const auto bursts = States("LineExplosion");
    ASSERT_EQ(bursts.size(), 3u);
    for (size_t i = 0; i < bursts.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(bursts[i]["explosionPlaying"], true);
        // Hierarchy order puts the two rows at 0 and 1 and the column at 2, so only the last burst
        // is turned. The strength of 3 equals the number of lines in the move.
        EXPECT_EQ(bursts[i]["explosionTurned"], i == 2);
        EXPECT_EQ(bursts[i]["explosionStrength"], 3);
        EXPECT_EQ(bursts[i]["explosionColor"], kind->overlayColor.ToHtml());
        EXPECT_GT(bursts[i]["explosionParticles"].get<int>(), 0);
    }
    const auto combo = States("ComboText");
    ASSERT_EQ(combo.size(), 1u);
    EXPECT_EQ(combo[0]["comboText"], "x2");
    EXPECT_EQ(combo[0]["comboPlaying"], true);
    const auto badge = States("ComboBadge");
    ASSERT_EQ(badge.size(), 1u);
    EXPECT_EQ(badge[0]["comboBadgeShown"], true);
    EXPECT_EQ(badge[0]["comboPulsing"], true);
    EXPECT_NEAR(badge[0]["comboPulseScale"].get<float>(), 1.2f, 1e-4f);

    RunTo(EffectsShowcase::kTextsAfter); // the points and a praise word follow
    const auto score = States("ScoreText");
    ASSERT_EQ(score.size(), 1u);
    EXPECT_EQ(score[0]["scoreText"], "+60");
    EXPECT_EQ(score[0]["scorePlaying"], true);
    // The test does not fix which word is shown, so one playing word among the four is enough.
    // Names that are absent from the dump contribute nothing.
    bool praised = false;
    for (const char* word : {"Word Good", "Word Great", "Word Amazing", "Word Excellent"})
        for (const auto& state : States(word))
            praised = praised || state["wordPlaying"] == true;
    EXPECT_TRUE(praised);

    RunTo(1.0f); // the bursts are done; the next move has not begun
    for (const auto& burst : States("LineExplosion"))
        EXPECT_EQ(burst["explosionPlaying"], false);
}
