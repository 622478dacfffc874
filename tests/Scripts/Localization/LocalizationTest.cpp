/*
 * Checks how a text is found for a language and how it reaches the labels. A look-up uses the
 * chosen language, or else the device's, and returns the entry for the key from that language's
 * table, with English as the fallback for a missing table and the caller's text for a missing
 * entry. Labels add placeholder values from the game and the preference store and follow a change
 * of language. The fixture starts each of its tests with an empty content folder and reset
 * modules, so tables and the device language are set before the first look-up.
 */
#include "Scripts/Gameplay/Managers/TimerManager.h"
#include "Scripts/Localization/LanguageSelectionGame.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/LocalizedLabel.h"
#include "Scripts/Localization/PlaceholderManager.h"
#include "Scripts/Localization/SystemLanguages.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/platform/services/HeadlessLocale.h"
#include "engine/platform/services/Services.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <unistd.h>

using namespace Tessel::Scripts;
using Localization::LocalizationManager;
using Localization::LocalizedLabel;
using Localization::PlaceholderManager;
using Localization::SystemLanguage;

namespace
{
// A scene over a content folder of its own, so a test writes exactly the tables it needs.
class LocalizationTest : public ::testing::Test
{
protected:
    std::filesystem::path root;
    engine::Scene scene;

    void SetUp() override
    {
        // The process id and the test's name keep test processes that run at the same time out of
        // each other's folders.
        root = std::filesystem::temp_directory_path() /
               ("tessel-locale-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Localization");
        // The reset comes before the content root and the active scene are set, as it would clear
        // both.
        engine::GlobalState::ResetAll();
        engine::AssetDatabase::SetContentRoot(root);
        engine::Scene::SetActive(&scene);
    }
    void TearDown() override
    {
        // The scene is destroyed with the fixture, so the engine has to drop its address first.
        // The folder goes last because a test may keep its preference store in it.
        engine::Scene::SetActive(nullptr);
        engine::GlobalState::ResetAll();
        std::filesystem::remove_all(root);
    }
    void Table(const std::string& language, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the table is complete on
        // disk before the next look-up. Binary mode keeps line ends as the test wrote them.
        std::ofstream(root / "Localization" / (language + ".txt"), std::ios::binary) << text;
    }
    // Needs the headless services to be in use, which is the state after a reset. A test that
    // resets midway sets the language again afterwards.
    static void Device(const std::string& code) { engine::Services::headlessLocale()->SetLanguage(code); }
    LocalizedLabel* Label(const std::string& key, const std::string& text)
    {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Label");
        auto* label = go->AddComponent<LocalizedLabel>();
        label->SetKey(key, text);
        return label;
    }
};

TEST(LanguageTableTest, EntriesFollowTheFileRules)
{
    struct Case
    {
        const char* name;
        const char* text;
        LocalizationManager::Table table;
    };
    // A line is split at its first colon and both halves are trimmed: in the second case the
    // spaces around A and the tab and spaces around one all go.
    const Case cases[] = {
        {"colons after the first belong to the value", "TITLE: Hello: World", {{"TITLE", "Hello: World"}}},
        {"key and value are trimmed", "  A  :\t one \n", {{"A", "one"}}},
        {"lines without a colon and empty lines are skipped", "no colon\n\nB:two\n", {{"B", "two"}}},
        {"a later line replaces an earlier one", "C:first\nC:second", {{"C", "second"}}},
        {"an empty value is kept as empty", "D:", {{"D", ""}}},
        {"no text, no entries", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationManager::Parse(c.text), c.table) << c.name;
    // Line ends of either kind must give the same table; a carriage return kept in a value would
    // make the two differ.
    EXPECT_EQ(LocalizationManager::Parse("X: 1\r\nY: 2\r\n"), LocalizationManager::Parse("X: 1\nY: 2\n"));
}

TEST(LanguageTableTest, LanguageCodesAndNames)
{
    struct Case
    {
        const char* code;
        SystemLanguage language;
    };
    // Case is ignored and a region after a hyphen or an underscore is cut off, so en-US reads as
    // en. The code iw is the older one for Hebrew; a code that is not known, the empty one
    // included, gives Unknown.
    const Case cases[] = {{"fa", SystemLanguage::Persian},    {"FA", SystemLanguage::Persian},
                          {"en-US", SystemLanguage::English}, {"pt_BR", SystemLanguage::Portuguese},
                          {"iw", SystemLanguage::Hebrew},     {"xx", SystemLanguage::Unknown},
                          {"", SystemLanguage::Unknown}};
    for (const Case& c : cases)
        EXPECT_EQ(Localization::SystemLanguages::FromCode(c.code), c.language) << c.code;
    EXPECT_EQ(Localization::SystemLanguages::Name(SystemLanguage::Persian), "Persian");
    EXPECT_TRUE(Localization::SystemLanguages::IsRightToLeft(SystemLanguage::Persian));
    EXPECT_FALSE(Localization::SystemLanguages::IsRightToLeft(SystemLanguage::English));
}

// The shipped tables: one set of keys, no empty text, the same placeholders in every language.
TEST(ShippedLanguageTablesTest, EveryKeyIsInEveryTableWithTheSamePlaceholders)
{
    engine::GlobalState::ResetAll();
    engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
    const auto english = engine::AssetDatabase::LoadText("Localization/English");
    const auto persian = engine::AssetDatabase::LoadText("Localization/Persian");
    ASSERT_TRUE(english && persian);
    const auto en = LocalizationManager::Parse(*english);
    const auto fa = LocalizationManager::Parse(*persian);
    // Without this, a nearly empty table would pass the loops below with little or nothing
    // compared.
    EXPECT_GT(en.size(), 10u);
    // Collects the names between braces, without the braces, as a set: a translation may put
    // placeholders in another order or repeat one, but may not drop or add a name.
    const auto placeholders = [](const std::string& text)
    {
        static const std::regex word(R"(\{(\w+)\})");
        std::set<std::string> out;
        for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it)
            out.insert((*it)[1]);
        return out;
    };
    for (const auto& [key, text] : en)
    {
        SCOPED_TRACE(key);
        EXPECT_FALSE(text.empty());
        const auto it = fa.find(key);
        // Stops here on a missing key, because the next check reads through the iterator.
        ASSERT_NE(it, fa.end()) << "missing in Persian";
        EXPECT_FALSE(it->second.empty());
        EXPECT_EQ(placeholders(text), placeholders(it->second));
    }
    for (const auto& [key, text] : fa)
        EXPECT_TRUE(en.count(key)) << key << " missing in English";
    engine::GlobalState::ResetAll();
}

TEST_F(LocalizationTest, TheDeviceLanguageTableServesAndAMissingKeyShowsTheAuthoredText)
{
    Table("English", "PLAY: Play\n");
    Table("Persian", "PLAY: بازی\n");
    Device("fa");
    // No load is asked for: the first look-up picks the table by the device's language.
    EXPECT_EQ(LocalizationManager::GetText("PLAY", "x"), "بازی");
    EXPECT_EQ(LocalizationManager::GetText("NOPE", "Authored"), "Authored");
    EXPECT_EQ(LocalizationManager::GetText("", "No key {foo}"), "No key {foo}");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), SystemLanguage::Persian);
    EXPECT_TRUE(LocalizationManager::IsRightToLeft());
}

TEST_F(LocalizationTest, ALanguageWithoutATableFallsBackToEnglishAndStaysThere)
{
    Table("English", "PLAY: Play\n");
    Device("ja");
    engine::LogCapture log;
    // The fallback has to last: later look-ups must still answer in English, and the current
    // language has to change from Japanese to English with it.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(LocalizationManager::GetText("PLAY", "x"), "Play");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Localization file for Japanese not found. Falling back to English."));
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), SystemLanguage::English);
    EXPECT_FALSE(LocalizationManager::IsRightToLeft());
}

TEST_F(LocalizationTest, WithoutAnEnglishTableAnErrorIsLoggedAndTheAuthoredTextsShow)
{
    Device("ja");
    engine::LogCapture log;
    EXPECT_EQ(LocalizationManager::GetText("PLAY", "Play"), "Play");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Localization file for English not found. Showing the authored texts."));
    EXPECT_EQ(LocalizationManager::GetText("OTHER", "Other"), "Other");
    EXPECT_EQ(log.Count("Localization file for English not found. Showing the authored texts."), 1)
        << "said once, not at every look-up";
    LocalizedLabel* label = Label("PLAY", "Authored");
    EXPECT_EQ(label->text(), "Authored");
}

// A choice made in the settings outlives the next look-up and a restart, and a cleared choice gives the
// device's language back.
TEST_F(LocalizationTest, AChosenLanguageLastsAcrossLookupsAndRestarts)
{
    Table("English", "PLAY: Play\n");
    Table("Persian", "PLAY: بازی\n");
    const auto data = root / "data";
    ASSERT_TRUE(engine::PlayerPrefs::Open(data));
    Device("en");
    // Made before the choice, so it shows that labels already in the scene are refreshed.
    LocalizedLabel* label = Label("PLAY", "x");
    EXPECT_EQ(label->text(), "Play");

    LocalizationManager::ChooseLanguage(SystemLanguage::Persian);
    EXPECT_EQ(label->text(), "بازی") << "labels on screen follow the choice";
    EXPECT_EQ(LocalizationManager::GetText("PLAY", "x"), "بازی") << "the next look-up keeps the choice";
    EXPECT_EQ(engine::PlayerPrefs::GetString(System::PrefKeys::Language), "fa");

    // Plays a restart: the store is closed, the modules are reset, and the store is opened again
    // from the same folder. The device is English on both sides, so Persian can come only from the
    // stored choice.
    engine::PlayerPrefs::Close();
    engine::Scene::SetActive(nullptr);
    engine::GlobalState::ResetAll();
    engine::AssetDatabase::SetContentRoot(root);
    ASSERT_TRUE(engine::PlayerPrefs::Open(data));
    Device("en");
    EXPECT_EQ(LocalizationManager::GetText("PLAY", "x"), "بازی") << "after a restart";

    // Unknown stands for no choice: the stored key is removed, and the device's English decides
    // again.
    LocalizationManager::ChooseLanguage(SystemLanguage::Unknown);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(System::PrefKeys::Language));
    EXPECT_EQ(LocalizationManager::GetText("PLAY", "x"), "Play");
    engine::PlayerPrefs::Close();
}

TEST_F(LocalizationTest, PlaceholdersAreFilledFromTheGameAndTheStore)
{
    engine::PlayerPrefs::SetInt(System::PrefKeys::Level, 7);
    engine::PlayerPrefs::SetString(System::PrefKeys::Stage, "2");
    engine::PlayerPrefs::SetFloat("ratio", 0.5f);
    struct Case
    {
        const char* input;
        const char* output;
    };
    // Stored values of different types all come out as text. A name found neither in the game nor
    // in the store stays as it is, as do empty braces, a name with a space and an unclosed brace.
    // No timer exists yet, so the time left reads 00:00.
    const Case cases[] = {
        {"Level {level} of {stage}", "Level 7 of 2"},
        {"{ratio}", "0.5"},
        {"{foo} stays", "{foo} stays"},
        {"{} {a b} {level", "{} {a b} {level"},
        {"{timeLeft}", "00:00"},
        {"+{continueTimerBonus}s", "+30s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceholderManager::ReplacePlaceholders(c.input), c.output) << c.input;

    auto* timer = engine::GameObject::Create("Timer")->AddComponent<Gameplay::Managers::TimerManager>();
    // Seconds are cut, not rounded, so 59.5 gives 00:59; 75 is one minute and 15 seconds, 01:15.
    for (const auto& [seconds, text] : {std::pair{59.5f, "00:59"}, {600.0f, "10:00"}, {75.0f, "01:15"}})
    {
        timer->remainingTime = seconds;
        EXPECT_EQ(PlaceholderManager::GetPlaceholderValue("timeLeft"), text) << seconds;
    }
    EXPECT_EQ(PlaceholderManager::Fill("Best {bestScore}, {bestScore}", "bestScore", "12"), "Best 12, 12");
}

TEST_F(LocalizationTest, ALabelShowsItsKeyTextAndKeepsATextSetByCodeAsItsOwn)
{
    Table("English", "LEVEL: Level {level}\nSIDE: Side\n");
    Table("Persian", "LEVEL: مرحله {level}\nSIDE: کنار\n");
    engine::PlayerPrefs::SetInt(System::PrefKeys::Level, 3);
    Device("en");
    LocalizedLabel* level = Label("LEVEL", "Level ?");
    EXPECT_EQ(level->text(), "Level 3");
    engine::PlayerPrefs::SetInt(System::PrefKeys::Level, 4);
    level->UpdateText();
    EXPECT_EQ(level->text(), "Level 4") << "placeholders are filled again, not frozen at the first value";

    LocalizedLabel* score = Label("", "0");
    // With no key, the text set by code becomes the original text, which the update then shows
    // again.
    score->SetText("120");
    score->UpdateText();
    EXPECT_EQ(score->text(), "120");
    EXPECT_EQ(score->originalText, "120");

    LocalizedLabel* owned = Label("SIDE", "x");
    // Setting a text on a label with a key drops the key; otherwise switching the object off and
    // on could bring back Side from the table.
    owned->SetText("Side 2");
    owned->gameObject()->SetActive(false);
    owned->gameObject()->SetActive(true);
    EXPECT_EQ(owned->text(), "Side 2") << "a text set by code outlives a re-enable";
    EXPECT_TRUE(owned->instanceID.empty());

    LocalizedLabel* side = Label("SIDE", "Side");
    // The alignment set here is mirrored for Persian but not lost, so going back to English gives
    // MiddleLeft again.
    side->SetAlignment(engine::TextAnchor::MiddleLeft);
    side->UpdateText();
    EXPECT_EQ(side->alignment(), engine::TextAnchor::MiddleLeft);
    LocalizationManager::ChooseLanguage(SystemLanguage::Persian);
    EXPECT_EQ(side->text(), "کنار");
    EXPECT_EQ(side->alignment(), engine::TextAnchor::MiddleRight) << "Persian reads from the right";
    EXPECT_EQ(level->text(), "مرحله 4");
    LocalizationManager::ChooseLanguage(SystemLanguage::English);
    EXPECT_EQ(side->alignment(), engine::TextAnchor::MiddleLeft);
}

// The settings' switch steps through the languages that have a table, and each choice is kept.
TEST_F(LocalizationTest, TheLanguageSwitchStepsThroughTheTablesAndKeepsTheChoice)
{
    Table("English", "LANGUAGE_NAME: English\n");
    Table("Persian", "LANGUAGE_NAME: فارسی\n");
    Device("en");
    LocalizedLabel* caption = Label("LANGUAGE_NAME", "x");
    auto* selection = caption->gameObject()->AddComponent<Localization::LanguageSelectionGame>();
    // Only languages with a table are listed, so the switch has two stops and the second press
    // returns to English.
    selection->FillLanguages();
    EXPECT_EQ(selection->cultures,
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Persian}));
    EXPECT_EQ(selection->GetSelectedLanguage(), SystemLanguage::English);

    selection->OnChangeLanguage();
    EXPECT_EQ(caption->text(), "فارسی");
    EXPECT_EQ(engine::PlayerPrefs::GetString(System::PrefKeys::Language), "fa");
    selection->OnChangeLanguage();
    EXPECT_EQ(caption->text(), "English");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), SystemLanguage::English);
}

// The text component orders and shapes Persian when it lays out: the fixing step must hand it the logical
// order, or the text would show reversed.
TEST(FixFarsiTextTest, KeepsTheLogicalOrder)
{
    // The samples mix Persian with digits, Latin text and colour tags, where a reordering step
    // would move something; each must come back unchanged.
    for (const char* text : {"بهترین: 12", "Level 3", "ادامه با 30 ثانیه", "<color=#fff>سلام</color>"})
        EXPECT_EQ(LocalizedLabel::FixFarsiText(text), text);
    EXPECT_EQ(LocalizedLabel::FixFarsiText(""), "");
}
} // namespace
