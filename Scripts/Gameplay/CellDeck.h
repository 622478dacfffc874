#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <cstdint>
#include <vector>

namespace engine
{
class Prefab;
}

namespace Tessel::Scripts::Gameplay::Managers
{
class FieldManager;
}

namespace Tessel::Scripts::Gameplay
{
class Item;
class Shape;

// One tray slot. It holds at most one piece, shown at tray scale, and fades the piece when it fits nowhere.
// The fit is worked out again only when the filled cells, the piece or its blocks change, and the fade is
// applied then too.
class CellDeck : public engine::Component
{
public:
    static constexpr float kTrayScale = 0.5f;
    static constexpr float kAppearDuration = 0.5f;
    static constexpr float kFitAlpha = 1.0f;
    static constexpr float kNoFitAlpha = 0.1f;

    engine::WeakRef<Shape> shape;
    const engine::Prefab* fxTemplate = nullptr;
    engine::WeakRef<Managers::FieldManager> field;

    bool IsEmpty() const { return !shape; }

    // Puts `randomShape` (or none) in the slot; it grows in from scale 0.
    void FillCell(Shape* randomShape);
    // Returns the slot's piece to its pool and empties the slot.
    void ClearCell();
    // Empties the slot without touching the piece (the tray returns it itself).
    void Forget();
    static void SetShapeTransparency(Shape* shape, float alpha);

    // The opacity the piece was last shown at (1 with no piece).
    float GetShownAlpha() const { return _shownAlpha; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    // What the shown fade was worked out from.
    struct Shown
    {
        struct Block
        {
            const Item* item;
            engine::Vector2Int position;
            uint32_t repaints;
            bool operator==(const Block&) const = default;
        };
        uint64_t filledVersion = 0;
        const Managers::FieldManager* field = nullptr;
        const Shape* shape = nullptr;
        std::vector<Block> blocks;
    };
    // Whether `_shown` still describes `s` on `f`; when not, it is made to.
    bool StillShown(const Shape& s, const Managers::FieldManager* f);

    Managers::FieldManager* Field();
    float _shownAlpha = kFitAlpha;
    Shown _shown;
};
} // namespace Tessel::Scripts::Gameplay
