// Brisol configuration data: carried unchanged through the current form, the form before
// version 354 (no text), repeated keys and numbers, clones and round trips.
#include "model_stream_support.h"

#include "model/brisol_config_data.h"

#include <memory>

using namespace ModelTest;

namespace {

BrisolConfigData filledBrisolData()
{
    BrisolConfigData data;
    data.firstBlob = QByteArray("\x00\x01\xFF", 3);
    data.secondBlob = QByteArray("blob");
    data.text = QStringLiteral("edition text");
    data.firstNameMap = {{QStringLiteral("b"), {3, 1}}, {QStringLiteral("a"), {}}};
    data.thirdNameMap = {{QStringLiteral("z"), {0xFFFFFFFFu}}};
    return data;
}

} // namespace

TEST(BrisolConfigDataTest, CurrentFormByteForByte)
{
    const BrisolConfigData data = filledBrisolData();
    const QByteArray expected = Bytes()
                                    .raw(Bytes().u32(3).bytes() + QByteArray("\x00\x01\xFF", 3))
                                    .u32(4)
                                    .raw("blob")
                                    .text(QStringLiteral("edition text"))
                                    .block(8, 2)
                                    .text(QStringLiteral("a"))
                                    .block(9, 0)
                                    .text(QStringLiteral("b"))
                                    .block(9, 2)
                                    .u32(1)
                                    .u32(3)
                                    .block(8, 0)
                                    .block(8, 1)
                                    .text(QStringLiteral("z"))
                                    .block(9, 1)
                                    .u32(0xFFFFFFFFu)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { data.streamOut(out); }), expected);
    EXPECT_EQ(*objectRoundTrip(data), data);
    // The text stream carries byte arrays that are UTF-8 text only.
    BrisolConfigData textual = data;
    textual.firstBlob = QByteArray("first");
    EXPECT_EQ(*textRoundTrip(textual), textual);
    std::unique_ptr<BrisolConfigData> copy(data.clone());
    EXPECT_EQ(*copy, data);
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
}

TEST(BrisolConfigDataTest, EmptyMapsAreThreeEmptyBlocks)
{
    const BrisolConfigData data;
    const QByteArray expected = Bytes()
                                    .u32(0xFFFFFFFFu) // null byte arrays
                                    .u32(0xFFFFFFFFu)
                                    .text(QString())
                                    .block(8, 0)
                                    .block(8, 0)
                                    .block(8, 0)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { data.streamOut(out); }), expected);
}

TEST(BrisolConfigDataTest, BeforeVersion354TheMapsFollowTheBlobs)
{
    const QByteArray bytes = Bytes()
                                 .u32(1)
                                 .raw("x")
                                 .u32(0)
                                 .block(8, 1)
                                 .text(QStringLiteral("k"))
                                 .block(9, 1)
                                 .u32(5)
                                 .block(8, 0)
                                 .block(8, 0)
                                 .bytes();
    BrisolConfigData data;
    data.text = QStringLiteral("stale");
    ASSERT_TRUE(readBytes(bytes, 353, [&](InStream& in) { data.streamIn(in); }));
    EXPECT_EQ(data.firstBlob, QByteArray("x"));
    EXPECT_TRUE(data.text.isEmpty());
    EXPECT_EQ(data.firstNameMap.at(QStringLiteral("k")), std::set<std::uint32_t>{5});
}

TEST(BrisolConfigDataTest, RepeatedKeysAndNumbersKeepTheFirst)
{
    const QByteArray bytes = Bytes()
                                 .u32(0)
                                 .u32(0)
                                 .text(QString())
                                 .block(8, 2)
                                 .text(QStringLiteral("k"))
                                 .block(9, 3)
                                 .u32(4)
                                 .u32(4)
                                 .u32(2)
                                 .text(QStringLiteral("k"))
                                 .block(9, 1)
                                 .u32(9)
                                 .block(8, 0)
                                 .block(8, 0)
                                 .bytes();
    BrisolConfigData data;
    ASSERT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { data.streamIn(in); }));
    ASSERT_EQ(data.firstNameMap.size(), 1u);
    EXPECT_EQ(data.firstNameMap.at(QStringLiteral("k")), (std::set<std::uint32_t>{2, 4}));
}

TEST(BrisolConfigDataTest, HostileCountFailsAtTheEndOfTheData)
{
    const QByteArray bytes = Bytes()
                                 .u32(0)
                                 .u32(0)
                                 .text(QString())
                                 .block(8, 0x7FFFFFFF)
                                 .text(QStringLiteral("k"))
                                 .bytes();
    BrisolConfigData data;
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes, currentVersion, [&](InStream& in) { data.streamIn(in); });
              }),
              "Error reading from file");
}
