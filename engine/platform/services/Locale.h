#pragma once
#include <string>

namespace engine
{
// The user's language as an ISO 639 code in lower case ("fa", "en"); empty when the system does not say.
class Locale
{
public:
    virtual ~Locale() = default;
    virtual std::string LanguageCode() = 0;
    // ISO 3166 country in upper case ("IR"), empty when not given.
    virtual std::string CountryCode() = 0;
};
} // namespace engine
