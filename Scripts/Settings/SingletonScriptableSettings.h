#pragma once
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include <memory>
#include <string>

namespace Tessel::Scripts::Settings
{
// The one settings asset of type T, loaded from "Settings/" + T's type name on first use and cached.
// T names itself with a static `TypeName()` ("GameSettings").
template <class T> class SingletonScriptableSettings
{
public:
    static std::shared_ptr<T> instance()
    {
        [[maybe_unused]] static const bool registered =
            engine::GlobalState::Register("Settings/" + std::string(T::TypeName()), [] { Forget(); });
        if (!_instance) _instance = engine::AssetDatabase::Load<T>("Settings/" + std::string(T::TypeName()));
        return _instance;
    }
    static void Forget() { _instance.reset(); }

private:
    static inline std::shared_ptr<T> _instance;
};
} // namespace Tessel::Scripts::Settings
