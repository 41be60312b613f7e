// KiNET power supplies and their type record: defaults, the one-line note, the stored form at
// the current version, before 300 (untagged number and name) and up to 99 (one old type value
// handed to the legacy collector), and round trips.
#include "model_stream_support.h"

#include "model/kinet_power_supply.h"
#include "model/kinet_power_supply_type.h"

#include "archive/registry.h"

#include <memory>

using namespace ModelTest;

namespace {

KinetPowerSupply sixteenPortSupply()
{
    KinetPowerSupply supply(KinetPowerSupplyType(QStringLiteral("sPDS-480ca 7.5V"), 16, 2, true),
                            0xC0A8010Au);
    supply.setUserId(UserObjectId(12, QStringLiteral("Roof")));
    supply.setNote(QStringLiteral("North side"));
    return supply;
}

void expectSameSupply(const KinetPowerSupply& a, const KinetPowerSupply& b)
{
    EXPECT_EQ(a.type(), b.type());
    EXPECT_EQ(a.ipAddress(), b.ipAddress());
    EXPECT_EQ(a.userId(), b.userId());
    EXPECT_EQ(a.note(), b.note());
}

} // namespace

TEST(KinetPowerSupplyTest, DefaultsAndOneLineNote)
{
    const KinetPowerSupply supply;
    EXPECT_EQ(supply.ipAddress(), 0x0A000000u); // 10.0.0.0, most significant byte first
    EXPECT_TRUE(supply.typeName().isEmpty());
    EXPECT_EQ(supply.portCount(), 0u);
    EXPECT_EQ(supply.protocolVersion(), 0);
    EXPECT_FALSE(supply.isChromasic());
    EXPECT_EQ(supply.number(), 0u);
    EXPECT_EQ(supply.id, Archive::INVALID_OBJECT);

    KinetPowerSupply edited;
    edited.setNote(QStringLiteral("first line\nsecond line"));
    EXPECT_EQ(edited.note(), QStringLiteral("first line second line"));
    edited.setName(QStringLiteral("a\nb"));
    EXPECT_EQ(edited.name(), QStringLiteral("a b"));
}

TEST(KinetPowerSupplyTest, CurrentFormByteForByteAndRoundTrip)
{
    const KinetPowerSupply supply = sixteenPortSupply();
    const QByteArray expected = Bytes()
                                    .text(QStringLiteral("sPDS-480ca 7.5V"))
                                    .u32(16)
                                    .u8(2)
                                    .boolean(true)
                                    .u32(0xC0A8010Au)
                                    .tag(441)
                                    .u32(12)
                                    .text(QStringLiteral("Roof"))
                                    .text(QStringLiteral("North side"))
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { supply.streamOut(out); }), expected);
    expectSameSupply(*objectRoundTrip(supply), supply);
    expectSameSupply(*textRoundTrip(supply), supply);

    std::unique_ptr<KinetPowerSupply> copy(supply.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    expectSameSupply(*copy, supply);
}

TEST(KinetPowerSupplyTest, OlderFormsByVersion)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        QString typeName;
        std::uint32_t ports;
    };
    const QByteArray typeFields =
        Bytes().text(QStringLiteral("PDS-150e")).u32(1).u8(1).boolean(false).bytes();
    // Address, untagged u16 number and name, note.
    const QByteArray rest = Bytes()
                                .u32(0x0A000105u)
                                .u16(7)
                                .text(QStringLiteral("Stage"))
                                .text(QStringLiteral("n"))
                                .bytes();
    const Case cases[] = {
        // Versions 100 to 299: the type, then the untagged number and name.
        {299, typeFields + rest, QStringLiteral("PDS-150e"), 1},
        {100, typeFields + rest, QStringLiteral("PDS-150e"), 1},
        // Up to 99: one old type value in place of the four type fields.
        {99, Bytes().u32(3).bytes() + rest, QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto legacy = std::make_shared<LegacyStreamedData>();
        KinetPowerSupply supply;
        ASSERT_TRUE(readBytes(
            c.bytes, c.version, [&](InStream& in) { supply.streamIn(in); }, legacy, 31));
        EXPECT_EQ(supply.typeName(), c.typeName);
        EXPECT_EQ(supply.portCount(), c.ports);
        EXPECT_EQ(supply.ipAddress(), 0x0A000105u);
        EXPECT_EQ(supply.userId(), UserObjectId(7, QStringLiteral("Stage")));
        EXPECT_EQ(supply.note(), QStringLiteral("n"));
        if (c.version <= 99) {
            ASSERT_EQ(legacy->kinetPowerSupplyTypes.size(), 1u);
            EXPECT_EQ(legacy->kinetPowerSupplyTypes.at(31), 3);
        } else {
            EXPECT_TRUE(legacy->kinetPowerSupplyTypes.empty());
        }
    }
}

TEST(KinetPowerSupplyTest, OldTypeWithoutCollectorIsDroppedAndShortStreamFails)
{
    const QByteArray bytes =
        Bytes().u32(3).u32(1).u16(7).text(QStringLiteral("x")).text(QString()).bytes();
    KinetPowerSupply supply;
    EXPECT_TRUE(readBytes(bytes, 99, [&](InStream& in) { supply.streamIn(in); }));
    EXPECT_EQ(supply.ipAddress(), 1u);

    const QByteArray cut = bytes.left(6);
    EXPECT_EQ(errorOf([&] { readBytes(cut, 99, [&](InStream& in) { supply.streamIn(in); }); }),
              "Error reading from file");
}

TEST(KinetPowerSupplyTypeTest, StoredFormOfTheTypeRecord)
{
    const KinetPowerSupplyType type(QStringLiteral("MPC8"), 8, 3, false);
    const QByteArray expected =
        Bytes().text(QStringLiteral("MPC8")).u32(8).u8(3).boolean(false).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { type.write(out); }), expected);
    KinetPowerSupplyType copy;
    ASSERT_TRUE(readBytes(expected, currentVersion, [&](InStream& in) { copy.read(in); }));
    EXPECT_EQ(copy, type);
    EXPECT_NE(copy, KinetPowerSupplyType());
}
