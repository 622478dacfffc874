/*
 * Builds a full-screen countdown that plays the part of a rewarded video and reports to the caller
 * through the ad network's callbacks. Open assembles the widgets and returns the component that
 * drives them; Update counts the time down and Refresh shows it. Close, reached by the button or
 * Escape, reports the end and destroys the root object, and OnDestroy then tells the owner.
 */
#include "engine/platform/services/AdStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
// A rectangle anchored at `anchor` of its parent (0..1 each axis), centred there, offset and sized in
// reference units.
RectTransform* Place(const char* name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                     const Vector2& size)
{
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rect = RectTransform::Of(go);
    // With both anchors on one point, the size delta is the rectangle's whole size, not an
    // addition to the parent's.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(offset);
    rect->SetSizeDelta(size);
    return rect;
}

Image* Rounded(GameObject* go, const Color& color, float radius)
{
    auto* image = go->AddComponent<Image>();
    const Sprite sprite = ProceduralSprites::RoundedRect(128, 128, radius);
    image->SetSprite(sprite);
    // Slicing keeps the corners from stretching with the rectangle, but it needs a sprite that has
    // a border.
    image->SetType(sprite.hasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    image->SetColor(color);
    return image;
}
} // namespace

AdStandIn* AdStandIn::Open(const AdNetwork::Ad& ad, AdNetwork::ShowCallbacks callbacks, float seconds,
                           std::function<void()> onGone)
{
    GameObject* root = GameObject::CreateWith<RectTransform>("AdVideo");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution(CanvasScaler::kPortraitReference);
    scaler->SetMatchWidthOrHeight(0.5f);

    // The screen behind the video is not reachable while it plays.
    GameObject* backdrop = GameObject::CreateWith<RectTransform>("Backdrop", root);
    RectTransform::Of(backdrop)->SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(backdrop)->SetSizeDelta({0, 0});
    backdrop->AddComponent<Image>()->SetSprite(
        ProceduralSprites::Gradient(Color::FromRGBA32(8, 8, 16), Color::FromRGBA32(28, 26, 52)));

    const Color muted = Color::FromRGBA32(170, 170, 200);
    GameObject* screen = Place("Screen", root, {0.5f, 0.5f}, {0, 140}, {900, 560})->gameObject();
    Rounded(screen, Color::FromRGBA32(36, 36, 70), 40);
    // A play mark: a three-pointed star whose inner corners sit on its edges is a triangle.
    RectTransform* play = Place("Play", screen, {0.5f, 0.5f}, {10, 40}, {220, 220});
    play->SetLocalEulerAngles({0, 0, -90});
    auto* mark = play->gameObject()->AddComponent<Image>();
    mark->SetSprite(ProceduralSprites::Star(3, 128, 0.5f));
    mark->SetColor(Color::FromRGBA32(255, 255, 255, 210));
    TextLabel::Centred(Place("Caption", screen, {0.5f, 0}, {0, 70}, {860, 70})->gameObject(),
                       "Rewarded video", 46, muted);

    auto* self = root->AddComponent<AdStandIn>();
    self->_ad = ad;
    self->_callbacks = std::move(callbacks);
    self->_onGone = std::move(onGone);
    self->_seconds = seconds;
    // Starting equal to _seconds makes the progress bar begin empty.
    self->_remaining = seconds;

    // The screen's lower edge is 140 below the centre (560 / 2 - 140) and the track's upper edge
    // 216 below (230 - 14), leaving a gap of 76.
    GameObject* track = Place("Track", root, {0.5f, 0.5f}, {0, -230}, {900, 28})->gameObject();
    Rounded(track, Color::FromRGBA32(60, 58, 96), 14);
    GameObject* fill = GameObject::CreateWith<RectTransform>("Fill", track);
    // The fill covers the whole track throughout; only its fill amount grows, so the rectangle is
    // never resized.
    RectTransform::Of(fill)->SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(fill)->SetSizeDelta({0, 0});
    auto* bar = fill->AddComponent<Image>();
    bar->SetSprite(ProceduralSprites::RoundedRect(128, 28, 14));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetColor(Color::FromRGBA32(255, 196, 64));
    bar->SetFillAmount(0);
    self->_progress.Reset(bar);
    self->_countdown.Reset(TextLabel::Centred(
        Place("Countdown", root, {0.5f, 0.5f}, {0, -320}, {900, 90})->gameObject(), "", 54));

    // The offset is to the button's centre, so the margins from the corner are 40 across (150 -
    // 110) and 60 down (110 - 50).
    RectTransform* closeRect = Place("Close", root, {1, 1}, {-150, -110}, {220, 100});
    Rounded(closeRect->gameObject(), Color::FromRGBA32(80, 78, 120), 50);
    auto* close = closeRect->gameObject()->AddComponent<Button>();
    TextLabel::Centred(closeRect->gameObject(), "Close", 44);
    close->onClick.AddListener([self] { self->Close(); });
    self->_closeButton.Reset(close);
    // Writes the countdown's first text now, as the label was created empty.
    self->Refresh();
    return self;
}

void AdStandIn::Refresh()
{
    if (Text* text = _countdown.Get())
    {
        // Rounding up shows 2.3 seconds left as 3 and 0.4 as 1, so the text does not reach zero
        // while time is still left.
        const int whole = static_cast<int>(std::ceil(std::max(0.0f, _remaining)));
        text->SetText(_rewarded
                          ? "Reward earned. Close to collect"
                          : "Reward in " + std::to_string(whole) + (whole == 1 ? " second" : " seconds"));
    }
    // With 12 of 30 seconds left the bar stands at 1 - 12 / 30 = 0.6. A video of no length shows a
    // full bar instead of dividing by zero.
    if (Image* bar = _progress.Get()) bar->SetFillAmount(_seconds > 0 ? 1 - _remaining / _seconds : 1);
}

void AdStandIn::Update()
{
    if (_closed) return;
    // Reported from here and not from Open, so that the caller has its pointer back before the
    // first callback comes.
    if (!_opened)
    {
        _opened = true;
        if (_callbacks.opened) _callbacks.opened(_ad);
    }
    // Checked before the countdown moves, so Escape on the very frame that would have finished it
    // earns no reward.
    if (Input::GetKeyDown(KeyCode::Escape))
    {
        Close();
        return;
    }
    if (!_rewarded)
    {
        // Unscaled time keeps the countdown running while the game's time scale is zero.
        _remaining -= Time::unscaledDeltaTime();
        if (_remaining <= 0)
        {
            // Pinned to zero so that the overshoot of the last frame shows neither in the bar nor
            // in the dumped state.
            _remaining = 0;
            _rewarded = true;
            if (_callbacks.rewarded) _callbacks.rewarded(_ad);
        }
    }
    Refresh();
}

void AdStandIn::Close()
{
    if (_closed) return;
    // Set before the callbacks run, so a callback that calls Close again returns at once and
    // closed is reported a single time.
    _closed = true;
    // Closed before its first Update: opened is sent now, so a listener still hears it ahead of
    // closed.
    if (!_opened)
    {
        _opened = true;
        if (_callbacks.opened) _callbacks.opened(_ad);
    }
    if (_callbacks.closed) _callbacks.closed(_ad);
    Object::Destroy(gameObject());
}

void AdStandIn::OnDestroy()
{
    // Also runs when something other than Close destroys the object; the owner is told then,
    // though the closed callback is not sent.
    if (_onGone) _onGone();
}

void AdStandIn::DumpState(nlohmann::json& state) const
{
    state["adShowing"] = !_closed;
    state["adRemaining"] = _remaining;
    state["adRewarded"] = _rewarded;
    state["adResponseId"] = _ad.responseId;
}
} // namespace engine
