#pragma once
#include "Scripts/System/CallbackList.h"
#include "Scripts/System/SingletonBehaviour.h"

namespace engine
{
class Scene;
}

namespace Tessel::Scripts::System
{
// Starts each screen: stores the mode, caches the level to play and switches the current screen.
class SceneLoader : public SingletonBehaviour<SceneLoader>
{
public:
    // Raised when the scene the loader saw last is no longer the active one; checked once when a loader
    // starts.
    static inline CallbackList<engine::Scene*> OnSceneLoadedCallback;

    void GoMain();
    void StartMapScene();
    void StartGameSceneClassic();
    void StartGameSceneTimed();
    // Adventure level `levelNumber`; 0 or less opens the level stored under "Level".
    void StartGameScene(int levelNumber);
    void StartGameSceneTimeTrial() {}

    // The global state's reset; see engine::GlobalState.
    static void ResetStatics();

protected:
    void Start() override;

private:
    // The scene seen last, and the loader that saw it: once that loader is gone its scene may have been
    // freed, and a new scene can reuse the address.
    static inline const engine::Scene* _lastScene = nullptr;
    static inline engine::WeakRef<SceneLoader> _lastWitness;
};
} // namespace Tessel::Scripts::System
