// The ballast monitoring records: their status texts, the container's stored form and what a
// damaged stream does to it.
#include "model_stream_support.h"

#include "model/dali_monitoring.h"

#include "archive/registry.h"

#include <memory>

using namespace ModelTest;
using namespace DaliMonitoring;

namespace {

std::unique_ptr<InterfaceData> readInterfaceData(const QByteArray& bytes, std::string* error)
{
    auto data = std::make_unique<InterfaceData>();
    *error = errorOf([&] {
        readBytes(bytes, currentVersion, [&](InStream& in) { Archive::readValue(in, *data); });
    });
    return data;
}

// The container's fields after the records, as a default container stores them.
Bytes& defaultTail(Bytes& bytes)
{
    bytes.block(9, 0).block(9, 0).boolean(false).boolean(false);
    for (int i = 0; i < 2; ++i)
        bytes.tag(188).u8(0).u8(0).u8(2).u8(1).u8(0).u8(1).u8(0);
    for (int i = 0; i < 5; ++i) {
        bytes.tag(35);
        for (int j = 0; j < 7; ++j)
            bytes.u8(j == 3 ? 7 : 255);
        if (i == 3)
            bytes.u8(0).u8(0).u8(0).boolean(false).u8(0);
    }
    return bytes.block(7, 0);
}

} // namespace

TEST(DaliMonitoringTest, StatusTexts)
{
    BallastData gear;
    gear.communicationError = true;
    gear.gearStatus = 0x03;
    EXPECT_EQ(gear.statusText(), QStringLiteral("Communication Error"));
    gear.communicationError = false;
    gear.gearStatus = 0x21;
    EXPECT_EQ(gear.statusText(), QStringLiteral("Control Gear Fault"));
    gear.gearStatus = 0;
    EXPECT_EQ(gear.statusText(), QStringLiteral("OK"));
    EXPECT_EQ(gear.kind(), 0);

    struct Case
    {
        std::uint8_t status;
        std::uint8_t tests;
        std::uint8_t mode;
        const char* text;
    };
    for (const Case& c :
         {Case{0x02, 0x0B, 0, "Lamp Failure, Function Test Running, Duration Test Pending"},
          Case{0, 0x06, 0, "Duration Test Running, Function Test Pending"},
          Case{0, 0, 0x04, "Emergency"}, Case{0, 0, 0, "OK"}, Case{0x02, 0, 0, "Lamp Failure"}}) {
        EmergencyBallastData emergency;
        emergency.gearStatus = c.status;
        emergency.testFlags = c.tests;
        emergency.modeFlags = c.mode;
        EXPECT_EQ(emergency.statusText(), QString::fromLatin1(c.text));
        EXPECT_EQ(emergency.kind(), 1);
    }

    EmergencyBallastData failed;
    EXPECT_EQ(failed.failedTestText(), QStringLiteral("Unknown"));
    EXPECT_TRUE(failed.failureText().isEmpty());
    failed.failureFlags = 0x03;
    EXPECT_EQ(failed.failedTestText(), QStringLiteral("Function/Duration"));
    failed.failureFlags = 0x7C;
    EXPECT_EQ(failed.failureText(),
              QStringLiteral("Circuit, Battery Duration, Battery, Lamp, Unit"));
}

TEST(DaliMonitoringTest, ContainerWritesEveryAddressAndReadsItBack)
{
    InterfaceData data;
    data.setRecord(0, std::make_unique<BallastData>());
    auto emergency = std::make_unique<EmergencyBallastData>();
    emergency->testFlags = 0x05;
    emergency->emergencyValue4 = 0x1234;
    data.setRecord(5, std::move(emergency));
    const QByteArray bytes = writeBytes([&](OutStream& out) { Archive::writeValue(out, data); });

    int nulls = 0;
    Bytes expected;
    expected.tag(213).block(6, 64).tag(215).boolean(false);
    for (int address = 1; address < 64; ++address) {
        if (address == 5) {
            expected.tag(216).boolean(false);
            for (int t = 0; t < 2; ++t) {
                expected.tag(35);
                for (int j = 0; j < 7; ++j)
                    expected.u8(j == 3 ? 7 : 255);
            }
            expected.u8(0).u8(0x05).boolean(false).u8(0).u16(0).u8(0).u16(0x1234).u8(255);
        } else {
            expected.tag(18);
            ++nulls;
        }
    }
    defaultTail(expected);
    EXPECT_EQ(bytes.toHex(), expected.bytes().toHex());
    EXPECT_EQ(nulls, 62);

    std::string error;
    const auto read = readInterfaceData(bytes, &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(read->addressesOfKind(0), (std::set<std::uint8_t>{0}));
    EXPECT_EQ(read->addressesOfKind(1), (std::set<std::uint8_t>{5}));
    const auto* five = dynamic_cast<const EmergencyBallastData*>(read->record(5));
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->emergencyValue4, 0x1234);
    EXPECT_EQ(read->record(64), nullptr);
}

TEST(DaliMonitoringTest, DamagedStreamsAreRefused)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    Bytes sixtyFive;
    sixtyFive.tag(213).block(6, 65);
    for (int i = 0; i < 65; ++i)
        sixtyFive.tag(18);
    const std::vector<Case> cases = {
        {"65 records", sixtyFive.bytes()},
        {"count of all bits", Bytes().tag(213).block(6, 0xFFFFFFFFu).bytes()},
        {"a container as a record", Bytes().tag(213).block(6, 1).tag(213).bytes()},
        {"the abstract record", Bytes().tag(213).block(6, 1).tag(214).bytes()},
        {"another class", Bytes().tag(213).block(6, 1).tag(134).bytes()},
        {"cut short", Bytes().tag(213).block(6, 2).tag(215).bytes()},
    };
    for (const Case& c : cases) {
        std::string error;
        readInterfaceData(c.bytes, &error);
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
