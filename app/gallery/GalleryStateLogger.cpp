/*
 * Logs each state entry with a running count, raised before logging, so the first entry shows 1.
 */
#include "app/gallery/GalleryStateLogger.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Log.h"
#include <string>

void GalleryStateLogger::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& stateInfo, int)
{
    ++entries;
    engine::Log::Info("Gallery button entered " + stateInfo.name + " (" + std::to_string(entries) + ")");
}
