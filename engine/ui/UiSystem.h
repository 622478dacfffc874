#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDrawContext.h"
#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{
class Canvas;
class DrawList;
class Graphic;

// The UI's per-frame work: fitting the root canvases to the screen (FrameLoop Input phase, and again before
// every raycast and draw), the layout pass (Layout phase) and the draw pass (Draw phase), installed while any
// canvas is enabled. The draw pass fills one DrawList from every root canvas in sorting order and hands
// it to Renderer::Current().
class UiSystem
{
public:
    // A graphic as the walk meets it: its draw context and the groups' combined effect.
    using GraphicVisitor = std::function<void(Graphic*, const UiDrawContext&, const CanvasGroup::Effect&)>;
    using ClipVisitor = std::function<void(const Rect*)>; // a rectangle when a mask starts, none when it ends

    // Walks a canvas's active hierarchy in draw order.
    static void Walk(Canvas* canvas, const GraphicVisitor& onGraphic, const ClipVisitor& onClip = {});

    // Fits every root canvas to the screen and fills `list` with all of them (cleared first).
    static void BuildDrawList(DrawList& list);
    // Brings `list` up to what BuildDrawList would make now (the draw pass does this each frame). When `list`
    // is what this pass made last and only looks and placements changed since, only what they reach is made
    // again, and where its quads keep their shape they are written over the list's vertices in place;
    // anything else builds the whole list.
    static void UpdateDrawList(DrawList& list);
    // How many times UpdateDrawList built the whole list, and how many it wrote changes in place.
    struct DrawListUpdates
    {
        uint64_t whole = 0;
        uint64_t inPlace = 0;
    };
    static DrawListUpdates drawListUpdates();
    // The list built by the last draw pass.
    static const DrawList& lastDrawList();
    // Runs the layout pass now (a script or test that needs positions before the frame's layout phase).
    static void RunLayout();

    struct Hit
    {
        Graphic* graphic = nullptr;
        UiDrawContext ctx;
        bool interactable = true;
    };
    // Raycast-target graphics under a screen point, topmost first. Groups with blocksRaycasts off and
    // masked-out parts are skipped.
    static std::vector<Hit> RaycastAll(const Vector2& screenPoint);

    // The screen rectangle (pixels, bottom-left origin) of an object with a RectTransform under a canvas.
    static bool ScreenRectOf(const class GameObject* go, Rect& out);

    // Reference counted by enabled canvases.
    static void Acquire();
    static void Release();
};
} // namespace engine
