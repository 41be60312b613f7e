// Audio and timecode buses: claims and releases with their logged logic errors, bounds, reset,
// the stored forms (ignored audio count, short and long timecode lists) and round trips.
#include "model_stream_support.h"

#include "model/audio_buses.h"
#include "model/timecode_buses.h"

#include "zelkor_core/print_capture.h"

#include "archive/registry.h"

#include <memory>
#include <string>
#include <vector>

using namespace ModelTest;

namespace {

// The one logged line of a logic error raised from a source file of the model.
void expectLoggedLogicError(const std::vector<std::string>& texts, const char* message,
                            const char* sourceFile)
{
    ASSERT_EQ(texts.size(), 1u);
    const std::string prefix = std::string("Error ") + message + " at line ";
    EXPECT_EQ(texts[0].compare(0, prefix.size(), prefix), 0) << texts[0];
    const std::string suffix = std::string(" in file ") + sourceFile + "\n";
    ASSERT_GE(texts[0].size(), suffix.size());
    EXPECT_EQ(texts[0].substr(texts[0].size() - suffix.size()), suffix) << texts[0];
}

} // namespace

TEST(AudioBusesTest, ClaimAndReleaseWithinTheFourBuses)
{
    AudioBuses buses;
    PrintCapture capture;
    buses.markUsed(2);
    buses.setBandCount(2, 0x1FF);
    EXPECT_TRUE(buses.isUsed(2));
    EXPECT_EQ(buses.bandCount(2), 0xFFu);
    EXPECT_TRUE(PrintCapture::texts().empty());

    buses.markUsed(2);
    expectLoggedLogicError(PrintCapture::texts(), "Logic error: 'settings[index].isUsed' is TRUE",
                           "model/audio_buses.cpp");
    EXPECT_TRUE(buses.isUsed(2));

    PrintCapture::clear();
    buses.markUnused(2);
    EXPECT_TRUE(PrintCapture::texts().empty());
    EXPECT_FALSE(buses.isUsed(2));
    EXPECT_EQ(buses.bandCount(2), 0u);

    buses.markUnused(2);
    expectLoggedLogicError(PrintCapture::texts(), "Logic error: 'settings[index].isUsed' is FALSE",
                           "model/audio_buses.cpp");
    EXPECT_FALSE(buses.isUsed(2));

    PrintCapture::clear();
    buses.markUsed(4);
    buses.markUnused(4);
    buses.setBandCount(4, 3);
    EXPECT_TRUE(PrintCapture::texts().empty());
    EXPECT_FALSE(buses.isUsed(4));
    EXPECT_EQ(buses.bandCount(4), 0u);
}

TEST(AudioBusesTest, ResetFreesEveryBus)
{
    AudioBuses buses;
    for (std::size_t i = 0; i < 4; ++i) {
        buses.markUsed(i);
        buses.setBandCount(i, 8);
    }
    buses.reset();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(buses.isUsed(i));
        EXPECT_EQ(buses.bandCount(i), 0u);
    }
}

TEST(AudioBusesTest, StoredCountIsIgnoredAndWrittenAsFour)
{
    const QByteArray stored = Bytes()
                                  .u8(7)
                                  .boolean(true)
                                  .u8(3)
                                  .boolean(false)
                                  .u8(0)
                                  .boolean(false)
                                  .u8(9)
                                  .boolean(true)
                                  .u8(1)
                                  .bytes();
    AudioBuses buses;
    ASSERT_TRUE(readBytes(stored, 100, [&](InStream& in) { buses.streamIn(in); }));
    EXPECT_TRUE(buses.isUsed(0));
    EXPECT_EQ(buses.bandCount(0), 3u);
    EXPECT_EQ(buses.bandCount(2), 9u);
    EXPECT_TRUE(buses.isUsed(3));
    QByteArray expected = stored;
    expected[0] = 4;
    EXPECT_EQ(writeBytes([&](OutStream& out) { buses.streamOut(out); }).toHex(), expected.toHex());

    const auto copy = textRoundTrip(buses);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(copy->isUsed(i), buses.isUsed(i));
        EXPECT_EQ(copy->bandCount(i), buses.bandCount(i));
    }
    EXPECT_EQ(
        errorOf([&] { readBytes(stored.left(6), 738, [&](InStream& in) { buses.streamIn(in); }); }),
        "Error reading from file");
}

TEST(TimecodeBusesTest, ClaimKeepsFramesAndAbsentBusesCountAsUsed)
{
    TimecodeBuses buses;
    PrintCapture capture;
    buses.setFreewheelFrames(11, 0x12345);
    buses.setJumpFrames(11, 4);
    buses.markUsed(11);
    buses.markUsed(11);
    expectLoggedLogicError(PrintCapture::texts(), "Logic error: 'settings[index].isUsed' is TRUE",
                           "model/timecode_buses.cpp");
    EXPECT_TRUE(buses.isUsed(11));
    PrintCapture::clear();
    buses.markUnused(11);
    EXPECT_TRUE(PrintCapture::texts().empty());
    EXPECT_FALSE(buses.isUsed(11));
    EXPECT_EQ(buses.freewheelFrames(11), 0x2345u);
    EXPECT_EQ(buses.jumpFrames(11), 4u);
    buses.markUnused(11);
    expectLoggedLogicError(PrintCapture::texts(), "Logic error: 'settings[index].isUsed' is FALSE",
                           "model/timecode_buses.cpp");

    PrintCapture::clear();
    EXPECT_TRUE(buses.isUsed(12));
    buses.markUsed(12);
    buses.setFreewheelFrames(12, 3);
    EXPECT_EQ(buses.freewheelFrames(12), 0u);
    EXPECT_EQ(buses.jumpFrames(12), 0u);
    EXPECT_TRUE(PrintCapture::texts().empty());

    buses.reset();
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_FALSE(buses.isUsed(i));
        EXPECT_EQ(buses.freewheelFrames(i), 5u);
        EXPECT_EQ(buses.jumpFrames(i), 5u);
    }
}

TEST(TimecodeBusesTest, ShortListsGrowToTwelveAndLongListsAreKept)
{
    Bytes shortList;
    shortList.block(6, 3);
    for (quint16 i = 0; i < 3; ++i)
        shortList.tag(117).boolean(i == 1).u16(10 + i).u16(20 + i);
    TimecodeBuses buses;
    buses.reset();
    ASSERT_TRUE(readBytes(shortList.bytes(), 100, [&](InStream& in) { buses.streamIn(in); }));
    EXPECT_TRUE(buses.isUsed(1));
    EXPECT_EQ(buses.freewheelFrames(2), 12u);
    EXPECT_EQ(buses.jumpFrames(2), 22u);
    for (std::size_t i = 3; i < 12; ++i) {
        EXPECT_FALSE(buses.isUsed(i));
        EXPECT_EQ(buses.freewheelFrames(i), 0u);
        EXPECT_EQ(buses.jumpFrames(i), 0u);
    }
    Bytes twelve;
    twelve.block(6, 12);
    for (quint16 i = 0; i < 12; ++i)
        twelve.tag(117).boolean(i == 1).u16(i < 3 ? 10 + i : 0).u16(i < 3 ? 20 + i : 0);
    EXPECT_EQ(writeBytes([&](OutStream& out) { buses.streamOut(out); }).toHex(),
              twelve.bytes().toHex());

    Bytes longList;
    longList.block(6, 14);
    for (quint16 i = 0; i < 14; ++i)
        longList.tag(117).boolean(i >= 12).u16(i).u16(100 + i);
    TimecodeBuses longBuses;
    ASSERT_TRUE(readBytes(longList.bytes(), 738, [&](InStream& in) { longBuses.streamIn(in); }));
    EXPECT_TRUE(longBuses.isUsed(12));
    EXPECT_EQ(longBuses.freewheelFrames(12), 0u);
    EXPECT_EQ(writeBytes([&](OutStream& out) { longBuses.streamOut(out); }).toHex(),
              longList.bytes().toHex());
    std::unique_ptr<TimecodeBuses> copy(longBuses.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(writeBytes([&](OutStream& out) { copy->streamOut(out); }).toHex(),
              longList.bytes().toHex());
    const auto textCopy = textRoundTrip(longBuses);
    EXPECT_EQ(writeBytes([&](OutStream& out) { textCopy->streamOut(out); }).toHex(),
              longList.bytes().toHex());
}

TEST(TimecodeBusesTest, HostileAndDamagedStreamsAreRefused)
{
    TimecodeBuses buses;
    const QByteArray huge = Bytes().block(6, 0xFFFFFFFFu).tag(117).boolean(true).bytes();
    EXPECT_EQ(errorOf([&] { readBytes(huge, 738, [&](InStream& in) { buses.streamIn(in); }); }),
              "Error reading from file");
    const QByteArray wrongTag = Bytes().block(6, 1).tag(116).boolean(true).u16(1).u16(1).bytes();
    EXPECT_EQ(errorOf([&] { readBytes(wrongTag, 738, [&](InStream& in) { buses.streamIn(in); }); }),
              "Tag mismatch when trying to read opening tag TimecodeBuses");
}

TEST(BusRegistryTest, FactoriesAndSingletonPlaces)
{
    for (int code : {104, 105}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_NE(object, nullptr) << code;
        EXPECT_EQ(object->typeCode(), code);
        std::unique_ptr<Archive::ObjectBase> copy(object->clone());
        EXPECT_EQ(copy->typeCode(), code);
    }
    const std::unique_ptr<TimecodeBusSettings> entry(
        static_cast<TimecodeBusSettings*>(Archive::Registry::create(117)));
    EXPECT_EQ(*entry, TimecodeBusSettings());
    EXPECT_EQ(Archive::Registry::nameOf(117), QStringLiteral("TimecodeBuses"));
    EXPECT_EQ(getArrayIdForType<TimecodeBuses>(), 0u);
    EXPECT_EQ(getArrayIdForType<AudioBuses>(), 0u);
    EXPECT_EQ(TimecodeBuses::singletonId, 3u);
    EXPECT_EQ(AudioBuses::singletonId, 4u);
}
