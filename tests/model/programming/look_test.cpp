#include "model/programming/look.h"

#include "model/programming/skew_timing.h"

#include "../model_database_fixture.h"
#include "../model_stream_support.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

Lkel levelFor(std::uint16_t elementId, std::uint8_t paramIndex = 1)
{
    Lkel lkel;
    lkel.setType(LKEL_LEVEL);
    lkel.setElementId(elementId);
    lkel.setParamIndex(paramIndex);
    lkel.setValue(0x8000);
    return lkel;
}

bitvector bitsOf(std::size_t size, std::initializer_list<std::size_t> set)
{
    bitvector bits(size);
    for (std::size_t id : set)
        bits.set(id);
    return bits;
}

QByteArray lookBytes(const Look& look)
{
    return writeBytes([&](OutStream& out) { Archive::writeValue(out, look); });
}

bool readLookAt(const QByteArray& bytes, quint16 version, Look& look)
{
    return readBytes(bytes, version, [&](InStream& in) { Archive::readValue(in, look); });
}

// The stored look with no elements: the settings, then the blocks the version has.
struct StoredLook
{
    bool skewGroups = true;
    QByteArray releaseMap = Bytes().block(8, 0).bytes();
    bool fragments = true;
    bool daliEls = true;

    QByteArray bytes() const
    {
        Bytes b;
        b.tag(173).block(6, 0).u16(300).u16(1).u16(2);
        if (skewGroups)
            b.u16(3).u16(2);
        b.raw(releaseMap).block(6, 0);
        if (fragments)
            b.block(6, 0);
        if (daliEls)
            b.block(8, 0);
        return b.bytes();
    }
};

// A look that holds something in every container.
Look filledLook()
{
    Look look;
    look.appendLkel(levelFor(4));
    look.appendLkel(Lkel::makeReference(3));
    look.addReleaseRun(7, 100, 64, bitsOf(10, {1, 9}));
    LookSequence sequence;
    sequence.append(1, 10);
    look.addSequence(sequence);
    LookFragment fragment;
    fragment.first = 2;
    fragment.second = 300;
    fragment.element.setType(100);
    look.addFragment(fragment);
    DaliEl dali;
    dali.set(DaliEl::Level, 200);
    look.setDaliEl(9, std::move(dali));
    return look;
}

} // namespace

TEST(LookTest, EmptyLookStreamsEmptyContainersAndItsSettings)
{
    Look look;
    look.normalise();
    EXPECT_TRUE(look.lkels.empty());
    const QByteArray expected = Bytes()
                                    .tag(173)
                                    .block(6, 0)
                                    .u16(0xFFFF)
                                    .u16(0)
                                    .u16(0)
                                    .u16(1)
                                    .u16(1)
                                    .block(8, 0)
                                    .block(6, 0)
                                    .block(6, 0)
                                    .block(8, 0)
                                    .bytes();
    EXPECT_EQ(lookBytes(look).toHex(), expected.toHex());
}

TEST(LookTest, ReleaseMapLayout)
{
    Look look;
    look.addReleaseRun(5, -3, 64, bitsOf(10, {0, 9}));
    look.addReleaseRun(5, -3, 128, bitsOf(1, {0}));
    look.addReleaseRun(5, 20, 0, bitvector());
    const QByteArray release = Bytes()
                                   .block(8, 1)
                                   .u32(5)
                                   .tag(298)
                                   .u32(2)
                                   .i32(-3)
                                   .u32(2)
                                   .i32(64)
                                   .tag(24)
                                   .u32(10)
                                   .u8(0x01)
                                   .u8(0x02)
                                   .i32(128)
                                   .tag(24)
                                   .u32(1)
                                   .u8(0x01)
                                   .i32(20)
                                   .u32(1)
                                   .i32(0)
                                   .tag(24)
                                   .u32(0)
                                   .bytes();
    const QByteArray bytes = lookBytes(look);
    EXPECT_NE(bytes.indexOf(release), -1);
    Look copy;
    EXPECT_TRUE(readLookAt(bytes, 738, copy));
    EXPECT_TRUE(copy == look);
}

TEST(LookTest, RoundTripKeepsEveryContainer)
{
    Look look = filledLook();
    look.fadeTime = 1234;
    look.skewType = SkewWave;
    look.skewDirection = SkewOut;
    look.skewSteps = 3;
    look.skewGroupSize = 2;
    Look copy;
    EXPECT_TRUE(readLookAt(lookBytes(look), 738, copy));
    EXPECT_TRUE(copy == look);
    EXPECT_EQ(copy.daliEls.at(9).value(DaliEl::Level), 200);
    EXPECT_EQ(copy.fragments.at(0).second, 300);
}

TEST(LookTest, ReadingReplacesEveryContainerItReads)
{
    Look look = filledLook();
    StoredLook stored;
    EXPECT_TRUE(readLookAt(stored.bytes(), 738, look));
    EXPECT_TRUE(look.lkels.empty());
    EXPECT_TRUE(look.releaseMap.empty());
    EXPECT_TRUE(look.sequences.empty());
    EXPECT_TRUE(look.fragments.empty());
    EXPECT_TRUE(look.daliEls.empty());
    EXPECT_EQ(look.fadeTime, 300);
    EXPECT_EQ(look.skewSteps, 3);
    EXPECT_EQ(look.skewGroupSize, 2);
}

TEST(LookTest, OlderVersionsLackSomeParts)
{
    struct Case
    {
        quint16 version;
        bool skewGroups, releaseMap, fragments, daliEls;
    };
    const Case cases[] = {
        {61, false, false, false, false}, {62, false, false, true, false},
        {111, false, false, true, false}, {112, false, true, true, false},
        {119, false, true, true, false},  {120, false, false, true, false},
        {124, false, false, true, false}, {125, false, true, true, false},
        {183, false, true, true, false},  {184, true, true, true, false},
        {501, true, true, true, false},   {502, true, true, true, true},
    };
    for (const Case& c : cases) {
        StoredLook stored;
        stored.skewGroups = c.skewGroups;
        stored.fragments = c.fragments;
        stored.daliEls = c.daliEls;
        if (!c.releaseMap)
            stored.releaseMap.clear();
        Look look = filledLook();
        const Look before = look;
        EXPECT_TRUE(readLookAt(stored.bytes(), c.version, look)) << c.version;
        // A part that is not read keeps what the look held.
        EXPECT_EQ(look.skewSteps, c.skewGroups ? 3 : 1) << c.version;
        EXPECT_EQ(look.releaseMap.empty(), c.releaseMap) << c.version;
        EXPECT_EQ(look.fragments.empty(), c.fragments) << c.version;
        EXPECT_EQ(look.daliEls.empty(), c.daliEls) << c.version;
        EXPECT_TRUE(look.sequences.empty()) << c.version;
        if (!c.releaseMap)
            EXPECT_EQ(look.releaseMap, before.releaseMap) << c.version;
    }
}

TEST(LookTest, SomeVersionsStoreExactlyOneInnerReleaseEntry)
{
    // Without the inner count: one release time per identity.
    const QByteArray single =
        Bytes().block(8, 1).u32(5).tag(298).i32(40).u32(1).i32(0).tag(24).u32(3).u8(0x05).bytes();
    for (quint16 version : {112, 125, 126, 131}) {
        StoredLook stored;
        stored.skewGroups = false;
        stored.daliEls = false;
        stored.releaseMap = single;
        Look look;
        EXPECT_TRUE(readLookAt(stored.bytes(), version, look)) << version;
        ASSERT_EQ(look.releaseMap.size(), 1u) << version;
        ASSERT_EQ(look.releaseMap.at(5).size(), 1u) << version;
        const std::vector<MaskRun>& runs = look.releaseMap.at(5).at(40);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].bits, bitsOf(3, {0, 2}));
    }
    // 113 and 132 carry the count.
    const QByteArray counted =
        Bytes().block(8, 1).u32(5).tag(298).u32(2).i32(40).u32(0).i32(50).u32(0).bytes();
    for (quint16 version : {113, 132}) {
        StoredLook stored;
        stored.skewGroups = false;
        stored.daliEls = false;
        stored.releaseMap = counted;
        Look look;
        EXPECT_TRUE(readLookAt(stored.bytes(), version, look)) << version;
        EXPECT_EQ(look.releaseMap.at(5).size(), 2u) << version;
    }
}

TEST(LookTest, ClearRestoresTheDefaults)
{
    Look look = filledLook();
    look.setFadeTime(100);
    look.skewType = 3;
    look.skewGroupSize = 4;
    look.clear();
    EXPECT_TRUE(look == Look());
    EXPECT_EQ(look.fadeTime, 0xFFFF);
    EXPECT_EQ(look.getFadeTime(), 34495090);
    EXPECT_EQ(look.skewSteps, 1);
}

TEST(LookTest, FadeTimeIsACompactCode)
{
    Look look;
    EXPECT_EQ(look.setFadeTime(10005), 0x20B5);
    EXPECT_EQ(look.getFadeTime(), 10000);
    EXPECT_EQ(look.setFadeTime(8192), 0x2000);
    EXPECT_EQ(look.getFadeTime(), 8190);
}

TEST(LookTest, KeyMaskAndElementRemoval)
{
    Look look;
    EXPECT_EQ(look.getKeyMask().size(), 0u);
    look.appendLkel(levelFor(2));
    look.appendLkel(levelFor(2, 3));
    look.appendLkel(levelFor(5));
    look.appendLkel(levelFor(9));
    const bitvector mask = look.getKeyMask();
    EXPECT_EQ(mask.size(), 10u);
    EXPECT_EQ(mask, bitsOf(10, {2, 5, 9}));

    EXPECT_TRUE(look.usesAnyElement(bitsOf(6, {5})));
    EXPECT_FALSE(look.usesAnyElement(bitsOf(6, {0, 1, 3})));
    // Ids beyond the mask count as not set.
    EXPECT_FALSE(look.usesAnyElement(bitsOf(9, {0})));

    look.appendLkel(Lkel::makeReference(4));
    bitvector all(0x10000);
    all.set();
    EXPECT_TRUE(look.usesAnyElement(all));
    look.removeElements(bitsOf(6, {2}));
    ASSERT_EQ(look.lkels.size(), 3u);
    EXPECT_EQ(look.lkels[0].getElementId(), 5);
    look.removeElements(all);
    ASSERT_EQ(look.lkels.size(), 1u);
    EXPECT_EQ(look.lkels[0].getElementId(), 0xFFFF);
    EXPECT_FALSE(look.usesAnyElement(all));
}

TEST(LookTest, SourceNumberKeepsTwelveBits)
{
    Look look;
    look.appendLkel(levelFor(1));
    look.appendLkel(levelFor(2));
    look.setSourceNumber(0x1FFF);
    for (const Lkel& lkel : look.lkels)
        EXPECT_EQ(lkel.getSourceNumber(), 0xFFF);
    look.setSourceNumber(4095);
    EXPECT_EQ(look.lkels[0].getSourceNumber(), 4095);
}

TEST(LookTest, SequencesAndTheirElements)
{
    Look look;
    LookSequence sequence;
    sequence.append(1, 10);
    sequence.append(1, 20);
    sequence.append(2, 30);
    sequence.closeLoops();
    ASSERT_NE(sequence.find(1), nullptr);
    EXPECT_EQ(*sequence.find(1), (LookSequence::Values{10, 20, 10}));
    EXPECT_EQ(*sequence.find(2), (LookSequence::Values{30, 30}));
    EXPECT_EQ(sequence.find(3), nullptr);
    EXPECT_EQ(look.addSequence(sequence), 0u);
    EXPECT_EQ(look.addSequence(LookSequence()), 1u);
    EXPECT_EQ(look.getSequence(0), sequence);

    Lkel element;
    element.setType(LKEL_SEQUENCE_REF);
    element.setValue(1);
    EXPECT_EQ(look.sequenceFor(element), &look.sequences[1]);
    // An index at or past the count means no element.
    element.setValue(2);
    EXPECT_EQ(look.sequenceFor(element), nullptr);
    element.setType(LKEL_FLICKER_COLOUR);
    element.setValue(0);
    EXPECT_EQ(look.sequenceFor(element), &look.sequences[0]);
    EXPECT_EQ(look.sequenceFor(levelFor(1)), nullptr);

    const QByteArray bytes =
        writeBytes([&](OutStream& out) { Archive::writeValue(out, sequence); });
    const QByteArray expected = Bytes()
                                    .tag(172)
                                    .block(8, 2)
                                    .u32(1)
                                    .block(6, 3)
                                    .u32(10)
                                    .u32(20)
                                    .u32(10)
                                    .u32(2)
                                    .block(6, 2)
                                    .u32(30)
                                    .u32(30)
                                    .bytes();
    EXPECT_EQ(bytes.toHex(), expected.toHex());
}

TEST(LookDeathTest, SequenceIndexMustBeBelowTheCount)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Look look;
    look.addSequence(LookSequence());
    EXPECT_DEATH(look.getSequence(1), "Error Assert: 'index < sequences.size\\(\\)' is FALSE at "
                                      "line 343 in file programming/look");
}

TEST(LookTest, DaliEntriesAreCreatedAndReplaced)
{
    Look look;
    DaliEl first;
    first.set(DaliEl::Level, 10);
    look.setDaliEl(4, std::move(first));
    DaliEl second;
    second.set(DaliEl::ColourTemperature, 20);
    look.setDaliEl(4, std::move(second));
    ASSERT_EQ(look.daliEls.size(), 1u);
    EXPECT_FALSE(look.daliEls.at(4).has(DaliEl::Level));
    EXPECT_EQ(look.daliEls.at(4).value(DaliEl::ColourTemperature), 20);
}

TEST(LookTest, WithoutSkewEveryElementTakesTheWholeFade)
{
    Look look;
    look.appendLkel(levelFor(3));
    look.appendLkel(levelFor(8));
    look.lkels[1].setDelayTime(500);
    look.setFadeTime(250);
    look.normalise();
    for (const Lkel& lkel : look.lkels) {
        EXPECT_EQ(lkel.getFadeTime(), 250);
        EXPECT_EQ(lkel.getDelayTime(), 0);
    }
}

// Without a skew every element takes the look's own fade code, in each range of the code, and
// delay 0, whatever it held before.
TEST(LookTest, NormaliseWithoutSkewGivesEveryElementTheLooksFadeCode)
{
    for (const std::int32_t fade : {0, 8191, 9000, 95000, 2000000, 40000000}) {
        SCOPED_TRACE(fade);
        Look look;
        look.appendLkel(levelFor(1));
        look.appendLkel(levelFor(2));
        look.lkels[0].setFadeTime(7);
        look.lkels[1].setDelayTime(500);
        const std::uint16_t code = look.setFadeTime(fade);
        look.normalise();
        for (const Lkel& lkel : look.lkels) {
            EXPECT_EQ(lkel.fadeTimeCode(), code);
            EXPECT_EQ(lkel.delayTimeCode(), 0);
        }
    }
}

namespace {

class LookSkewTest : public ModelTest::ModelDatabaseTest
{
protected:
    Archive::ObjectId addNumberedFixture(std::uint32_t number)
    {
        Fixture fixture;
        fixture.setUserId(UserObjectId(number, QStringLiteral("F")));
        return add(fixture, 2);
    }

    void addElementAt(Archive::ObjectId elementId, Archive::ObjectId fixtureId, std::uint16_t index)
    {
        FixtureElement element;
        element.setOwner(fixtureId, index);
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = elementId;
        Archive::addObject(3, id, Archive::ObjectPtr<FixtureElement>::create(element), dbId);
        transaction.commit();
    }

    static std::vector<std::int32_t> delaysOf(const Look& look)
    {
        std::vector<std::int32_t> delays;
        for (const Lkel& lkel : look.lkels)
            delays.push_back(lkel.getDelayTime());
        return delays;
    }

    static Look snapsLook(std::initializer_list<std::uint16_t> ids)
    {
        Look look;
        for (std::uint16_t id : ids)
            look.appendLkel(levelFor(id));
        look.setFadeTime(100);
        look.skewType = SkewSnaps;
        return look;
    }
};

} // namespace

TEST_F(LookSkewTest, ElementsOfOneFixtureRankByTheirIndex)
{
    const Archive::ObjectId fixture = addNumberedFixture(1);
    addElementAt(4, fixture, 1);
    addElementAt(6, fixture, 0);
    Look look = snapsLook({4, 6});
    look.normalise();
    EXPECT_EQ(delaysOf(look), (std::vector<std::int32_t>{100, 0}));
    for (const Lkel& lkel : look.lkels)
        EXPECT_EQ(lkel.getFadeTime(), 0);
}

TEST_F(LookSkewTest, FixtureNumbersComeFirstAndMissingElementsRankLast)
{
    const Archive::ObjectId high = addNumberedFixture(0x10002);
    const Archive::ObjectId low = addNumberedFixture(5);
    addElementAt(1, high, 0);
    addElementAt(2, low, 3);
    // Element 3 has no object, element 4 has no fixture.
    addElementAt(4, 999, 0);
    // Fixture numbers compare by their low 16 bits: 0x10002 ranks before 5.
    Look look = snapsLook({1, 2, 3, 4});
    look.normalise();
    EXPECT_EQ(delaysOf(look), (std::vector<std::int32_t>{0, 33, 66, 66}));
}

TEST_F(LookSkewTest, ElementsOfOneFixtureElementShareTheirTiming)
{
    const Archive::ObjectId fixture = addNumberedFixture(1);
    for (std::uint16_t i = 0; i < 5; ++i)
        addElementAt(10 + i, fixture, i);
    Look look;
    for (std::uint16_t id = 10; id < 15; ++id) {
        look.appendLkel(levelFor(id, 1));
        look.appendLkel(levelFor(id, 2));
    }
    look.setFadeTime(100);
    look.skewType = SkewSnaps;
    look.normalise();
    EXPECT_EQ(delaysOf(look), (std::vector<std::int32_t>{0, 0, 25, 25, 50, 50, 75, 75, 100, 100}));

    look.skewType = SkewStaggered;
    look.skewDirection = SkewBackwards;
    look.normalise();
    std::vector<std::int32_t> fades;
    for (const Lkel& lkel : look.lkels)
        fades.push_back(lkel.getFadeTime());
    EXPECT_EQ(fades, (std::vector<std::int32_t>{20, 20, 40, 40, 60, 60, 80, 80, 100, 100}));
    EXPECT_EQ(delaysOf(look), (std::vector<std::int32_t>{80, 80, 60, 60, 40, 40, 20, 20, 0, 0}));
}

TEST_F(LookSkewTest, AStoredGroupSizeOfZeroCountsAsOne)
{
    const Archive::ObjectId fixture = addNumberedFixture(1);
    for (std::uint16_t i = 0; i < 4; ++i)
        addElementAt(i, fixture, i);
    Look zero = snapsLook({0, 1, 2, 3});
    zero.skewGroupSize = 0;
    zero.normalise();
    Look one = snapsLook({0, 1, 2, 3});
    one.normalise();
    EXPECT_EQ(delaysOf(zero), delaysOf(one));
    EXPECT_EQ(delaysOf(one), (std::vector<std::int32_t>{0, 33, 66, 100}));
}

TEST_F(LookSkewTest, ShuffledUsesTheStepOrderOfTheFirstRank)
{
    const Archive::ObjectId fixture = addNumberedFixture(1);
    for (std::uint16_t i = 0; i < 6; ++i)
        addElementAt(i, fixture, std::uint16_t(5 - i));
    Look look = snapsLook({0, 1, 2, 3, 4, 5});
    look.skewDirection = SkewShuffled;
    look.normalise();

    // Element 0 has index 5 in its fixture: rank 5 is the seed.
    SkewStepOrder order;
    makeShuffledStepOrder(order, 6, 5, 1, 1);
    std::vector<std::int32_t> expected;
    for (std::uint32_t rank = 6; rank-- > 0;)
        expected.push_back(std::int32_t(order[rank] * 100 / 5));
    EXPECT_EQ(delaysOf(look), expected);
    // The last step keeps its place: rank 5 (element 0) is the last to start.
    EXPECT_EQ(look.lkels[0].getDelayTime(), 100);
}

TEST_F(LookSkewTest, WithoutADatabaseEveryElementIsMissing)
{
    Archive::Database::setDefaultId(-1);
    Look look = snapsLook({1, 2, 3});
    look.normalise();
    EXPECT_EQ(delaysOf(look), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(LookTest, RegisteredUnderTheirCodes)
{
    std::unique_ptr<Look> look(static_cast<Look*>(Archive::Registry::create(173)));
    ASSERT_TRUE(look);
    EXPECT_EQ(look->fadeTime, 0xFFFF);
    std::unique_ptr<Lkel> lkel(static_cast<Lkel*>(Archive::Registry::create(171)));
    ASSERT_TRUE(lkel);
    EXPECT_EQ(*lkel, Lkel());
    std::unique_ptr<LookSequence> sequence(
        static_cast<LookSequence*>(Archive::Registry::create(172)));
    ASSERT_TRUE(sequence);
    std::unique_ptr<LookFragment> fragment(
        static_cast<LookFragment*>(Archive::Registry::create(251)));
    ASSERT_TRUE(fragment);
    EXPECT_EQ(fragment->element.type(), -1);
}

TEST(LookTest, TextStreamRoundTrip)
{
    // The text stream has no form for bit sets (they are raw bytes), so no release runs here.
    Look look = filledLook();
    look.releaseMap.clear();
    look.lkels[0].setFxTiming(50000, 10, 20);
    look.lkels[0].setFadeTime(300);
    look.fragments[0].element.linkedRows.insert(FixOrGroupKey::pixelMatrix(3));
    look.fragments[0].element.value.setStaticSceneId(8);
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/look.txt");
    {
        TextOutStream out(ModelTest::currentVersion);
        out.open(path);
        Archive::writeValue(out, look);
        out.close();
    }
    Look copy;
    TextInStream in;
    in.open(path, ModelTest::currentVersion);
    Archive::readValue(in, copy);
    EXPECT_TRUE(copy == look);
}
