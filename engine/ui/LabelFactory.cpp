/*
 * Keeps two process-wide callbacks through which widgets create and change labels, and forwards
 * calls to them once Install has run. Uninstall, also registered with GlobalState, empties both,
 * after which the calls quietly do nothing.
 */
#include "engine/ui/LabelFactory.h"
#include "engine/core/GlobalState.h"

namespace engine
{
namespace
{
LabelFactory::CreateFn g_create;
LabelFactory::SetTextFn g_setText;
[[maybe_unused]] const bool g_registered =
    GlobalState::Register("label factory", [] { LabelFactory::Uninstall(); });
} // namespace

void LabelFactory::Install(CreateFn create, SetTextFn setText)
{
    g_create = std::move(create);
    g_setText = std::move(setText);
}

void LabelFactory::Uninstall()
{
    g_create = nullptr;
    g_setText = nullptr;
}

bool LabelFactory::installed()
{
    return static_cast<bool>(g_create);
}

Graphic* LabelFactory::CreateLabel(GameObject* parent, const std::string& text, float fontSize,
                                   const Color& color)
{
    // Returns null without a factory or a parent, so callers must check the result; SetText
    // accepts that null.
    return g_create && parent ? g_create(parent, text, fontSize, color) : nullptr;
}

void LabelFactory::SetText(Graphic* label, const std::string& text)
{
    if (label && g_setText) g_setText(label, text);
}
} // namespace engine
