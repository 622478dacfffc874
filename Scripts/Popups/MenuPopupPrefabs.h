#pragma once

namespace engine
{
class Prefab;
}

namespace Tessel::Scripts::Popups
{
// The templates of the menus' popups, built in code in the game's look: the settings (main menu and in-game
// pause), the profile with its skins, the consent notice, the quit question, a yes-or-no question and the
// loading wait.
class MenuPopupPrefabs
{
public:
    static const engine::Prefab& SettingsPrefab();
    static const engine::Prefab& SettingsGamePrefab();
    static const engine::Prefab& ProfilePrefab();
    static const engine::Prefab& GDPRPrefab();
    static const engine::Prefab& QuitPrefab();
    static const engine::Prefab& ConfirmationPrefab();
    static const engine::Prefab& LoadingPrefab();
    static void RegisterAll();
};
} // namespace Tessel::Scripts::Popups
