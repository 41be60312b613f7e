#include "fixture_library/kinet_power_supply_library.h"
#include "fixture_library/kinet_power_supply_library_sort_proxy.h"

#include "support/kind_table_database.h"

#include "model/kinet_power_supply.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QString builtInList = QStringLiteral(":/kinet/power_supplies.txt");

void load(KinetPowerSupplyLibrary& library, const QByteArray& text)
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    library.load(&buffer);
}

QString nameOf(const QModelIndex& index)
{
    return index.data(KinetPowerSupplyLibrary::NameRole).toString();
}

} // namespace

TEST(KinetPowerSupplyLibraryTest, BuiltInListHoldsTheTwentySixTypes)
{
    KinetPowerSupplyLibrary library(builtInList);
    QAbstractItemModelTester tester(&library,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(library.rowCount(), 26);
    EXPECT_EQ(library.builtInCount(), 26);
    EXPECT_EQ(nameOf(library.index(0, 0)), "PDS-150e");
    EXPECT_EQ(nameOf(library.index(25, 0)), "MPC8");

    const QModelIndex sPds = library.indexForName(QStringLiteral("sPDS-480ca 7.5V"));
    ASSERT_TRUE(sPds.isValid());
    EXPECT_EQ(sPds.data().toString(), "sPDS-480ca 7.5V");
    EXPECT_EQ(sPds.data(KinetPowerSupplyLibrary::PortCountRole).toUInt(), 16u);
    EXPECT_EQ(sPds.data(KinetPowerSupplyLibrary::ProtocolVersionRole).toInt(), 2);
    EXPECT_TRUE(sPds.data(KinetPowerSupplyLibrary::ChromasicRole).toBool());
    EXPECT_FALSE(sPds.data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(library.index(26, 0).data().isValid());
    EXPECT_FALSE(library.flags(sPds) & Qt::ItemIsEditable);
    EXPECT_FALSE(library.headerData(0, Qt::Horizontal).isValid());
}

TEST(KinetPowerSupplyLibraryTest, SerialCodesSingleRangesAndNone)
{
    KinetPowerSupplyLibrary library(builtInList);
    const struct
    {
        std::uint16_t code;
        const char* name;
    } cases[] = {{0x2000, "PDS-150e"},
                 {0x7500, "PDS-150e"},
                 {0x6F00, "Accent Powercore"},
                 {0x7000, "Accent Compact"},
                 {0x700F, "Accent Compact"},
                 {0x7010, "Luminous Textile Panel"},
                 {0x70FF, "Luminous Textile Panel"},
                 {0xFD5A, "Multi-Protocol Converter"},
                 {0x100A, "IntelliPower Interface"},
                 {0x7100, ""},
                 {0x0000, ""}};
    for (const auto& entry : cases) {
        const QModelIndex found = library.indexForSerial(entry.code);
        EXPECT_EQ(nameOf(found), QString::fromLatin1(entry.name)) << std::hex << entry.code;
        EXPECT_EQ(found.isValid(), *entry.name != '\0');
    }
    int compact = 0;
    int textile = 0;
    for (int code = 0; code <= 0xFFFF; ++code) {
        const QString name = nameOf(library.indexForSerial(std::uint16_t(code)));
        compact += name == QLatin1String("Accent Compact");
        textile += name == QLatin1String("Luminous Textile Panel");
    }
    EXPECT_EQ(compact, 16);
    EXPECT_EQ(textile, 240);
    // Field "0" gives no code: found by name only.
    EXPECT_TRUE(library.indexForName(QStringLiteral("MPC8")).isValid());
}

TEST(KinetPowerSupplyLibraryTest, NamesCompareNormalised)
{
    EXPECT_EQ(KinetPowerSupplyLibrary::normalisedName(QStringLiteral("PDS-60ca 24V DMX/Ethernet")),
              "pds60ca24vdmxethernet");
    KinetPowerSupplyLibrary library(builtInList);
    const QModelIndex found = library.indexForName(QStringLiteral("pds 60CA 24v dmx ethernet"));
    EXPECT_EQ(nameOf(found), "PDS-60ca 24V DMX/Ethernet");
    EXPECT_FALSE(library.indexForName(QStringLiteral("PDS-60ca 36V")).isValid());
}

TEST(KinetPowerSupplyLibraryTest, FileRulesAndMalformedLines)
{
    KinetPowerSupplyLibrary library{QString()};
    load(library,
         "// comment, 1, 1, 1\n"
         " // indented, 2, 2, 1\n"
         "\n"
         "\"Three\", 3\n"                 // too few fields
         "\"Bad \\q escape\", 1, 1, 0\n"  // the tokenizer refuses the escape
         "\"Open quote, 1, 1, 0\n"        // unterminated quote
         "\"Text\", many, 1, x, 0x1234\n" // numbers that are no numbers read as 0
         "\"Big\", 1, 300, 1\n"           // a version beyond 8 bits reads as 0
         "\"Comma, inside\", 4, 2, 1, 0x0100\n"
         "\"First\", 1, 1, 0, 0x0200, 0x0300\n"
         "\"FIRST\", 9, 9, 1, 0x0400\n" // same normalised name: dropped with its codes
         "\"Later\", 1, 2, 0, 0x0300\n" // the last record listing a code wins
         "\"Reversed\", 1, 1, 0, 0x0502-0x0501\n"
         "\"Junk code\", 1, 1, 0, zero, 0x12\n");
    QStringList names;
    for (int row = 0; row < library.rowCount(); ++row)
        names << nameOf(library.index(row, 0));
    EXPECT_EQ(names, QStringList({"// indented", "Text", "Big", "Comma, inside", "First", "Later",
                                  "Reversed", "Junk code"}));
    const QModelIndex text = library.indexForName(QStringLiteral("Text"));
    EXPECT_EQ(text.data(KinetPowerSupplyLibrary::PortCountRole).toUInt(), 0u);
    EXPECT_FALSE(text.data(KinetPowerSupplyLibrary::ChromasicRole).toBool());
    EXPECT_EQ(nameOf(library.indexForSerial(0x1234)), "Text");
    EXPECT_EQ(library.indexForName(QStringLiteral("Big"))
                  .data(KinetPowerSupplyLibrary::ProtocolVersionRole)
                  .toInt(),
              0);
    EXPECT_EQ(nameOf(library.indexForSerial(0x0100)), "Comma, inside");
    EXPECT_EQ(nameOf(library.indexForSerial(0x0200)), "First");
    EXPECT_EQ(nameOf(library.indexForSerial(0x0300)), "Later");
    EXPECT_FALSE(library.indexForSerial(0x0400).isValid());
    EXPECT_EQ(library.indexForName(QStringLiteral("first"))
                  .data(KinetPowerSupplyLibrary::PortCountRole)
                  .toUInt(),
              1u);
    EXPECT_FALSE(library.indexForSerial(0x0501).isValid());
    EXPECT_FALSE(library.indexForSerial(0x0502).isValid());
}

TEST(KinetPowerSupplyLibraryTest, MissingFileGivesAnEmptyLibrary)
{
    KinetPowerSupplyLibrary library(QStringLiteral("/nonexistent/power_supplies.txt"));
    EXPECT_EQ(library.rowCount(), 0);
    EXPECT_FALSE(library.indexForName(QStringLiteral("PDS-150e")).isValid());
}

TEST(KinetPowerSupplyLibraryTest, SortProxyUsesNaturalOrder)
{
    KinetPowerSupplyLibrary library(builtInList);
    KinetPowerSupplyLibrarySortProxy proxy;
    proxy.setSourceModel(&library);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList sorted;
    for (int row = 0; row < proxy.rowCount(); ++row)
        sorted << proxy.index(row, 0).data().toString();
    ASSERT_EQ(sorted.size(), 26);
    EXPECT_LT(sorted.indexOf("PDS-60ca 7.5V DMX/Ethernet"), sorted.indexOf("PDS-150e"));
    EXPECT_LT(sorted.indexOf("PDS-60ca 12V DMX/Ethernet"),
              sorted.indexOf("PDS-60ca 24V DMX/Ethernet"));
    EXPECT_LT(sorted.indexOf("PDS-150e"), sorted.indexOf("PDS-400ca4"));
    EXPECT_EQ(sorted.first(), "Accent Compact");
    // A type added later is sorted in.
    library.addType(KinetPowerSupplyType(QStringLiteral("AAA Test"), 1, 1, false));
    EXPECT_EQ(proxy.index(0, 0).data().toString(), "AAA Test");
}

class KinetProjectTypesTest : public KindTableDatabaseTest
{
protected:
    void addSupply(const QString& typeName, std::uint32_t ports)
    {
        edit([&] {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(21, id,
                               Archive::ObjectPtr<KinetPowerSupply>::create(
                                   KinetPowerSupplyType(typeName, ports, 3, true), 0u),
                               dbId);
        });
    }
};

TEST_F(KinetProjectTypesTest, ProjectTypesAppendAfterTheBuiltInsAndGoAgain)
{
    addSupply(QStringLiteral("PDS-150E"), 1); // a built-in name in other spelling
    addSupply(QStringLiteral("Custom Node"), 5);
    addSupply(QStringLiteral("custom-node"), 7); // same normalised name as the one before
    KinetPowerSupplyLibrary library(builtInList);
    QAbstractItemModelTester tester(&library,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&library, &QAbstractItemModel::rowsInserted);
    library.addProjectTypes();
    ASSERT_EQ(library.rowCount(), 27);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(nameOf(library.index(26, 0)), "Custom Node");
    EXPECT_EQ(library.index(26, 0).data(KinetPowerSupplyLibrary::PortCountRole).toUInt(), 5u);
    EXPECT_EQ(library.indexForName(QStringLiteral("CUSTOM NODE")).row(), 26);
    EXPECT_EQ(library.indexForName(QStringLiteral("PDS-150e")).row(), 0);

    QSignalSpy removed(&library, &QAbstractItemModel::rowsRemoved);
    library.removeProjectTypes();
    EXPECT_EQ(library.rowCount(), 26);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_FALSE(library.indexForName(QStringLiteral("Custom Node")).isValid());
    library.removeProjectTypes();
    EXPECT_EQ(removed.count(), 1);
}
