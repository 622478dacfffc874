#pragma once
#include "Scripts/Localization/SystemLanguage.h"
#include <optional>
#include <string>
#include <string_view>

namespace Tessel::Scripts::Localization
{
// Names and codes of the system languages: the name is the table's file name under "Localization/", the
// code the two-letter ISO 639 code the platform and the "Language" preference use.
class SystemLanguages
{
public:
    static std::string_view Name(SystemLanguage language);
    static std::optional<SystemLanguage> FromName(std::string_view name);
    // "fa", "en-US", "pt_BR" (case does not matter); Unknown for anything else.
    static SystemLanguage FromCode(std::string_view code);
    // Empty for Unknown.
    static std::string_view Code(SystemLanguage language);
    static bool IsRightToLeft(SystemLanguage language);
};
} // namespace Tessel::Scripts::Localization
