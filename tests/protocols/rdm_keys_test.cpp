#include "protocols/rdm_keys.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>

namespace {

Rdm::UniverseKey key(std::uint16_t kind, std::uint32_t value)
{
    Rdm::UniverseKey k;
    k.kind = kind;
    k.value = value;
    return k;
}

// The four bytes of a node output, first byte least significant.
std::uint32_t nodeOutput(std::uint8_t type, std::uint8_t device, std::uint8_t output)
{
    return type | (std::uint32_t(device) << 16) | (std::uint32_t(output) << 24);
}

TEST(RdmUniverseKey, TextsAndPortsByKind)
{
    struct Row
    {
        Rdm::UniverseKey key;
        const char* text;
        std::uint32_t port;
    };
    const Row rows[] = {
        {key(1, 0), "DMX output 1", 0},
        {key(1, 7), "DMX output 8", 7},
        {key(4, 0), "Art-Net universe 0", 0},
        {key(4, 300), "Art-Net universe 300", 300},
        {key(128, nodeOutput(109, 3, 0)), "FQW 20 number 3, output 1", 0},
        {key(128, nodeOutput(109, 3, 19)), "FQW 20 number 3, output 20", 19},
        {key(128, nodeOutput(114, 12, 2)), "FQW 4 number 12, output 3", 2},
        {key(128, nodeOutput(200, 1, 0)), "FQW 0 number 1, output 1", 0},
        {key(2, 5), "unknown universe", 0},
        {Rdm::UniverseKey(), "unknown universe", 0},
        // Signed printing of the largest numbers stays within 35 characters.
        {key(1, 0xFFFFFFFEu), "DMX output -1", 0xFFFFFFFEu},
        {key(4, 0x80000000u), "Art-Net universe -2147483648", 0x80000000u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Rdm::universeKeyToString(row.key), row.text);
        EXPECT_EQ(row.key.port(), row.port);
        EXPECT_LE(Rdm::universeKeyToString(row.key).size(), 35u);
    }
    EXPECT_FALSE(Rdm::UniverseKey().isValid());
    EXPECT_EQ(Rdm::UniverseKey().kind, 0xFFFF);
}

TEST(RdmUniverseKey, NodeKeysOrderByOutputFirst)
{
    EXPECT_LT(key(128, nodeOutput(109, 9, 0)), key(128, nodeOutput(109, 1, 1)));
    EXPECT_LT(key(1, 5), key(4, 0));
    EXPECT_NE(key(1, 5), key(4, 5));
}

TEST(RdmDescriptionKey, OrdersByVariantParameterThenPersonalityAbsentFirst)
{
    const auto variant = [](std::uint16_t manufacturer, std::uint16_t model,
                            std::uint32_t software) {
        Rdm::DeviceVariant v;
        v.manufacturer = manufacturer;
        v.model = model;
        v.softwareVersion = software;
        return v;
    };
    using Key = Rdm::DescriptionKey;
    // Ascending.
    const Key ordered[] = {
        {variant(1, 9, 9), 0xE1, 0},
        {variant(2, 0, 0), 0x80, std::nullopt},
        {variant(2, 0, 0), 0xE1, std::nullopt},
        {variant(2, 0, 0), 0xE1, 0},
        {variant(2, 0, 0), 0xE1, 255},
        {variant(2, 0, 1), 0x80, std::nullopt},
        {variant(2, 1, 0), 0x80, std::nullopt},
        {variant(2, 1, 0), 0x10000, std::nullopt},
    };
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(ordered[i], ordered[i + 1]) << i;
        EXPECT_FALSE(ordered[i + 1] < ordered[i]) << i;
        EXPECT_NE(ordered[i], ordered[i + 1]) << i;
    }
    EXPECT_EQ((Key{variant(2, 0, 0), 0x80, std::nullopt}),
              (Key{variant(2, 0, 0), 0x80, std::nullopt}));

    Rdm::DeviceInfo info;
    info.uid = {0x4C55, 3, 7};
    info.model = 0x0102;
    info.softwareVersion = 0x01020304;
    EXPECT_EQ(Rdm::DeviceVariant(info), variant(0x4C55, 0x0102, 0x01020304));
}

} // namespace
