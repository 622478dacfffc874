#pragma once
#include "engine/render/TextureStore.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include <memory>
#include <string>

namespace engine
{
struct TextLayoutResult;

// A UI label: UTF-8 text shaped and ordered for any mix of Latin and Persian, laid out in its rectangle and
// drawn as one texture (white glyphs tinted by the colour; colour tags keep their own colour). Layouts are
// cached and the texture is rasterised again only when the text or a setting changes (or the canvas scale
// does).
class Text : public Graphic, public ILayoutElement
{
public:
    ~Text() override;

    const std::string& text() const { return _text; }
    void SetText(std::string text);

    // A font name ("Fonts/NotoSans-Regular"); empty: the global font of the FontLibrary.
    const std::string& font() const { return _settings.font; }
    void SetFont(std::string name);
    FontStyle fontStyle() const { return _settings.style; }
    void SetFontStyle(FontStyle style);
    float fontSize() const { return _settings.fontSize; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return _settings.alignment; }
    void SetAlignment(TextAnchor alignment);
    // Word wrap at the rectangle's width (off: lines run past it).
    bool wrap() const { return _settings.wrap; }
    void SetWrap(bool wrap);
    TextOverflow overflow() const { return _settings.overflow; }
    void SetOverflow(TextOverflow overflow);
    float lineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool richText() const { return _settings.richText; }
    void SetRichText(bool rich);
    TextDirection direction() const { return _settings.direction; }
    void SetDirection(TextDirection direction);
    bool bestFit() const { return _settings.bestFit; }
    void SetBestFit(bool on, float minSize, float maxSize);

    // The size the whole text wants: unwrapped width, and height when wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    float GetPreferredSize(int axis) const override
    {
        return axis == 0 ? preferredWidth() : preferredHeight();
    }

    // What the last draw used (none before the first draw or with an empty text).
    const TextLayoutResult* currentLayout() const { return _layout.get(); }
    TextureId texture() const { return _texture; }
    // How many times this label was rasterised, for tests.
    int rasterizeCount() const { return _rasterizeCount; }

    void Populate(DrawList& list, const UiDrawContext& ctx) override;
    void DumpState(nlohmann::json& state) const override;

protected:
    void OnDestroy() override;

private:
    void Changed();
    // Pixels per layout unit along the rectangle's width (its height when it has no width).
    float PixelScale(const UiDrawContext& ctx) const;
    void ReleaseTexture();
    void Rebuild(const TextSettings& settings, std::string key);

    // What the last texture was made from, besides the settings (their changes bump dirtyVersion).
    struct BuildInputs
    {
        uint64_t dirty = 0;
        uint64_t fontGeneration = 0;
        float scale = 0, width = 0, height = 0;
        bool operator==(const BuildInputs&) const = default;
    };
    BuildInputs _builtInputs;

    std::string _text;
    TextSettings _settings;
    std::shared_ptr<const TextLayoutResult> _layout;
    std::string _builtKey;
    TextureId _texture = 0;
    int _bitmapWidth = 0;
    int _bitmapHeight = 0;
    int _originX = 0;
    int _originY = 0;
    int _rasterizeCount = 0;
};
} // namespace engine
