/*
 * Maps languages to names and codes through one constant table, searched from the top with the
 * first match returned. FromCode first reduces a locale string to its language part and folds
 * related codes into one language before it searches. Code is its counterpart for storing a choice
 * and handles two Chinese variants apart from the table. Nothing here changes at run time.
 */
#include "Scripts/Localization/SystemLanguages.h"
#include <array>
#include <cctype>

namespace Tessel::Scripts::Localization
{
namespace
{
// The views point to string literals, so the names and codes handed out stay valid for the whole
// run.
struct Entry
{
    SystemLanguage language;
    std::string_view name;
    std::string_view code;
};

// A new language needs a row here before it can be found by name or by code. An empty code means
// that FromCode cannot return that row from its search.
constexpr std::array kLanguages = {
    Entry{SystemLanguage::Afrikaans, "Afrikaans", "af"},
    Entry{SystemLanguage::Arabic, "Arabic", "ar"},
    Entry{SystemLanguage::Basque, "Basque", "eu"},
    Entry{SystemLanguage::Belarusian, "Belarusian", "be"},
    Entry{SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    Entry{SystemLanguage::Catalan, "Catalan", "ca"},
    Entry{SystemLanguage::Chinese, "Chinese", "zh"},
    Entry{SystemLanguage::Czech, "Czech", "cs"},
    Entry{SystemLanguage::Danish, "Danish", "da"},
    Entry{SystemLanguage::Dutch, "Dutch", "nl"},
    Entry{SystemLanguage::English, "English", "en"},
    Entry{SystemLanguage::Estonian, "Estonian", "et"},
    Entry{SystemLanguage::Faroese, "Faroese", "fo"},
    Entry{SystemLanguage::Finnish, "Finnish", "fi"},
    Entry{SystemLanguage::French, "French", "fr"},
    Entry{SystemLanguage::German, "German", "de"},
    Entry{SystemLanguage::Greek, "Greek", "el"},
    Entry{SystemLanguage::Hebrew, "Hebrew", "he"},
    Entry{SystemLanguage::Hungarian, "Hungarian", "hu"},
    Entry{SystemLanguage::Icelandic, "Icelandic", "is"},
    Entry{SystemLanguage::Indonesian, "Indonesian", "id"},
    Entry{SystemLanguage::Italian, "Italian", "it"},
    Entry{SystemLanguage::Japanese, "Japanese", "ja"},
    Entry{SystemLanguage::Korean, "Korean", "ko"},
    Entry{SystemLanguage::Latvian, "Latvian", "lv"},
    Entry{SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    Entry{SystemLanguage::Norwegian, "Norwegian", "no"},
    Entry{SystemLanguage::Polish, "Polish", "pl"},
    Entry{SystemLanguage::Portuguese, "Portuguese", "pt"},
    Entry{SystemLanguage::Romanian, "Romanian", "ro"},
    Entry{SystemLanguage::Russian, "Russian", "ru"},
    Entry{SystemLanguage::SerboCroatian, "SerboCroatian", "sh"},
    Entry{SystemLanguage::Slovak, "Slovak", "sk"},
    Entry{SystemLanguage::Slovenian, "Slovenian", "sl"},
    Entry{SystemLanguage::Spanish, "Spanish", "es"},
    Entry{SystemLanguage::Swedish, "Swedish", "sv"},
    Entry{SystemLanguage::Thai, "Thai", "th"},
    Entry{SystemLanguage::Turkish, "Turkish", "tr"},
    Entry{SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    Entry{SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    Entry{SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    Entry{SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    Entry{SystemLanguage::Hindi, "Hindi", "hi"},
    Entry{SystemLanguage::Persian, "Persian", "fa"},
    Entry{SystemLanguage::Unknown, "Unknown", ""},
};
} // namespace

std::string_view SystemLanguages::Name(SystemLanguage language)
{
    for (const Entry& e : kLanguages)
        if (e.language == language) return e.name;
    // Reached only for a value without a row, since Unknown has its own.
    return "Unknown";
}

// The match is exact, including case: "english" finds nothing. "Unknown" is a row too, so it gives
// a language and not an empty result.
std::optional<SystemLanguage> SystemLanguages::FromName(std::string_view name)
{
    for (const Entry& e : kLanguages)
        if (e.name == name) return e.language;
    return std::nullopt;
}

SystemLanguage SystemLanguages::FromCode(std::string_view code)
{
    // The language part before a region ("en-US", "pt_BR"), in lower case.
    std::string lang;
    // "pt_BR" becomes "pt", and the dot cuts an encoding suffix in the same way: "ru.UTF-8"
    // becomes "ru".
    for (char c : code)
    {
        if (c == '-' || c == '_' || c == '.') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Covers an empty code and one that starts with a separator, such as "-US".
    if (lang.empty()) return SystemLanguage::Unknown;
    if (lang == "iw") return SystemLanguage::Hebrew; // the old code some systems still report
    // Bokmål and Nynorsk have codes of their own but share the single Norwegian row, whose code is
    // "no".
    if (lang == "nb" || lang == "nn") return SystemLanguage::Norwegian;
    // Serbian, Croatian and Bosnian share one row. Code gives "sh" for it, which the search below
    // maps back to the same language.
    if (lang == "sr" || lang == "hr" || lang == "bs") return SystemLanguage::SerboCroatian;
    // Only the plain Chinese row carries "zh", so "zh-TW" is cut to "zh" and gives Chinese.
    for (const Entry& e : kLanguages)
        if (!e.code.empty() && e.code == lang) return e.language;
    return SystemLanguage::Unknown;
}

std::string_view SystemLanguages::Code(SystemLanguage language)
{
    // Must come before the search: the rows of these two have an empty code, which ChooseLanguage
    // would treat as no choice.
    if (language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional)
        return "zh";
    for (const Entry& e : kLanguages)
        if (e.language == language) return e.code;
    return {};
}

// This list is separate from the table, so a new right-to-left language must be added here as
// well, or its labels keep their left-to-right alignment.
bool SystemLanguages::IsRightToLeft(SystemLanguage language)
{
    return language == SystemLanguage::Arabic || language == SystemLanguage::Hebrew ||
           language == SystemLanguage::Persian;
}
} // namespace Tessel::Scripts::Localization
