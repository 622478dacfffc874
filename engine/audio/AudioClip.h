#pragma once
#include "engine/core/Object.h"
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
// A sound file (WAV or OGG Vorbis) known by path. The playing backend decodes it on first use.
// Clips loaded through Load are shared for the whole run, one per resolved path.
class AudioClip : public Object
{
public:
    enum class Format
    {
        Wav,
        Ogg,
    };

    // "Sounds/Click" (searched under the content root with .wav, then .ogg) or a file path with its
    // extension. A missing or unreadable file logs "Audio clip not found: <path>" and gives none.
    static AudioClip* Load(std::string_view path);
    // Opens one file, uncached (the asset database owns what this returns).
    static std::unique_ptr<AudioClip> Open(const std::string& file);
    // Where Load looks for paths without extension; TESSEL content directory by default.
    static void SetContentRoot(std::string root);
    static const std::string& contentRoot();
    // Drops every backend's decoded data (the device is closing).
    static void ReleaseAllNative();

    const std::string& file() const { return _file; }
    Format format() const { return _format; }
    // Seconds; 0 when the header does not tell.
    float length() const { return _length; }

    // The backend's decoded form, opaque here.
    const std::shared_ptr<void>& native() const { return _native; }
    void SetNative(std::shared_ptr<void> data) const { _native = std::move(data); }

private:
    AudioClip(std::string name, std::string file, Format format, float length);

    std::string _file;
    Format _format;
    float _length;
    mutable std::shared_ptr<void> _native;
};
} // namespace engine
