#pragma once

namespace engine
{
struct SceneContext;
}

// The widget gallery (`tessel --scene gallery`): every UI piece of the engine on one calm screen.
void BuildGalleryScene(const engine::SceneContext& context);
