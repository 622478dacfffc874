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
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

namespace engine
{
namespace
{
int g_users = 0;
int g_fitSystem = 0;
int g_layoutSystem = 0;
int g_drawSystem = 0;
DrawList g_list;

// A graphic's quads as the draw pass last made them, with what they were made from and where they went.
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
    uint32_t first = 0;  // the first vertex in the list last built
    uint64_t remade = 0; // the update that last made them again
    bool Made(const Graphic* g, const UiDrawContext& ctx) const
    {
        return graphic == g && g->QuadsFollowState() && version == g->dirtyVersion() &&
               transforms == ctx.transformVersions && alpha == ctx.alpha && tint == g->tint() &&
               worldToScreen == ctx.worldToScreen && clipped == ctx.clipped && (!clipped || clip == ctx.clip);
    }
    void Remember(const Graphic* g, const UiDrawContext& ctx)
    {
        graphic = g;
        version = g->dirtyVersion();
        transforms = ctx.transformVersions;
        alpha = ctx.alpha;
        tint = g->tint();
        worldToScreen = ctx.worldToScreen;
        clipped = ctx.clipped;
        clip = ctx.clip;
    }
};
// In the order the pass meets them, one for each graphic drawn (the first g_keptCount); good while nothing
// reaching the layout changes (ChangeSerial).
std::vector<KeptQuads> g_kept;
size_t g_keptCount = 0;
uint64_t g_keptLayout = 0;
// The list the last whole build or update left, the change serial it stood for, and what it was built over.
uint64_t g_builtVersion = 0;
uint64_t g_builtSerial = 0;
std::vector<Canvas*> g_builtCanvases;
std::vector<Matrix4> g_builtMatrices;
// Kept entries by graphic, sorted, made when an update first needs them after a whole build.
std::vector<std::pair<const Graphic*, uint32_t>> g_byGraphic;
bool g_byGraphicStale = true;
// Kept from update to update for their room.
DrawList g_fresh;
std::vector<Vertex> g_run;
std::vector<GameObject*> g_path;
uint64_t g_updates = 0;
UiSystem::DrawListUpdates g_counts;
// The frame loop's reset drops the systems; the users go with their scene.
[[maybe_unused]] const bool g_registered = GlobalState::Register("ui",
                                                                 []
                                                                 {
                                                                     g_users = 0;
                                                                     g_fitSystem = g_layoutSystem =
                                                                         g_drawSystem = 0;
                                                                     g_list.Clear();
                                                                     g_kept.clear();
                                                                     g_keptCount = 0;
                                                                     g_keptLayout = 0;
                                                                     g_builtVersion = g_builtSerial = 0;
                                                                     g_builtCanvases.clear();
                                                                     g_builtMatrices.clear();
                                                                     g_byGraphic.clear();
                                                                     g_byGraphicStale = true;
                                                                     g_fresh.Clear();
                                                                     g_run.clear();
                                                                     g_path.clear();
                                                                     g_updates = 0;
                                                                     g_counts = {};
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

// What the walk starts a canvas with: its mapping, and the groups and transforms above it.
void Begin(Canvas* canvas, UiDrawContext& ctx, CanvasGroup::Effect& effect)
{
    ctx = {};
    ctx.canvas = canvas;
    ctx.worldToScreen = canvas->WorldToScreenMatrix();
    effect = {};
    if (GameObject* p = canvas->gameObject()->parent()) effect = CanvasGroup::EffectOn(p);
    ctx.alpha = effect.alpha;
    for (GameObject* p = canvas->gameObject()->parent(); p; p = p->parent())
        ctx.transformVersions += p->transform()->version();
}

// What `go` adds for everything drawn on and under it: its transform, its opacity group, its mask (`mask`
// gets the mask's screen rectangle). False when nothing there is drawn.
bool Enter(GameObject* go, UiDrawContext& ctx, CanvasGroup::Effect& effect, std::optional<Rect>& mask)
{
    if (!go->activeInHierarchy() || go->isPendingDestroy()) return false;
    ctx.transformVersions += go->transform()->version();
    if (const auto* group = go->GetComponent<CanvasGroup>(); group && group->enabled())
    {
        if (group->ignoreParentGroups()) effect = {};
        effect.alpha *= group->alpha();
        effect.interactable = effect.interactable && group->interactable();
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts();
        ctx.alpha = effect.alpha;
    }
    if (const auto* m = go->GetComponent<RectMask>(); m && m->enabled())
        if (const auto* rt = go->transform()->As<RectTransform>())
        {
            const Rect r = ScreenBounds(rt, ctx);
            ctx.clip = ctx.clipped ? ctx.clip.Intersect(r) : r;
            ctx.clipped = true;
            mask = r;
        }
    return true;
}

void VisitGraphics(GameObject* go, const UiDrawContext& ctx, const CanvasGroup::Effect& effect,
                   const UiSystem::GraphicVisitor& onGraphic)
{
    for (const auto& c : go->components())
        if (auto* g = c->As<Graphic>(); g && g->enabled() && !g->IsDestroyed()) onGraphic(g, ctx, effect);
}

void Visit(GameObject* go, UiDrawContext ctx, CanvasGroup::Effect effect,
           const UiSystem::GraphicVisitor& onGraphic, const UiSystem::ClipVisitor& onClip)
{
    std::optional<Rect> mask;
    if (!Enter(go, ctx, effect, mask)) return;
    if (mask && onClip) onClip(&*mask);
    VisitGraphics(go, ctx, effect, onGraphic);
    for (size_t i = 0; i < go->children().size(); ++i)
        Visit(go->children()[i].get(), ctx, effect, onGraphic, onClip);
    if (mask && onClip) onClip(nullptr);
}

// The context the walk of `canvas` has as it reaches `go` (under it, or the canvas's own object), before
// go's own step; false when the walk never gets there.
bool ContextAbove(Canvas* canvas, GameObject* go, UiDrawContext& ctx, CanvasGroup::Effect& effect)
{
    Begin(canvas, ctx, effect);
    g_path.clear();
    for (GameObject* p = go; p != canvas->gameObject(); p = p->parent())
        g_path.push_back(p->parent());
    for (auto it = g_path.rbegin(); it != g_path.rend(); ++it)
        if (std::optional<Rect> mask; !Enter(*it, ctx, effect, mask)) return false;
    return true;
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

// Makes `g`'s quads into `part`, under the clip the list has there.
void Make(DrawList& part, Graphic* g, const UiDrawContext& ctx)
{
    part.Clear();
    if (ctx.clipped) part.PushClip(ctx.clip);
    g->Populate(part, ctx);
}

const KeptQuads* FindKept(const Graphic* g)
{
    if (g_byGraphicStale)
    {
        g_byGraphic.clear();
        for (size_t i = 0; i < g_keptCount; ++i)
            g_byGraphic.emplace_back(g_kept[i].graphic, static_cast<uint32_t>(i));
        std::sort(g_byGraphic.begin(), g_byGraphic.end());
        g_byGraphicStale = false;
    }
    const auto it = std::lower_bound(g_byGraphic.begin(), g_byGraphic.end(), std::make_pair(g, uint32_t{0}));
    return it != g_byGraphic.end() && it->first == g ? &g_kept[it->second] : nullptr;
}

// Writes what the changes since the last build or update reach over `list`'s vertices; false when it
// cannot (something else changed, or a graphic's quads no longer have their shape): the whole list is
// built then. What was written before a false is right for its state and is kept for that build.
class InPlaceUpdate
{
public:
    explicit InPlaceUpdate(DrawList& list) : _list(list) { _run.clear(); }

    bool Run(const std::vector<Canvas*>& canvases)
    {
        if (_list.version() != g_builtVersion || g_keptLayout != ChangeSerial::layoutValue() ||
            canvases != g_builtCanvases)
            return false;
        for (size_t i = 0; i < canvases.size(); ++i)
            if (canvases[i]->WorldToScreenMatrix() != g_builtMatrices[i]) return false;
        struct Source
        {
            const GameObject* object;
            ChangeSerial::Reach reach;
        };
        Source sources[64];
        size_t count = 0;
        if (!ChangeSerial::DrawnChangedSince(g_builtSerial,
                                             [&](const GameObject* go, ChangeSerial::Reach reach)
                                             {
                                                 if (count < std::size(sources)) sources[count] = {go, reach};
                                                 ++count;
                                             }) ||
            count > std::size(sources))
            return false;
        ++g_updates;
        for (size_t i = 0; i < count && _ok; ++i)
            Remake(const_cast<GameObject*>(sources[i].object), sources[i].reach, canvases);
        Flush();
        return _ok;
    }

private:
    void Remake(GameObject* go, ChangeSerial::Reach reach, const std::vector<Canvas*>& canvases)
    {
        for (Canvas* canvas : canvases)
        {
            GameObject* top = canvas->gameObject();
            bool under = false; // go is the canvas's object or under it
            bool above = false; // the canvas's object is under go
            for (const GameObject* p = go; p && !under; p = p->parent())
                under = p == top;
            for (const GameObject* p = top->parent(); p && !under && !above; p = p->parent())
                above = p == go;
            UiDrawContext ctx;
            CanvasGroup::Effect effect;
            const auto visit = [this](Graphic* g, const UiDrawContext& c, const CanvasGroup::Effect& e)
            { MakeAgain(g, c, e); };
            if (under)
            {
                if (!ContextAbove(canvas, go, ctx, effect)) return;
                if (reach == ChangeSerial::Reach::Subtree)
                    Visit(go, ctx, effect, visit, {});
                else if (std::optional<Rect> mask; Enter(go, ctx, effect, mask))
                    VisitGraphics(go, ctx, effect, visit);
                return;
            }
            // What is above a canvas draws nothing itself, but carries it.
            if (above && reach == ChangeSerial::Reach::Subtree)
            {
                Begin(canvas, ctx, effect);
                Visit(top, ctx, effect, visit, {});
            }
        }
    }

    void MakeAgain(Graphic* g, const UiDrawContext& ctx, const CanvasGroup::Effect& effect)
    {
        if (!_ok) return;
        auto* kept = const_cast<KeptQuads*>(FindKept(g));
        // Drawn now and not before, or the other way round: the list's structure changes.
        if ((kept != nullptr) != (effect.alpha > 0.0f))
        {
            _ok = false;
            return;
        }
        if (!kept || kept->remade == g_updates) return;
        kept->remade = g_updates;
        if (kept->Made(g, ctx)) return;
        Make(_fresh, g, ctx);
        if (!DrawList::SameShape(_fresh, kept->quads))
        {
            _ok = false;
            return;
        }
        const auto& now = _fresh.vertices();
        if (!now.empty() &&
            std::memcmp(now.data(), kept->quads.vertices().data(), now.size() * sizeof(Vertex)))
            Write(kept->first, now);
        // Copied, not swapped: each list keeps buffers of its own size, and nothing is allocated a frame.
        kept->quads = _fresh;
        kept->Remember(g, ctx);
    }

    // Neighbouring runs go over in one overwrite: the list logs each one.
    void Write(uint32_t first, const std::vector<Vertex>& vertices)
    {
        if (!_run.empty() && _runFirst + _run.size() != first) Flush();
        if (_run.empty()) _runFirst = first;
        _run.insert(_run.end(), vertices.begin(), vertices.end());
    }
    void Flush()
    {
        if (_ok && !_run.empty()) _list.OverwriteVertices(_runFirst, _run);
        _run.clear();
    }

    DrawList& _list;
    DrawList& _fresh = g_fresh;
    std::vector<Vertex>& _run = g_run;
    uint32_t _runFirst = 0;
    bool _ok = true;
};

void DrawPass()
{
    UiSystem::UpdateDrawList(g_list);
    if (Renderer* r = Renderer::Current()) r->Submit(g_list);
}
} // namespace

void UiSystem::Walk(Canvas* canvas, const GraphicVisitor& onGraphic, const ClipVisitor& onClip)
{
    if (!canvas) return;
    UiDrawContext ctx;
    CanvasGroup::Effect effect;
    Begin(canvas, ctx, effect);
    Visit(canvas->gameObject(), ctx, effect, onGraphic, onClip);
}

void UiSystem::BuildDrawList(DrawList& list)
{
    const uint64_t serial = ChangeSerial::value();
    list.Clear();
    // Sizes, anchors, structure or content changed: every graphic is made again.
    if (g_keptLayout != ChangeSerial::layoutValue())
    {
        g_kept.clear();
        g_keptLayout = ChangeSerial::layoutValue();
    }
    size_t next = 0;
    const auto populate = [&](Graphic* g, const UiDrawContext& ctx)
    {
        if (next == g_kept.size()) g_kept.emplace_back();
        KeptQuads& kept = g_kept[next++];
        // Made apart under the same clip (quads outside it are left out), then appended.
        if (!kept.Made(g, ctx))
        {
            Make(kept.quads, g, ctx);
            kept.Remember(g, ctx);
        }
        kept.first = static_cast<uint32_t>(list.vertices().size());
        list.Append(kept.quads);
    };
    g_builtCanvases = Canvas::ActiveRootCanvases();
    g_builtMatrices.clear();
    for (Canvas* canvas : g_builtCanvases)
    {
        FitToScreen(canvas);
        g_builtMatrices.push_back(canvas->WorldToScreenMatrix());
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
    g_keptCount = next;
    g_byGraphicStale = true;
    g_builtVersion = list.version();
    g_builtSerial = serial;
}

void UiSystem::UpdateDrawList(DrawList& list)
{
    // Nothing changed since the frame loop fitted the canvases this frame: nothing to fit or draw again.
    if (list.version() == g_builtVersion && ChangeSerial::value() == g_builtSerial) return;
    // Fitted first, so a canvas the screen moved counts among the changes.
    const std::vector<Canvas*> canvases = Canvas::ActiveRootCanvases();
    for (Canvas* canvas : canvases)
        FitToScreen(canvas);
    const uint64_t serial = ChangeSerial::value();
    if (InPlaceUpdate(list).Run(canvases))
    {
        g_builtVersion = list.version();
        g_builtSerial = serial;
        ++g_counts.inPlace;
        return;
    }
    BuildDrawList(list);
    ++g_counts.whole;
}

UiSystem::DrawListUpdates UiSystem::drawListUpdates()
{
    return g_counts;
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
