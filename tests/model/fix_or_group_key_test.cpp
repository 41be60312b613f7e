#include "model_stream_support.h"

#include "model/fix_or_group_key.h"
#include "model/fixture.h"

using namespace ModelTest;

namespace {

std::vector<int> keyBytes(const FixOrGroupKey& key)
{
    std::vector<int> bytes;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(key.byte(i));
    return bytes;
}

} // namespace

TEST(FixOrGroupKeyTest, FactoriesPlaceKindIdsAndDaliTypeInTheirBytes)
{
    EXPECT_EQ(keyBytes(FixOrGroupKey()), std::vector<int>(8, 0));
    EXPECT_EQ(keyBytes(FixOrGroupKey::fixture(0x1234)),
              (std::vector<int>{1, 0x12, 0x34, 0, 0, 0, 0, 0}));
    EXPECT_EQ(keyBytes(FixOrGroupKey::element(0x0102, 0x0304)),
              (std::vector<int>{2, 1, 2, 3, 4, 0, 0, 0}));
    EXPECT_EQ(keyBytes(FixOrGroupKey::group(0xFFFE)),
              (std::vector<int>{3, 0xFF, 0xFE, 0, 0, 0, 0, 0}));
    EXPECT_EQ(keyBytes(FixOrGroupKey::pixelMatrix(5)), (std::vector<int>{4, 0, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(keyBytes(FixOrGroupKey::daliFixture(300, 2)),
              (std::vector<int>{7, 1, 0x2C, 2, 0, 0, 0, 0}));

    const FixOrGroupKey element = FixOrGroupKey::element(0x0102, 0x0304);
    EXPECT_EQ(element.kind(), FixOrGroupKey::Element);
    EXPECT_EQ(element.id(), 0x0102u);
    EXPECT_EQ(element.elementId(), 0x0304u);
    EXPECT_EQ(FixOrGroupKey::daliFixture(300, 2).daliType(), 2);
    // The value reads the bytes little-endian: the kind is its least significant byte.
    EXPECT_EQ(element.value(), 0x0000000403020102ull);
    EXPECT_EQ(FixOrGroupKey::fromValue(element.value()), element);
}

TEST(FixOrGroupKeyTest, FixturePackedKeysAreMemberKeys)
{
    Fixture plain;
    plain.id = 0x0A0B;
    EXPECT_EQ(FixOrGroupKey::fromValue(plain.packedKey()), FixOrGroupKey::fixture(0x0A0B));
    Fixture dali;
    dali.id = 300;
    dali.setDaliType(3);
    EXPECT_EQ(FixOrGroupKey::fromValue(dali.packedKey()), FixOrGroupKey::daliFixture(300, 3));
}

TEST(FixOrGroupKeyTest, EqualityTakesAllEightBytes)
{
    EXPECT_NE(FixOrGroupKey::fromValue(0x0100000000000301ull),
              FixOrGroupKey::fromValue(0x0000000000000301ull));
    EXPECT_NE(FixOrGroupKey::fixture(3), FixOrGroupKey::group(3));
}

TEST(FixOrGroupKeyTest, StoredAsOneBigEndianU64WithTheKindLast)
{
    const QByteArray bytes = writeBytes(
        [](OutStream& out) { Archive::writeValue(out, FixOrGroupKey::element(0x0102, 0x0304)); });
    EXPECT_EQ(bytes, Bytes().tag(127).u64(0x0000000403020102ull).bytes());
    EXPECT_EQ(bytes.right(1).at(0), 2);
}

TEST(FixOrGroupKeyTest, OldDaliKeysMoveTheirIdToBytesOneAndTwo)
{
    const QByteArray stored = Bytes().tag(127).u64(0x0000002C01000007ull).bytes();
    struct Case
    {
        quint16 version;
        std::vector<int> bytes;
    };
    const Case cases[] = {{36, {7, 0x01, 0x2C, 0, 0, 0, 0, 0}},
                          {37, {7, 0, 0, 0x01, 0x2C, 0, 0, 0}}};
    for (const Case& c : cases) {
        FixOrGroupKey key;
        EXPECT_TRUE(
            readBytes(stored, c.version, [&](InStream& in) { Archive::readValue(in, key); }));
        EXPECT_EQ(keyBytes(key), c.bytes) << c.version;
    }
    // Other kinds keep their bytes at any version.
    FixOrGroupKey element;
    readBytes(Bytes().tag(127).u64(0x0000000403020102ull).bytes(), 20,
              [&](InStream& in) { Archive::readValue(in, element); });
    EXPECT_EQ(element, FixOrGroupKey::element(0x0102, 0x0304));
}

TEST(FixOrGroupKeyTest, ShortStreamIsAReadError)
{
    FixOrGroupKey key;
    const QByteArray truncated = Bytes().tag(127).u32(1).bytes();
    EXPECT_EQ(errorOf([&] {
                  readBytes(truncated, currentVersion,
                            [&](InStream& in) { Archive::readValue(in, key); });
              }),
              "Error reading from file");
}
