#pragma once
#include "engine/platform/services/Locale.h"

namespace engine
{
// A language set by the caller (tests, scripts); English until told otherwise.
class HeadlessLocale : public Locale
{
public:
    std::string LanguageCode() override { return _language; }
    std::string CountryCode() override { return _country; }
    void SetLanguage(std::string code, std::string country = {})
    {
        _language = std::move(code);
        _country = std::move(country);
    }

private:
    std::string _language = "en";
    std::string _country;
};
} // namespace engine
