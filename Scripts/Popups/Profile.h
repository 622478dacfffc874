#pragma once
#include "Scripts/Popups/PopupWithCurrencyLabel.h"
#include "Scripts/Popups/SkinItem.h"
#include <string>
#include <vector>

namespace engine
{
class Text;
class Transform;
} // namespace engine

namespace Tessel::Scripts::Popups
{
// The player's statistics (games, best Classic and Timed scores, best combo), the block skins bought with
// coins and chosen here, and a button that shares the statistics.
class Profile : public PopupWithCurrencyLabel
{
public:
    static constexpr int kSkinPrice = 80;
    static constexpr float kShakeSeconds = 1.0f;
    static constexpr float kShakeStrength = 10.0f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.0f;

    engine::WeakRef<engine::Text> gameCountText;
    engine::WeakRef<engine::Text> highScoreText;
    engine::WeakRef<engine::Text> highScoreTimeText;
    engine::WeakRef<engine::Text> highestComboText;
    // Where the coins of a purchase fly from.
    engine::WeakRef<engine::Transform> coinRoot;
    // Index = skin number; skin 0 is the plain tile and always owned.
    std::vector<SkinItem> skins;
    engine::WeakRef<GUI::CustomButton> shareButton;

    void SetupSkins();
    // Chooses the skin, buying it first when it is not owned; false (the skin shakes, nothing changes) when
    // the coins are short.
    bool BuySkin(int skinId);
    // A skin's button: a skin not yet owned, with the coins for it, is bought only once the player says yes;
    // an owned one is chosen at once, and one the coins do not reach shakes.
    void SkinPressed(int skinId);
    void ShareScreen();
    static bool IsOwned(int skinId);
    // The shared statistics, as one text.
    static std::string ShareText();

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowStatistics();
    void PlayCoinsSpent();
};
} // namespace Tessel::Scripts::Popups
