// The ballast list model: its rows and roles, the operations the DALI controller uses and what
// they leave alone.
#include "appengine/dali_ballast_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(DaliBallastModelTest, RowsRolesAndStates)
{
    DaliBallastModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &DaliBallastModel::ballastsChanged);
    EXPECT_EQ(model.rowCount(), 0);
    model.setState(5, DaliBallastModel::Present);
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex row = model.index(0);
    EXPECT_EQ(model.data(row).toString(), QStringLiteral("6"));
    EXPECT_EQ(model.data(row, DaliBallastModel::AddressRole).toUInt(), 5u);
    EXPECT_FALSE(model.data(row, DaliBallastModel::ClashRole).toBool());
    EXPECT_FALSE(model.data(row, Qt::EditRole).isValid());
    model.setState(5, DaliBallastModel::Clash);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.data(model.index(0), DaliBallastModel::ClashRole).toBool());
    model.remove(5);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(changed.count(), 3);

    model.setState(3, DaliBallastModel::Present);
    model.setRandomAddress(3, 0x33, 0x22, 0x11);
    model.move(3, 9);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.addressAtRow(0), 9);
    EXPECT_EQ(model.firstFree(), 3);
    EXPECT_EQ(model.randomAddress(9).high, 0x11);
    EXPECT_EQ(model.randomAddress(9).low, 0x33);
    EXPECT_EQ(model.randomAddress(3).high, 255);
    EXPECT_TRUE(model.hasPresent());
}

TEST(DaliBallastModelTest, AddressesOutsideTheBusChangeNothing)
{
    DaliBallastModel model;
    QSignalSpy changed(&model, &DaliBallastModel::ballastsChanged);
    for (int address : {64, 100, -2}) {
        model.setState(address, DaliBallastModel::Present);
        model.move(address, 2);
        model.move(2, address);
        model.swapRandomAddresses(address, 2);
        model.setRandomAddress(address, 1, 2, 3);
        model.setRandomAddressByte(address, 0, 7);
        model.addGroupBits(address, 1);
    }
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(model.firstFree(), -1);
    EXPECT_EQ(model.randomAddress(2).high, 255);
    EXPECT_FALSE(model.groups(2).known);
}

TEST(DaliBallastModelTest, ResetKeepsGroupsAndClearGroupsEmptiesThem)
{
    DaliBallastModel model;
    model.addGroupBits(4, 0x3);
    model.addGroupBits(4, 0x8);
    model.setState(4, DaliBallastModel::Present);
    model.setRandomAddressByte(4, 2, 9);
    model.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.state(4), DaliBallastModel::Unknown);
    EXPECT_EQ(model.randomAddress(4).low, 255);
    EXPECT_TRUE(model.groups(4).known);
    EXPECT_EQ(model.groups(4).bits, 0xBu);
    model.clearGroups();
    EXPECT_FALSE(model.groups(4).known);
    EXPECT_EQ(model.groups(4).bits, 0u);
}
