// The serialisable dictionary and the small helpers.
#include "Scripts/Utils/SerializableDictionary.h"
#include "Scripts/Utils/StringUtlis.h"
#include "Scripts/Utils/TimeUtils.h"
#include "Scripts/Utils/TransformUtils.h"
#include "Scripts/Utils/TryAddComponent.h"
#include "Scripts/Utils/VectorUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Image.h"
#include "tests/engine/core/EngineFixture.h"

using namespace Tessel::Scripts::Utils;
using engine::Vector2Int;
using engine::Vector3;

namespace
{
using Dictionary = SerializableDictionary<std::string, int>;

// Stands in for the deserialiser: the two lists are filled first, because OnAfterDeserialize()
// builds the dictionary from them.
Dictionary Read(std::vector<std::string> keys, std::vector<int> values)
{
    Dictionary d;
    d.keys = std::move(keys);
    d.values = std::move(values);
    d.OnAfterDeserialize();
    return d;
}

TEST(SerializableDictionaryTest, ARepeatedKeyKeepsItsFirstValueAndTheListsStayAsRead)
{
    // Lookup and list views differ on a repeated key: Find("a") gives the first value, 1, while
    // Count() and At(2) still include the later pair {"a", 3}.
    Dictionary d = Read({"a", "b", "a"}, {1, 2, 3});
    EXPECT_EQ(*d.Find("a"), 1);
    EXPECT_EQ(*d.Find("b"), 2);
    EXPECT_EQ(d.Count(), 3u);
    EXPECT_EQ(d.Pairs().size(), 3u);
    EXPECT_EQ(d.At(2), (Dictionary::Pair{"a", 3}));
    // The search follows list order: 1 is not above 1, so "b" with 2 is the first match, ahead of
    // the second "a".
    EXPECT_EQ(d.First([](const auto& p) { return p.second > 1; }), (Dictionary::Pair{"b", 2}));
    EXPECT_FALSE(d.Any([](const auto& p) { return p.second > 3; }));
}

// Writes and removals show at once in every view, and what was removed stays removed.
TEST(SerializableDictionaryTest, ChangesShowInCountsAndViewsAndRemovedKeysStayGone)
{
    Dictionary d = Read({"a", "b"}, {1, 2});
    d.Set("c", 4);
    EXPECT_EQ(d.Count(), 3u);
    EXPECT_EQ(d.At(2), (Dictionary::Pair{"c", 4}));
    EXPECT_EQ(d.GetKeys().size(), 3u);

    EXPECT_TRUE(d.Remove("a"));
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_TRUE(d.Remove("c"));
    // Removing an absent key is no error, it just returns false.
    EXPECT_FALSE(d.Remove("c"));
    EXPECT_FALSE(d.ContainsKey("a")) << "an emptied map is not read again from old lists";
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_TRUE(d.GetKeys().empty());

    Dictionary stored;
    stored.Set("x", 7);
    // Must run before the lists are read: it writes the entries to keys and values, which the
    // second dictionary is then built from.
    stored.OnBeforeSerialize();
    Dictionary back = Read(stored.keys, stored.values);
    int v = 0;
    EXPECT_TRUE(back.TryGetValue("x", v));
    EXPECT_EQ(v, 7);
}

TEST(SerializableDictionaryTest, ListsOfDifferentLengthsAreAnErrorAndNothingIsThrown)
{
    engine::LogCapture log;
    // Pairs are made up to the shorter list, so "a" and "b" are kept and the third value, which
    // has no key, is dropped.
    Dictionary d = Read({"a", "b"}, {1, 2, 3});
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "there are 2 keys and 3 values after deserialization. Make sure that both key and value "
                     "types are serializable."));
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_TRUE(d.ContainsKey("b"));
    EXPECT_EQ(d.Find("z"), nullptr);
    // With no match First() logs an error instead of throwing, so only the log is checked.
    d.First([](const auto&) { return false; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No element satisfying the predicate was found."));
}

TEST(TimeUtilsTest, TimeTexts)
{
    struct Case
    {
        std::string got, want;
    };
    // From 24 hours on the text changes to days and hours: 50 hours are 2 days and 2 hours.
    // Fractions of a second are dropped and negative times show as zero. With a limit of 100, true
    // gives the time left, 100 - 30 = 70 seconds, and false the time past it, 130 - 100 = 30.
    const Case cases[] = {
        {TimeUtils::GetTimeString(1, 5, 9), "01:05:09"},
        {TimeUtils::GetTimeString(50, 0, 0), "2d 02h"},
        {TimeUtils::GetTimeString(23, 59, 59), "23:59:59"},
        {TimeUtils::GetTimeString(125.5f), "00:02:05"},
        {TimeUtils::GetTimeString(3600.0f * 30), "1d 06h"},
        {TimeUtils::GetTimeString(-5.0f), "00:00:00"},
        {TimeUtils::GetTimeString(30.0f, 100.0f, true), "00:01:10"},
        {TimeUtils::GetTimeString(130.0f, 100.0f, false), "00:00:30"},
        {TimeUtils::GetTimeString(30.0f, 0.0f, true), "00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);

    struct Parse
    {
        const char* text;
        int seconds;
    };
    // Exactly three numeric parts are needed, 3600 + 2 * 60 + 3 = 3723; anything else gives 0.
    for (const Parse& p : {Parse{"01:02:03", 3723}, Parse{"1:2", 0}, Parse{"", 0}, Parse{"a:b:c", 0},
                           Parse{"1:2:3:4", 0}, Parse{"0:0:59", 59}})
        EXPECT_EQ(TimeUtils::GetTimeInSeconds(p.text), p.seconds) << p.text;
}

TEST(StringUtlisTest, CamelCaseAndWholeNumbers)
{
    // A run of capitals stays together up to its last letter, which starts the next word, as in
    // "HTML Parser". Digits start no word.
    for (const auto& [in, out] : {std::pair{"CamelCaseSplit", "Camel Case Split"},
                                  {"already split", "already split"},
                                  {"HTMLParser", "HTML Parser"},
                                  {"levelNumber2", "level Number2"},
                                  {"", ""}})
        EXPECT_EQ(StringUtlis::CamelCaseSplit(in), out) << in;

    engine::LogCapture log;
    struct Case
    {
        const char* text;
        int value;
        bool whole;
    };
    // Outer spaces and a single sign are accepted. Trailing letters, fractions and numbers too
    // large for an int are refused as a whole, not cut short.
    for (const Case& c : {Case{"42", 42, true}, Case{" -7 ", -7, true}, Case{"+3", 3, true},
                          Case{"12abc", 0, false}, Case{"abc", 0, false}, Case{"", 0, false},
                          Case{"1.5", 0, false}, Case{"99999999999", 0, false}, Case{"+-1", 0, false}})
    {
        int v = -1;
        EXPECT_EQ(StringUtlis::TryToInt(c.text, v), c.whole) << c.text;
        // ToInt() returns 0 on failure, so its result alone cannot tell bad text from a real zero;
        // TryToInt() can.
        EXPECT_EQ(StringUtlis::ToInt(c.text), c.value) << c.text;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'12abc' is not a whole number"));
}

TEST(VectorUtilsTest, OffsetRowNeighbours)
{
    EXPECT_EQ(VectorUtils::SnapZ({1, 2, 3}), Vector3(1, 2, 0));
    EXPECT_EQ(VectorUtils::SnapZCamera({1, 2, 3}), Vector3(1, 2, -10));
    // On an even row an odd column moves down by one, 3 to 2; on an odd row 3 stays.
    EXPECT_EQ(VectorUtils::SnapRow({3, 2}), Vector2Int(2, 2));
    EXPECT_EQ(VectorUtils::SnapRow({3, 1}), Vector2Int(3, 1));
    struct Case
    {
        Vector2Int from, dir, to;
    };
    // Alternate rows are shifted, so a diagonal step changes the column only on one side. From
    // even row 2, up-left keeps column 2 and up-right gives 3; from odd row 3, down-right keeps 2
    // and down-left gives 1.
    for (const Case& c :
         {Case{{2, 2}, {1, 0}, {3, 2}}, Case{{2, 2}, {-1, 1}, {2, 3}}, Case{{2, 2}, {1, 1}, {3, 3}},
          Case{{2, 3}, {1, -1}, {2, 2}}, Case{{2, 3}, {-1, -1}, {1, 2}}})
        EXPECT_EQ(VectorUtils::GetNext(c.from, c.dir), c.to);
    // Truncates towards zero: -1.7 becomes -1, where rounding down would give -2.
    EXPECT_EQ(VectorUtils::ToV2Int(engine::Vector2(2.9f, -1.7f)), Vector2Int(2, -1));
    // Converting NaN or an out-of-range float to int is undefined in C++, so such parts must come
    // out as 0.
    EXPECT_EQ(VectorUtils::ToV2Int(engine::Vector2(1e20f, NAN)), Vector2Int(0, 0));
}

class TransformUtilsTest : public EngineFixture
{
};

TEST_F(TransformUtilsTest, MovingAParentLeavesItsChildrenWhereTheyWere)
{
    auto* root = engine::GameObject::Create("Root");
    auto* parent = engine::GameObject::Create("Parent", root);
    auto* a = engine::GameObject::Create("A", parent);
    auto* b = engine::GameObject::Create("B", parent);
    a->transform()->SetPosition({1, 1, 0});
    b->transform()->SetPosition({2, 2, 0});
    // Takes a child and moves that child's parent. The children keep their world positions, but
    // their order is reversed, so B is now child 0.
    TransformUtils::SetParentPosition(a->transform(), {10, 0, 0});
    EXPECT_EQ(parent->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(a->transform()->position(), Vector3(1, 1, 0));
    EXPECT_EQ(b->transform()->position(), Vector3(2, 2, 0));
    EXPECT_EQ(parent->transform()->GetChild(0), b->transform()) << "children come back in reverse order";

    auto* image = TryAddComponent::AddComponentIfNotExists<engine::Image>(a);
    // The overload for a transform must find the component just added and return it, not add a
    // second one.
    EXPECT_EQ(TryAddComponent::AddComponentIfNotExists<engine::Image>(a->transform()), image);
    TransformUtils::SetParentPosition(root->transform(), {5, 5, 5}); // no parent: nothing to move
    EXPECT_EQ(root->transform()->position(), Vector3(0, 0, 0));
}
} // namespace
