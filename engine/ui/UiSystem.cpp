#include "engine/ui/UiSystem.h"
#include "engine/automation/SceneDump.h"
#include "engine/core/ChangeSerial.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <optional>

namespace engine
{
namespace
{
int g_users = 0;
int g_fitSystem = 0;
int g_layoutSystem = 0;
int g_drawSystem = 0;
DrawList g_list;
uint64_t g_listSerial = 0; // the change serial g_list was built at

// A graphic's quads as the draw pass last made them, with what they were made from.
struct KeptQuads
{
    const Graphic* graphic = nullptr;
    uint64_t version = 0;
    uint64_t transforms = 0;
    float alpha = 0;
    Color tint;
    Matrix4 worldToScreen{1.0f};
    bool clipped = false;
    Rect clip;
    DrawList quads;

    bool Made(const Graphic* g, const UiDrawContext& ctx) const
    {
        return graphic == g && version == g->dirtyVersion() && transforms == ctx.transformVersions &&
               alpha == ctx.alpha && tint == g->tint() && worldToScreen == ctx.worldToScreen &&
               clipped == ctx.clipped && (!clipped || clip == ctx.clip);
    }
};
// In the order the pass meets them; good while nothing reaching the layout changes (ChangeSerial).
std::vector<KeptQuads> g_kept;
uint64_t g_keptLayout = 0;
// The frame loop's reset drops the systems; the users go with their scene.
[[maybe_unused]] const bool g_registered = GlobalState::Register("ui",
                                                                 []
                                                                 {
                                                                     g_users = 0;
                                                                     g_fitSystem = g_layoutSystem =
                                                                         g_drawSystem = 0;
                                                                     g_list.Clear();
                                                                     g_listSerial = 0;
                                                                     g_kept.clear();
                                                                     g_keptLayout = 0;
                                                                 });

Rect ScreenBounds(const RectTransform* rt, const UiDrawContext& ctx)
{
    Vector3 w[4];
    rt->GetWorldCorners(w);
    Vector2 mn = ctx.ToScreen(w[0]), mx = mn;
    for (int i = 1; i < 4; ++i)
    {
        const Vector2 s = ctx.ToScreen(w[i]);
        mn = glm::min(mn, s);
        mx = glm::max(mx, s);
    }
    return Rect::MinMax(mn, mx);
}

void Visit(GameObject* go, UiDrawContext ctx, CanvasGroup::Effect effect,
           const UiSystem::GraphicVisitor& onGraphic, const UiSystem::ClipVisitor& onClip)
{
    if (!go->activeInHierarchy() || go->isPendingDestroy()) return;
    ctx.transformVersions += go->transform()->version();
    if (const auto* group = go->GetComponent<CanvasGroup>(); group && group->enabled())
    {
        if (group->ignoreParentGroups()) effect = {};
        effect.alpha *= group->alpha();
        effect.interactable = effect.interactable && group->interactable();
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts();
        ctx.alpha = effect.alpha;
    }
    bool masked = false;
    if (const auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled())
        if (const auto* rt = go->transform()->As<RectTransform>())
        {
            const Rect r = ScreenBounds(rt, ctx);
            ctx.clip = ctx.clipped ? ctx.clip.Intersect(r) : r;
            ctx.clipped = true;
            masked = true;
            if (onClip) onClip(&r);
        }
    for (const auto& c : go->components())
        if (auto* g = c->As<Graphic>(); g && g->enabled() && !g->IsDestroyed()) onGraphic(g, ctx, effect);
    for (size_t i = 0; i < go->children().size(); ++i)
        Visit(go->children()[i].get(), ctx, effect, onGraphic, onClip);
    if (masked && onClip) onClip(nullptr);
}

// The screen's size and the scaler's factor as they are now.
void FitToScreen(Canvas* canvas)
{
    if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
    canvas->UpdateCanvasRect();
}

void FitAll()
{
    for (Canvas* canvas : Canvas::ActiveRootCanvases())
        FitToScreen(canvas);
}

void DrawPass()
{
    // Nothing that is drawn changed since the list was built (ChangeSerial): it is submitted as it is.
    const uint64_t serial = ChangeSerial::value();
    if (serial != g_listSerial)
    {
        UiSystem::BuildDrawList(g_list);
        g_listSerial = serial;
    }
    if (Renderer* r = Renderer::Current()) r->Submit(g_list);
}
} // namespace

void UiSystem::Walk(Canvas* canvas, const GraphicVisitor& onGraphic, const ClipVisitor& onClip)
{
    if (!canvas) return;
    UiDrawContext ctx;
    ctx.canvas = canvas;
    ctx.worldToScreen = canvas->WorldToScreenMatrix();
    // Groups above the canvas object count too.
    CanvasGroup::Effect effect;
    if (GameObject* p = canvas->gameObject()->parent()) effect = CanvasGroup::EffectOn(p);
    ctx.alpha = effect.alpha;
    for (GameObject* p = canvas->gameObject()->parent(); p; p = p->parent())
        ctx.transformVersions += p->transform()->version();
    Visit(canvas->gameObject(), ctx, effect, onGraphic, onClip);
}

void UiSystem::BuildDrawList(DrawList& list)
{
    list.Clear();
    // Sizes, anchors, structure or content changed: every graphic is made again.
    if (g_keptLayout != ChangeSerial::layoutValue())
    {
        g_kept.clear();
        g_keptLayout = ChangeSerial::layoutValue();
    }
    size_t next = 0;
    DrawList fresh;
    const auto populate = [&](Graphic* g, const UiDrawContext& ctx)
    {
        if (!g->QuadsFollowState())
        {
            g->Populate(list, ctx);
            return;
        }
        if (next == g_kept.size()) g_kept.emplace_back();
        KeptQuads& kept = g_kept[next++];
        if (!kept.Made(g, ctx))
        {
            // Made apart under the same clip (quads outside it are left out), then appended.
            fresh.Clear();
            if (list.HasClip()) fresh.PushClip(list.CurrentClip());
            g->Populate(fresh, ctx);
            kept = {g,           g->dirtyVersion(), ctx.transformVersions,
                    ctx.alpha,   g->tint(),         ctx.worldToScreen,
                    ctx.clipped, ctx.clip,          std::move(fresh)};
            fresh = DrawList();
        }
        list.Append(kept.quads);
    };
    for (Canvas* canvas : Canvas::ActiveRootCanvases())
    {
        FitToScreen(canvas);
        Walk(
            canvas,
            [&](Graphic* g, const UiDrawContext& ctx, const CanvasGroup::Effect& effect)
            {
                if (effect.alpha <= 0.0f) return;
                populate(g, ctx);
            },
            [&](const Rect* r)
            {
                if (r)
                    list.PushClip(*r);
                else
                    list.PopClip();
            });
    }
}

const DrawList& UiSystem::lastDrawList()
{
    return g_list;
}

void UiSystem::RunLayout()
{
    LayoutRebuilder::RebuildAll();
}

std::vector<UiSystem::Hit> UiSystem::RaycastAll(const Vector2& point)
{
    std::vector<Hit> hits;
    auto canvases = Canvas::ActiveRootCanvases();
    for (Canvas* canvas : canvases)
    {
        FitToScreen(canvas);
        Walk(canvas,
             [&](Graphic* g, const UiDrawContext& ctx, const CanvasGroup::Effect& effect)
             {
                 if (!g->raycastTarget() || !effect.blocksRaycasts) return;
                 if (ctx.clipped && !ctx.clip.Contains(point)) return;
                 if (!g->Raycast(point, ctx)) return;
                 hits.push_back({g, ctx, effect.interactable});
             });
    }
    // Drawn last is on top.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool UiSystem::ScreenRectOf(const GameObject* go, Rect& out)
{
    if (!go) return false;
    const auto* rt = go->transform()->As<RectTransform>();
    if (!rt) return false;
    Canvas* canvas = go->GetComponentInParent<Canvas>(true);
    UiDrawContext ctx;
    if (canvas)
    {
        // A nested canvas draws through its root.
        while (!canvas->isRootCanvas())
            canvas = canvas->gameObject()->parent()->GetComponentInParent<Canvas>(true);
        ctx.worldToScreen = canvas->WorldToScreenMatrix();
    }
    out = ScreenBounds(rt, ctx);
    return true;
}

void UiSystem::Acquire()
{
    // Installed afresh on every enable: a frame loop reset (tests) may have dropped the old systems.
    ++g_users;
    FrameLoop::Instance().RemoveSystem(g_fitSystem);
    FrameLoop::Instance().RemoveSystem(g_layoutSystem);
    FrameLoop::Instance().RemoveSystem(g_drawSystem);
    // A window resized between frames is fitted before any script converts a pointer through the canvas.
    g_fitSystem = FrameLoop::Instance().AddSystem(FrameLoop::Phase::Input, FitAll);
    g_layoutSystem = FrameLoop::Instance().AddSystem(FrameLoop::Phase::Layout,
                                                     [] { LayoutRebuilder::RebuildIfChanged(); });
    g_drawSystem = FrameLoop::Instance().AddSystem(FrameLoop::Phase::Draw, DrawPass);
    SceneDump::SetScreenRectProvider(
        [](GameObject* go) -> std::optional<Rect>
        {
            Rect r;
            if (UiSystem::ScreenRectOf(go, r)) return r;
            return std::nullopt;
        });
}

void UiSystem::Release()
{
    if (g_users <= 0 || --g_users > 0) return;
    FrameLoop::Instance().RemoveSystem(g_fitSystem);
    FrameLoop::Instance().RemoveSystem(g_layoutSystem);
    FrameLoop::Instance().RemoveSystem(g_drawSystem);
    g_fitSystem = g_layoutSystem = g_drawSystem = 0;
}
} // namespace engine
