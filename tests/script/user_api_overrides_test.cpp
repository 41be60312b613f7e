// User overrides against the landed engine: the override record each command hands the engine,
// the results by target kind and the log lines; the level arithmetic against exact fractions.
#include "playback/api_test_support.h"
#include "user_api_log_capture.h"

#include "script/user_api_overrides.h"

#include "components/lx_engine/playback/command_operand.h"
#include "components/lx_engine/playback/playback_command.h"
#include "model/programming/crossfade_path.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

using UserApi::OverrideChannels;
using UserApi::OverrideKind;
using UserApi::OverrideResult;
using UserApiTest::LoggedLine;

using UserApiTest::script;
constexpr std::int32_t bit29 = 1 << 29;
constexpr std::int32_t bit30 = 1 << 30;

class UserApiOverrides : public ApiTest::EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        emptyGroup = addGroup(Archive::INVALID_OBJECT, 9, {});
        smooth = addCommitted(Archive::ObjectPtr<CrossfadePath>::create(QStringLiteral("Smooth"),
                                                                        CurveSamples::Samples()));
        addCommitted(Archive::ObjectPtr<CrossfadePath>::create(QStringLiteral("SMOOTH"),
                                                               CurveSamples::Samples()));
        PlaybackAPI::setCommandObserver([this](const PlaybackCommand& c, bool, bool) {
            std::lock_guard<std::mutex> lock(recordMutex);
            codes.push_back(c.code);
            if (const auto* one = dynamic_cast<const FixtureOverrideRecord*>(c.operand.get()))
                records.push_back(one->data);
            if (const auto* set = dynamic_cast<const FixtureSetOverrideRecord*>(c.operand.get()))
                records.push_back(set->data);
        });
        logs.take();
    }

    std::vector<UserApi::OverrideData> takeRecords()
    {
        std::lock_guard<std::mutex> lock(recordMutex);
        std::vector<UserApi::OverrideData> result;
        result.swap(records);
        codes.clear();
        return result;
    }

    std::size_t takeCodes()
    {
        std::lock_guard<std::mutex> lock(recordMutex);
        const std::size_t count = codes.size();
        codes.clear();
        records.clear();
        return count;
    }

    UserApiTest::LogCapture logs;
    std::mutex recordMutex;
    std::vector<std::uint32_t> codes;
    std::vector<UserApi::OverrideData> records;
    Archive::ObjectId emptyGroup = Archive::INVALID_OBJECT;
    Archive::ObjectId smooth = Archive::INVALID_OBJECT;
};

OverrideChannels intensityOnly(std::int32_t value)
{
    OverrideChannels channels;
    channels.intensity = value;
    return channels;
}

TEST(UserApiOverrideLevels, EncodedChannelValues)
{
    const std::vector<std::pair<std::int32_t, std::int32_t>> rows = {
        {-1, -1},
        {INT_MIN, -1},
        {0, 0},
        {128, 32897},
        {255, 65536},
        {0x1FF, 65536},
        {bit30 | 32768, 32769},
        {bit30 | 0xFFFF, 65536},
        {bit30, 0},
        {bit29, -2},
        {bit29 | bit30 | 77, -2},
        {INT_MAX, -2},
    };
    for (const auto& [encoded, level] : rows)
        EXPECT_EQ(UserApi::overrideLevel(encoded), level) << encoded;
}

// Random 8- and 16-bit values against Python's exact fractions: the nearest integer of
// v * 65536 / 255 and v * 65536 / 65535 (the denominators are odd, so no value is a tie).
TEST(UserApiOverrideLevels, RandomLevelsMatchExactFractions)
{
    std::mt19937 random(153);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 200; ++i)
        values.push_back(std::int32_t(random() & 0xFFFF));
    const QStringList lines =
        UserApiTest::pythonLines(QStringLiteral("from fractions import Fraction\n"
                                                "for v in [%1]:\n"
                                                "    print(round(Fraction((v & 255) * 65536, 255)),"
                                                " round(Fraction(v * 65536, 65535)))\n")
                                     .arg(UserApiTest::pythonList(values)));
    ASSERT_EQ(lines.size(), int(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QStringList expected = lines[int(i)].split(QLatin1Char(' '));
        EXPECT_EQ(UserApi::overrideLevel(values[i] & 0xFF), expected[0].toInt()) << values[i];
        EXPECT_EQ(UserApi::overrideLevel(bit30 | values[i]), expected[1].toInt()) << values[i];
    }
}

TEST(UserApiOverrideTargets, Descriptions)
{
    EXPECT_EQ(UserApi::describeOverrideTarget(OverrideKind::Group, 0), QByteArray("groups"));
    EXPECT_EQ(UserApi::describeOverrideTarget(OverrideKind::Space, 0), QByteArray("spaces"));
    EXPECT_EQ(UserApi::describeOverrideTarget(OverrideKind::Fixture, 0), QByteArray("fixtures"));
    EXPECT_EQ(UserApi::describeOverrideTarget(OverrideKind::Space, 7), QByteArray("space 7"));
    EXPECT_EQ(UserApi::describeOverrideTarget(OverrideKind(9), 4294967295u),
              QByteArray("fixture 4294967295"));
}

TEST_F(UserApiOverrides, IntensityOnAGroupSetsOnlyThatChannel)
{
    EXPECT_EQ(UserApi::setOverride(std::uint32_t(groupId), OverrideKind::Group, 3,
                                   intensityOnly(255), 100, nullptr, script),
              OverrideResult::Applied);
    const std::vector<UserApi::OverrideData> seen = takeRecords();
    ASSERT_EQ(seen.size(), 1u);
    UserApi::OverrideData expected;
    expected.intensity = 65536;
    expected.fade = 100;
    EXPECT_EQ(seen[0], expected);
    EXPECT_EQ(logs.take(),
              (std::vector<LoggedLine>{
                  {6, 4, "Script API: Set Intensity override on group 3 to 255 in 1.00s"}}));
}

TEST_F(UserApiOverrides, ChannelAndValueTexts)
{
    struct Row
    {
        OverrideChannels channels;
        std::string text;
    };
    const std::vector<Row> rows = {
        {{-1, bit30 | 32768, -1, -1, -1}, "Red override on fixture 2 to 128"},
        {{-1, bit29 | 5, 0, 255, -1}, "RGB override on fixture 2 to x, 0, 255"},
        {{10, -1, -1, -1, 200}, "IT override on fixture 2 to 10, 200"},
        {{-1, -1, -1, -1, -1}, "- override on fixture 2 to -"},
        {{1, 2, 3, 4, 5}, "IRGBT override on fixture 2 to 1, 2, 3, 4, 5"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(UserApi::setOverride(std::uint32_t(fixtureId), OverrideKind::Fixture, 2,
                                       row.channels, 2147483647, "", script),
                  OverrideResult::Applied);
        EXPECT_EQ(logs.take(), (std::vector<LoggedLine>{
                                   {6, 4, "Script API: Set " + row.text + " in default time"}}));
    }
    const std::vector<UserApi::OverrideData> seen = takeRecords();
    ASSERT_EQ(seen.size(), rows.size());
    EXPECT_EQ(seen[0].red, 32769);
    EXPECT_EQ(seen[1].red, -2);
    EXPECT_EQ(seen[1].green, 0);
}

TEST_F(UserApiOverrides, CrossfadePathsByNameIgnoringCase)
{
    const std::vector<std::pair<const char*, std::int32_t>> rows = {
        {"smooth", std::int32_t(smooth)},
        {"SMOOTH", std::int32_t(smooth)},
        {"", 0},
        {nullptr, 0},
        {"Rough", 0}};
    for (const auto& [name, path] : rows) {
        UserApi::setOverride(std::uint32_t(fixtureId), OverrideKind::Fixture, 2, intensityOnly(1),
                             0, name, script);
        const std::vector<UserApi::OverrideData> seen = takeRecords();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].crossfadePath, path) << (name ? name : "null");
    }
}

TEST_F(UserApiOverrides, TargetsThatCannotTakeTheOverride)
{
    bitvector set(64);
    set.set(fixtureId);
    EXPECT_EQ(
        UserApi::setOverride(set, OverrideKind::Group, 3, intensityOnly(1), 0, nullptr, script),
        OverrideResult::NotASetTarget);
    EXPECT_EQ(takeCodes(), 0u);
    EXPECT_TRUE(logs.take().empty());

    set.set(fixtureId + 40);
    EXPECT_EQ(
        UserApi::setOverride(set, OverrideKind::Fixture, 7, intensityOnly(1), 0, nullptr, script),
        OverrideResult::NothingToApply);
    EXPECT_EQ(UserApi::setOverride(std::uint32_t(fixtureId + 40), OverrideKind::Fixture, 7,
                                   intensityOnly(1), 0, nullptr, script),
              OverrideResult::NothingToApply);
    EXPECT_EQ(UserApi::setOverride(std::uint32_t(emptyGroup), OverrideKind::Group, 9,
                                   intensityOnly(1), 0, nullptr, script),
              OverrideResult::NothingToApply);
    EXPECT_EQ(takeCodes(), 0u);
    const std::string line = "Script API: No fixtures locally patched while setting override for ";
    EXPECT_EQ(logs.take(), (std::vector<LoggedLine>{{6, 4, line + "fixture 7"},
                                                    {6, 4, line + "fixture 7"},
                                                    {6, 4, line + "group 9"}}));

    set.reset(fixtureId + 40);
    EXPECT_EQ(UserApi::setOverride(set, OverrideKind::Fixture, 7, intensityOnly(0), INT_MIN,
                                   nullptr, script),
              OverrideResult::Applied);
    EXPECT_EQ(takeRecords().size(), 1u);
    EXPECT_EQ(
        logs.take(),
        (std::vector<LoggedLine>{
            {6, 4, "Script API: Set Intensity override on fixture 7 to 0 in -21474836.48s"}}));
}

TEST_F(UserApiOverrides, ClearsLogOnlyWhatTheEngineCleared)
{
    UserApi::clearOverride(-1, OverrideKind::Group, 0, 2147483647, script);
    UserApi::clearOverride(std::int32_t(emptyGroup), OverrideKind::Group, 9, 50, script);
    UserApi::clearOverride(std::int32_t(groupId), OverrideKind::Group, 3, 50, script);
    UserApi::clearOverride(std::int32_t(fixtureId), OverrideKind::Fixture, 2, 2147483647, script);
    UserApi::clearOverride(4, OverrideKind::Space, 0, 0, script);
    EXPECT_EQ(takeCodes(), 4u);
    EXPECT_EQ(logs.take(), (std::vector<LoggedLine>{
                               {6, 2, "Script API: Clear all overrides in default time"},
                               {6, 2, "Script API: Clear group 3 override in time 0.50s"},
                               {6, 2, "Script API: Clear fixture 2 override in default time"},
                               {6, 2, "Script API: Clear spaces override in time 0.00s"},
                           }));
}

} // namespace
