#include "model/fixture_library_parser.h"
#include "model/function.h"
#include "model/manufacturer.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <vector>

namespace {

using FixtureLibraryTypes::Manufacturer;

std::vector<Manufacturer> readManufacturers(const QByteArray& text)
{
    QByteArray copy = text;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    std::vector<Manufacturer> read;
    FixtureLibraryParser::parseManufacturers(
        &device, [&read](const Manufacturer& manufacturer) { read.push_back(manufacturer); });
    return read;
}

std::vector<Function> readFunctions(const QByteArray& text)
{
    QByteArray copy = text;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    std::vector<Function> read;
    FixtureLibraryParser::parseFunctions(
        &device, [&read](const Function& function) { read.push_back(function); });
    return read;
}

struct ManufacturerCase
{
    const char* line;
    bool valid;
    int id;
    int estaId;
    const char* name;
};

TEST(LibraryTextTablesTest, ManufacturerLines)
{
    const ManufacturerCase cases[] = {
        {"Foo = 12", true, 12, 0xFFFF, "Foo"},
        {"Foo=12", true, 12, 0xFFFF, "Foo"},
        {"  Foo Bar   =   12  ", true, 12, 0xFFFF, "Foo Bar"},
        {"Foo = 12;ESTAId=1a2B", true, 12, 0x1A2B, "Foo"},
        {"Foo = 12 ; ESTAId = 00ff", true, 12, 0x00FF, "Foo"},
        {"Foo = 12 // the comment", true, 12, 0xFFFF, "Foo"},
        {"Foo = 12;ESTAId=1a2B // ESTAId=9999", true, 12, 0x1A2B, "Foo"},
        {"A = B = 3", true, 3, 0xFFFF, "A = B"},
        {"Foo = 65536", true, 0, 0xFFFF, "Foo"},
        {"Foo = 65547", true, 11, 0xFFFF, "Foo"},
        {"Foo = 1;ESTAId=12345", true, 1, 0x2345, "Foo"},
        {"Foo = twelve", false, 0, 0, ""},
        {" = 12", false, 0, 0, ""},
        {"= 12", false, 0, 0, ""},
        {"Foo = 12;estaid=1a2B", false, 0, 0, ""},
        {"Foo = 12;ESTAId=", false, 0, 0, ""},
        {"Foo = 12;ESTAId=xyz", false, 0, 0, ""},
        {"Foo = -1", false, 0, 0, ""},
        {"Foo", false, 0, 0, ""},
        {"// Foo = 12", false, 0, 0, ""},
        {"", false, 0, 0, ""},
        {"   ", false, 0, 0, ""},
    };
    for (const ManufacturerCase& c : cases) {
        const std::vector<Manufacturer> read = readManufacturers(c.line);
        ASSERT_EQ(read.size(), c.valid ? 1u : 0u) << c.line;
        if (!c.valid)
            continue;
        EXPECT_EQ(read[0].id, c.id) << c.line;
        EXPECT_EQ(read[0].estaId, c.estaId) << c.line;
        EXPECT_EQ(read[0].name, QString::fromUtf8(c.name)) << c.line;
    }
}

TEST(LibraryTextTablesTest, LongDecimalKeepsItsLowSixteenBits)
{
    // 123456789012345678901234567890 mod 65536, worked out digit by digit.
    unsigned value = 0;
    for (const char c : std::string("123456789012345678901234567890"))
        value = (value * 10 + unsigned(c - '0')) & 0xFFFF;
    const std::vector<Manufacturer> read =
        readManufacturers("Foo = 123456789012345678901234567890");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].id, value);
}

TEST(LibraryTextTablesTest, ManufacturerFileDeliversValidLinesInOrder)
{
    const std::vector<Manufacturer> read =
        readManufacturers("// table\r\nB = 2\r\n\r\nbroken line\nA = 1;ESTAId=7\nC = 2");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, QStringLiteral("B"));
    EXPECT_EQ(read[1].name, QStringLiteral("A"));
    EXPECT_EQ(read[1].estaId, 7);
    EXPECT_EQ(read[2].name, QStringLiteral("C"));
}

TEST(LibraryTextTablesTest, FunctionLetters)
{
    const char* const letters = "ipcbsmla";
    for (int i = 0; i < 8; ++i) {
        const QByteArray line = QByteArray("Zoom = ") + letters[i];
        const std::vector<Function> read = readFunctions(line);
        ASSERT_EQ(read.size(), 1u) << line.constData();
        EXPECT_EQ(read[0].name(), QStringLiteral("Zoom"));
        EXPECT_EQ(read[0].category(), 1 << i) << line.constData();
        EXPECT_EQ(read[0].id, Archive::INVALID_OBJECT);
    }
}

TEST(LibraryTextTablesTest, FunctionLinesRefused)
{
    for (const char* line : {"Zoom = x", "Zoom = ip", "Zoom = I", "Zoom =", "= i", "Zoom i",
                             "// Zoom = i", "", "  \t "}) {
        EXPECT_TRUE(readFunctions(line).empty()) << line;
    }
}

TEST(LibraryTextTablesTest, FunctionLinesWithSpacesAndComments)
{
    const std::vector<Function> read =
        readFunctions("  Beam Fx <> 2  =  b  // rotating effect\nHue Table 3=a\n");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name(), QStringLiteral("Beam Fx <> 2"));
    EXPECT_EQ(read[0].category(), Function::CategoryBeam);
    EXPECT_EQ(read[1].name(), QStringLiteral("Hue Table 3"));
    EXPECT_EQ(read[1].category(), Function::CategoryAdditive);
}

TEST(LibraryTextTablesTest, NullDeviceReadsNothing)
{
    int calls = 0;
    FixtureLibraryParser::parseManufacturers(nullptr, [&calls](const Manufacturer&) { ++calls; });
    FixtureLibraryParser::parseFunctions(nullptr, [&calls](const Function&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

} // namespace
