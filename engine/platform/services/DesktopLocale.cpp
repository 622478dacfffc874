/*
 * Reads the system's first preferred locale from SDL on every call and returns its language in
 * lower case or its country in upper case.
 */
#include "engine/platform/services/DesktopLocale.h"
#include <SDL.h>
#include <cctype>

namespace engine
{
namespace
{
std::string First(bool country)
{
    SDL_Locale* list = SDL_GetPreferredLocales();
    std::string out;
    if (list && list[0].language)
    {
        const char* raw = country ? list[0].country : list[0].language;
        if (raw)
            for (const char* c = raw; *c; ++c)
                out += char(country ? std::toupper(static_cast<unsigned char>(*c))
                                    : std::tolower(static_cast<unsigned char>(*c)));
    }
    // SDL hands the list over as one allocation the caller frees; a null list is fine, since
    // SDL_free ignores it.
    SDL_free(list);
    // "C" and "POSIX" name no language.
    if (!country && (out == "c" || out == "posix")) out.clear();
    return out;
}
} // namespace

std::string DesktopLocale::LanguageCode()
{
    return First(false);
}
std::string DesktopLocale::CountryCode()
{
    return First(true);
}
} // namespace engine
