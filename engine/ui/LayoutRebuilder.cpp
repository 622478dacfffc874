/*
 * Runs the layout pass over the active scene. Collect walks the hierarchy into a flat list of
 * nodes, which Rebuild sorts by depth and then visits twice per axis: deepest first to gather
 * sizes, then parents first to place children. The change serial stored after a pass lets
 * RebuildIfChanged skip frames in which nothing moved it.
 */
#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/ChangeSerial.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include <algorithm>

namespace engine
{
namespace
{
struct Node
{
    GameObject* go;
    int depth;
    std::vector<LayoutGroup*> groups;
    std::vector<ILayoutElement*> elements;
    ContentSizeFitter* fitter;
};

void Collect(GameObject* go, int depth, std::vector<Node>& out)
{
    // Returning before the recursion drops the whole subtree, not just this object.
    if (!go->activeInHierarchy() || go->isPendingDestroy()) return;
    Node n{go, depth, {}, {}, nullptr};
    for (const auto& c : go->components())
    {
        if (!c->enabled() || c->IsDestroyed()) continue;
        if (auto* g = c->As<LayoutGroup>()) n.groups.push_back(g);
        if (auto* e = c->As<ILayoutElement>()) n.elements.push_back(e);
        if (auto* f = c->As<ContentSizeFitter>()) n.fitter = f;
    }
    // An object without layout components gets no node, but its children are still visited, one
    // level deeper.
    if (!n.elements.empty() || n.fitter) out.push_back(std::move(n));
    for (size_t i = 0; i < go->children().size(); ++i)
        Collect(go->children()[i].get(), depth + 1, out);
}
struct LastPass
{
    const Scene* scene = nullptr;
    uint64_t serial = 0;
};

LastPass& Last()
{
    static LastPass last;
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("layout", [] { last = LastPass{}; });
    return last;
}
} // namespace

void LayoutRebuilder::RebuildAll()
{
    Rebuild(true);
}

void LayoutRebuilder::RebuildIfChanged()
{
    Rebuild(false);
}

void LayoutRebuilder::Rebuild(bool force)
{
    Scene* scene = Scene::Active();
    if (!scene) return;
    // Nothing that sizes or places a rectangle changed since the last pass: the layout stands as it is.
    LastPass& last = Last();
    if (!force && last.scene == scene && last.serial == ChangeSerial::layoutValue()) return;
    // Taken when the pass ends: a pass that settled changes nothing, so the next frame skips.
    struct Mark
    {
        LastPass& last;
        Scene* scene;
        // As a destructor this also runs on the early return for an empty node list, so a scene
        // without layout is not walked again until something changes.
        ~Mark()
        {
            last.scene = scene;
            last.serial = ChangeSerial::layoutValue();
        }
    } mark{last, scene};
    std::vector<Node> nodes;
    for (size_t i = 0; i < scene->roots().size(); ++i)
        Collect(scene->roots()[i].get(), 0, nodes);
    if (nodes.empty()) return;
    // Hierarchy order (parents before children); reversed for the bottom-up passes.
    std::vector<Node*> topDown;
    // These pointers refer into nodes, which must not grow from here on.
    for (auto& n : nodes)
        topDown.push_back(&n);
    std::stable_sort(topDown.begin(), topDown.end(),
                     [](const Node* a, const Node* b) { return a->depth < b->depth; });
    // Horizontal is finished, placement included, before vertical starts, so height calculations
    // can read final widths.
    for (int axis = 0; axis < 2; ++axis)
    {
        for (auto it = topDown.rbegin(); it != topDown.rend(); ++it)
        {
            for (ILayoutElement* e : (*it)->elements)
                axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
            // The fitter comes after the elements of its own object, whose sizes have just been
            // calculated, and before any group places children on this axis.
            if ((*it)->fitter) (*it)->fitter->SetLayout(axis);
        }
        for (Node* n : topDown)
            for (LayoutGroup* g : n->groups)
                axis == 0 ? g->SetLayoutHorizontal() : g->SetLayoutVertical();
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform*)
{
    Rebuild(true);
}
} // namespace engine
