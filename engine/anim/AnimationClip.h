#pragma once
#include "engine/anim/AnimatedValue.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/DataAsset.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
struct AnimationBinding;

// Keyframed curves on properties of an object or of its descendants (by relative path of names).
//
// JSON form:
//   { "name": "popup_show", "length": 0.5, "loop": false,
//     "curves": [ { "path": "Panel", "property": "RectTransform.sizeDelta.x", "interpolation": "linear",
//                   "keys": [[0, 100], [0.5, 300]] } ] }
// Keys are [time, value] or {"time", "value", "interpolation"}; interpolation is "linear", "constant" or
// "smooth". Without "length" the clip lasts until its last key.
class AnimationClip : public DataAsset
{
public:
    struct Curve
    {
        std::string path;                          // "" = the animated object itself
        const AnimationBinding* binding = nullptr; // never none in a clip
        AnimationCurve curve;
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name) { SetName(std::move(name)); }

    // False (and a log line) when the property has no binding.
    bool AddCurve(std::string path, std::string_view property, AnimationCurve curve);
    const std::vector<Curve>& curves() const { return _curves; }

    // Seconds; the explicit length, else the last key's time.
    float length() const;
    void SetLength(float seconds) { _length = seconds; }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Maps a time in seconds into the clip: wrapped when looping, clamped otherwise.
    float LocalTime(double time, bool loop) const;

    // Appends what the clip sets at `time` (clip-local seconds) below `root`; missing objects are skipped.
    void Sample(GameObject& root, float time, std::vector<AnimatedValue>& out) const;
    // Samples and writes at once.
    void SampleAndApply(GameObject& root, float time) const;

    // Parses the JSON form above; none and an error line when it is malformed.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json,
                                                   std::string_view fallbackName = {});
    // As a data asset ("Animations/ButtonPress"); a malformed file fails the load.
    void Read(const nlohmann::json& json) override;
    // Fills this clip from the JSON form; false with the reason in `error`.
    bool Parse(const nlohmann::json& json, std::string& error);

private:
    std::vector<Curve> _curves;
    float _length = -1; // < 0: last key
    bool _loop = false;
};
} // namespace engine
