// The persisted view states of typed array 35: the fixture tool-tip options (id 15) and the
// onboarding state (id 13), byte for byte, with repeated stored values collapsing.
#include "model_stream_support.h"

#include "model/fixture_tool_tip_options_state.h"
#include "model/onboarding_state.h"

#include <QUuid>

#include <memory>

using namespace ModelTest;

TEST(FixtureToolTipOptionsStateTest, NewStateAndItsPlace)
{
    const FixtureToolTipOptionsState state;
    EXPECT_FALSE(state.optionFlag());
    EXPECT_TRUE(state.optionCodes().empty());
    EXPECT_TRUE(state.optionNames().empty());
    EXPECT_EQ(getArrayIdForType<FixtureToolTipOptionsState>(), 35u);
    EXPECT_EQ(FixtureToolTipOptionsState::singletonId, 15u);
    EXPECT_EQ(writeBytes([&](OutStream& out) { state.streamOut(out); }),
              Bytes().boolean(false).block(9, 0).block(9, 0).bytes());
}

TEST(FixtureToolTipOptionsStateTest, StoredFormNamesThenCodes)
{
    FixtureToolTipOptionsState state;
    state.setOptionFlag(true);
    state.setOptionCodes({7, 2});
    state.setOptionNames({QStringLiteral("Universe"), QStringLiteral("Address")});
    const QByteArray expected = Bytes()
                                    .boolean(true)
                                    .block(9, 2)
                                    .text(QStringLiteral("Address"))
                                    .text(QStringLiteral("Universe"))
                                    .block(9, 2)
                                    .u8(2)
                                    .u8(7)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { state.streamOut(out); }), expected);

    const auto copy = objectRoundTrip(state);
    EXPECT_TRUE(copy->optionFlag());
    EXPECT_EQ(copy->optionCodes(), state.optionCodes());
    EXPECT_EQ(copy->optionNames(), state.optionNames());
    EXPECT_EQ(textRoundTrip(state)->optionNames(), state.optionNames());

    std::unique_ptr<FixtureToolTipOptionsState> clone(state.clone());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(clone->optionCodes(), state.optionCodes());
    EXPECT_TRUE(clone->optionFlag());
}

TEST(FixtureToolTipOptionsStateTest, RepeatedStoredCodeYieldsOneEntry)
{
    FixtureToolTipOptionsState state;
    state.setOptionCodes({9});
    const QByteArray bytes = Bytes().boolean(false).block(9, 0).block(9, 2).u8(4).u8(4).bytes();
    ASSERT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { state.streamIn(in); }));
    EXPECT_EQ(state.optionCodes(), (std::set<std::uint8_t>{4}));
}

TEST(FixtureToolTipOptionsStateTest, ShortStreamIsRefusedAndChangesNothing)
{
    FixtureToolTipOptionsState state;
    state.setOptionFlag(true);
    // A set that claims far more names than the stream holds.
    const QByteArray bytes =
        Bytes().boolean(false).block(9, 0xFFFFFFF0u).text(QStringLiteral("A")).bytes();
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes, currentVersion, [&](InStream& in) { state.streamIn(in); });
              }),
              "Error reading from file");
    EXPECT_TRUE(state.optionFlag());
}

TEST(OnboardingStateTest, IgnoredAndCompletedAreIndependentSets)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    OnboardingState state;
    EXPECT_EQ(OnboardingState::singletonId, 13u);
    EXPECT_EQ(getArrayIdForType<OnboardingState>(), 35u);

    state.setIgnored(first, true);
    state.setIgnored(first, true);
    state.setIgnored(second, true);
    EXPECT_EQ(state.ignoredSuggestions(), (std::vector<QUuid>{first, second}));
    state.setIgnored(QUuid::createUuid(), false);
    EXPECT_EQ(state.ignoredSuggestions().size(), 2u);
    state.setIgnored(first, false);
    EXPECT_EQ(state.ignoredSuggestions(), (std::vector<QUuid>{second}));
    EXPECT_FALSE(state.isIgnored(first));

    state.setCompleted(second, true);
    EXPECT_TRUE(state.isIgnored(second));
    EXPECT_TRUE(state.isCompleted(second));
    EXPECT_FALSE(state.isCompleted(first));
    state.setCompleted(second, false);
    EXPECT_TRUE(state.isIgnored(second));
}

TEST(OnboardingStateTest, StoredFormAndClone)
{
    EXPECT_EQ(writeBytes([](OutStream& out) { OnboardingState().streamOut(out); }),
              Bytes().block(6, 0).block(6, 0).bytes());

    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    OnboardingState state;
    state.setIgnored(first, true);
    state.setCompleted(second, true);
    state.setCompleted(first, true);
    const QByteArray expected =
        Bytes().block(6, 1).uuid(first).block(6, 2).uuid(second).uuid(first).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { state.streamOut(out); }), expected);
    EXPECT_EQ(objectRoundTrip(state)->completedSuggestions(), state.completedSuggestions());
    EXPECT_EQ(textRoundTrip(state)->ignoredSuggestions(), state.ignoredSuggestions());
    std::unique_ptr<OnboardingState> clone(state.clone());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(clone->completedSuggestions(), state.completedSuggestions());
}

TEST(OnboardingStateTest, StoredIdTwiceKeepsOnePlace)
{
    const QUuid id = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    OnboardingState state;
    const QByteArray bytes = Bytes().block(6, 3).uuid(id).uuid(other).uuid(id).block(6, 0).bytes();
    ASSERT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { state.streamIn(in); }));
    EXPECT_EQ(state.ignoredSuggestions(), (std::vector<QUuid>{id, other}));
    state.setIgnored(id, false);
    EXPECT_FALSE(state.isIgnored(id));
}

TEST(OnboardingStateTest, ClaimedCountBeyondTheStreamIsRefused)
{
    const QUuid id = QUuid::createUuid();
    OnboardingState state;
    state.setCompleted(id, true);
    const QByteArray bytes = Bytes().block(6, 0).block(6, 0x7FFFFFFF).uuid(id).bytes();
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes, currentVersion, [&](InStream& in) { state.streamIn(in); });
              }),
              "Error reading from file");
    EXPECT_TRUE(state.isCompleted(id));
}
