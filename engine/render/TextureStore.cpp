#include "engine/render/TextureStore.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/render/SdlImageIO.h"
#include <algorithm>
#include <memory>
#include <unordered_map>

namespace engine
{
namespace
{
struct Store
{
    std::vector<std::unique_ptr<TextureData>> slots; // id - 1
    std::unordered_map<std::string, TextureId> byPath;
    // By id - 1, beside the slots: what makes a texture's pixels, kept so that dropped pixels can be made
    // again. Get runs for every texture drawn, so its check is an index, not a search.
    std::vector<std::function<std::vector<uint32_t>()>> painters;
    int alive = 0;
};

Store& S()
{
    static Store store;
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("textures", [] { TextureStore::Clear(); });
    return store;
}

// Versions never repeat across the run, even after Clear reuses ids, so a backend's cache
// keyed on (id, version) can never show a stale image.
uint32_t NextVersion()
{
    static uint32_t version = 0;
    return ++version;
}

void FitPixels(int& width, int& height, std::vector<uint32_t>& pixels, std::string_view what)
{
    if (width < 0 || height < 0)
    {
        Log::Warning("TextureStore: negative size for " + std::string(what) + ", made empty");
        width = height = 0;
    }
    const size_t need = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (pixels.size() != need)
    {
        if (pixels.size() < need)
            Log::Warning("TextureStore: too few pixels for " + std::string(what) +
                         ", padded with transparent");
        pixels.resize(need, 0);
    }
}
} // namespace

TextureId TextureStore::Create(int width, int height, std::vector<uint32_t> pixels, std::string name)
{
    FitPixels(width, height, pixels, name);
    auto data = std::make_unique<TextureData>();
    data->width = width;
    data->height = height;
    data->pixels = std::move(pixels);
    data->version = NextVersion();
    data->name = std::move(name);
    S().slots.push_back(std::move(data));
    ++S().alive;
    return static_cast<TextureId>(S().slots.size());
}

TextureId TextureStore::CreatePainted(int width, int height, std::function<std::vector<uint32_t>()> paint,
                                      std::string name)
{
    if (!paint) return Create(width, height, {}, std::move(name));
    auto data = std::make_unique<TextureData>();
    data->width = std::max(0, width);
    data->height = std::max(0, height);
    data->version = NextVersion();
    data->name = std::move(name);
    S().slots.push_back(std::move(data));
    ++S().alive;
    const auto id = static_cast<TextureId>(S().slots.size());
    S().painters.resize(S().slots.size());
    S().painters[id - 1] = std::move(paint);
    return id;
}

void TextureStore::Update(TextureId id, int width, int height, std::vector<uint32_t> pixels)
{
    if (id == 0 || id > S().slots.size() || !S().slots[id - 1])
    {
        Log::Warning("TextureStore: update of unknown texture " + std::to_string(id));
        return;
    }
    if (id <= S().painters.size()) S().painters[id - 1] = nullptr; // these pixels are made nowhere else
    TextureData& data = *S().slots[id - 1];
    FitPixels(width, height, pixels, data.name);
    data.width = width;
    data.height = height;
    data.pixels = std::move(pixels);
    data.version = NextVersion();
}

void TextureStore::Release(TextureId id)
{
    if (id == 0 || id > S().slots.size() || !S().slots[id - 1]) return;
    auto& slot = S().slots[id - 1];
    for (auto it = S().byPath.begin(); it != S().byPath.end(); ++it)
        if (it->second == id)
        {
            S().byPath.erase(it);
            break;
        }
    slot.reset();
    if (id <= S().painters.size()) S().painters[id - 1] = nullptr;
    --S().alive;
}

const TextureData* TextureStore::Get(TextureId id)
{
    if (id == 0 || id > S().slots.size()) return nullptr;
    TextureData* data = S().slots[id - 1].get();
    if (data && data->pixels.empty() && data->width > 0 && data->height > 0 && id <= S().painters.size() &&
        S().painters[id - 1])
    {
        // A copy: a painter that makes another texture may grow the list.
        const auto paint = S().painters[id - 1];
        std::vector<uint32_t> pixels = paint();
        FitPixels(data->width, data->height, pixels, data->name);
        data->pixels = std::move(pixels);
    }
    return data;
}

const TextureData* TextureStore::Peek(TextureId id)
{
    return id == 0 || id > S().slots.size() ? nullptr : S().slots[id - 1].get();
}

bool TextureStore::DropPixels(TextureId id)
{
    if (!Has(id) || id > S().painters.size() || !S().painters[id - 1]) return false;
    std::vector<uint32_t>().swap(S().slots[id - 1]->pixels);
    return true;
}

bool TextureStore::Has(TextureId id)
{
    return id != 0 && id <= S().slots.size() && S().slots[id - 1];
}

TextureId TextureStore::LoadFile(std::string_view path)
{
    const std::string key(path);
    if (auto it = S().byPath.find(key); it != S().byPath.end()) return it->second;
    int width = 0;
    int height = 0;
    std::string error;
    if (!SdlImageIO::ReadSize(path, width, height, error))
    {
        Log::Error("Cannot load image \"" + key + "\": " + error);
        return 0;
    }
    // Only the header is read now: the pixels are decoded when first drawn, and again after a drop. A file
    // that turns out damaged, or is gone since, reads as transparent.
    const TextureId id = CreatePainted(
        width, height,
        [key, width, height]
        {
            TextureData image;
            std::string why;
            if (SdlImageIO::Load(key, image, why) && image.width == width && image.height == height)
                return std::move(image.pixels);
            if (why.empty()) why = "its size changed";
            Log::Error("Cannot read image \"" + key + "\": " + why);
            return std::vector<uint32_t>(static_cast<size_t>(width) * height, 0u);
        },
        key);
    S().byPath[key] = id;
    return id;
}

int TextureStore::Count()
{
    return S().alive;
}

void TextureStore::Clear()
{
    S().slots.clear();
    S().byPath.clear();
    S().painters.clear();
    S().alive = 0;
}
} // namespace engine
