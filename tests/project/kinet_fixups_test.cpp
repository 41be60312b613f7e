// The KiNET power-supply fix-ups over test-built supplies of archives up to version 100.
#include "fixup_test_project.h"

#include "project/kinet_fixups.h"

#include "model/kinet_power_supply.h"

#include <gtest/gtest.h>

namespace {

class KinetFixupsTest : public FixupProjectTest
{
protected:
    Archive::ObjectId addSupply(std::uint32_t number, const QString& name = QString())
    {
        auto supply = Archive::ObjectPtr<KinetPowerSupply>::create();
        supply->setNumber(number);
        supply->setType(KinetPowerSupplyType(name, 9, 9, false));
        return addCommitted(supply);
    }
    Archive::ObjectId addOldSupply(std::int32_t oldIndex, std::uint32_t number = 1)
    {
        const Archive::ObjectId id = addSupply(number);
        legacy.kinetPowerSupplyTypes[id] = oldIndex;
        return id;
    }
    KinetPowerSupplyType typeOf(Archive::ObjectId id)
    {
        return committed<KinetPowerSupply>(id)->type();
    }
};

struct OldKinetType
{
    std::int32_t index;
    const char* key;
    std::uint32_t ports;
    std::uint8_t protocol;
    bool chromasic;
};

// Every row of the old type list.
const OldKinetType oldKinetTypes[] = {
    {0, "pds150e", 1, 1, false},
    {1, "pds500e", 1, 1, false},
    {2, "pds6024vethernet", 1, 1, false},
    {3, "pds6024vdmx/ethernet", 1, 2, false},
    {4, "pds60ca12vdmxethernet", 2, 2, true},
    {5, "pds60ca75vethernet", 2, 2, true},
    {6, "pds60ca75vdmx/ethernet", 2, 2, true},
    {7, "pds70mr24vethernet", 1, 1, false},
    {8, "spds60ca24vdmxethernet", 2, 2, true},
    {9, "spds480ca75v", 16, 2, true},
    {10, "spds480ca12v", 8, 2, true},
    {11, "spds480ca24v", 8, 2, true},
    {12, "dataenablerethernet", 1, 1, false},
    {13, "icoloraccentdataenablereo", 1, 2, false},
    {14, "pds60ca24vethernet", 2, 2, true},
    {15, "dataenablerpro", 1, 2, false},
    {16, "colorblazetrx", 1, 2, false},
    {17, "multiprotocolconverter", 1, 2, false},
    {18, "vayatubecontroller", 2, 2, true},
    {19, "intellipowerinterface", 1, 2, true},
};

TEST_F(KinetFixupsTest, OldIndexesTakeTheirRowAndTheNameOfTheTypeList)
{
    std::map<std::int32_t, Archive::ObjectId> supplies;
    for (const OldKinetType& row : oldKinetTypes) {
        services.kinetModels[QString::fromLatin1(row.key).remove(QLatin1Char('/'))] =
            QStringLiteral("Type %1").arg(row.index);
        supplies[row.index] = addOldSupply(row.index);
    }
    fixup(99);
    for (const OldKinetType& row : oldKinetTypes)
        EXPECT_EQ(typeOf(supplies[row.index]),
                  KinetPowerSupplyType(QStringLiteral("Type %1").arg(row.index), row.ports,
                                       row.protocol, row.chromasic))
            << "index " << row.index;
    EXPECT_EQ(legacyKinetTypes().size(), std::size(oldKinetTypes));
}

TEST_F(KinetFixupsTest, IndexNineteenIsTheIntelliPowerInterface)
{
    services.kinetModels[QStringLiteral("intellipowerinterface")] =
        QStringLiteral("IntelliPower Interface");
    const Archive::ObjectId id = addOldSupply(19);
    fixup(100);
    EXPECT_EQ(typeOf(id),
              KinetPowerSupplyType(QStringLiteral("IntelliPower Interface"), 1, 2, true));
}

TEST_F(KinetFixupsTest, IndexesOutsideTheListKeepTheirNameAndGetNoPorts)
{
    for (const std::int32_t index : {20, -1, 0x7FFFFFFF}) {
        legacy.kinetPowerSupplyTypes.clear();
        const Archive::ObjectId id = addSupply(1, QStringLiteral("Old name"));
        legacy.kinetPowerSupplyTypes[id] = index;
        fixup(99);
        EXPECT_EQ(typeOf(id), KinetPowerSupplyType(QStringLiteral("Old name"), 0, 2, false))
            << "index " << index;
    }
}

TEST_F(KinetFixupsTest, ATypeTheListDoesNotKnowKeepsItsNameAndTakesTheRow)
{
    const Archive::ObjectId id = addSupply(1, QStringLiteral("Old name"));
    legacy.kinetPowerSupplyTypes[id] = 9;
    fixup(99);
    EXPECT_EQ(typeOf(id), KinetPowerSupplyType(QStringLiteral("Old name"), 16, 2, true));
}

TEST_F(KinetFixupsTest, VersionThirtyFourKeepsNumbersAndConvertsTheIndex)
{
    const Archive::ObjectId numberless = addOldSupply(4, 0);
    fixup(34);
    EXPECT_EQ(committed<KinetPowerSupply>(numberless)->number(), 0u);
    EXPECT_EQ(typeOf(numberless).portCount, 2u);
}

TEST_F(KinetFixupsTest, VersionHundredAndOneIsLeftAlone)
{
    const Archive::ObjectId id = addOldSupply(4, 0);
    fixup(101);
    EXPECT_EQ(committed<KinetPowerSupply>(id)->number(), 0u);
    EXPECT_EQ(typeOf(id), KinetPowerSupplyType(QString(), 9, 9, false));
}

TEST_F(KinetFixupsTest, NumberlessSuppliesTakeTheNumbersAfterTheLastMarkedOne)
{
    const Archive::ObjectId seven = addSupply(7);
    const Archive::ObjectId first = addSupply(0);
    addSupply(3);
    const Archive::ObjectId second = addSupply(0);
    fixup(33);
    EXPECT_EQ(committed<KinetPowerSupply>(seven)->number(), 7u);
    EXPECT_EQ(committed<KinetPowerSupply>(first)->number(), 4u);
    EXPECT_EQ(committed<KinetPowerSupply>(second)->number(), 5u);
}

TEST_F(KinetFixupsTest, NumbersWrapToOneAfterTheLastNumber)
{
    addSupply(99999);
    const Archive::ObjectId numberless = addSupply(0);
    // A stored number beyond the pool marks nothing.
    addSupply(250000);
    fixup(33);
    EXPECT_EQ(committed<KinetPowerSupply>(numberless)->number(), 1u);
}

} // namespace
