#pragma once
#include "engine/platform/services/Locale.h"

namespace engine
{
// The first of the system's preferred locales, as SDL reads them (LANG and friends on Linux).
class DesktopLocale : public Locale
{
public:
    std::string LanguageCode() override;
    std::string CountryCode() override;
};
} // namespace engine
