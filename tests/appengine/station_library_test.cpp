#include "appengine/station_library.h"

#include <gtest/gtest.h>

namespace {

const QUuid doderId(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));
const QUuid vuzezId(QStringLiteral("{800A3FA3-8032-4A85-BB1B-BEC259606A2F}"));
const QUuid dodudId(QStringLiteral("{F841592A-8796-40E8-9B11-23E4B75294DA}"));

} // namespace

TEST(StationLibraryTest, HoldsTheThreeModelsInTableOrder)
{
    const StationLibrary library;
    ASSERT_EQ(library.count(), 3);
    const StationModel expected[] = {
        {QStringLiteral("Doder 5"), doderId, 0, QSize(800, 480)},
        {QStringLiteral("Vuzez 8"), vuzezId, 0, QSize(1024, 768)},
        {QStringLiteral("Dodud Uvo"), dodudId, 1, QSize(360, 620)},
    };
    for (int row = 0; row < 3; ++row) {
        ASSERT_NE(library.entryAt(row), nullptr) << row;
        EXPECT_EQ(*library.entryAt(row), expected[row]) << row;
        EXPECT_EQ(library.findStationModel(expected[row].id), library.entryAt(row)) << row;
    }
    EXPECT_EQ(library.entryAt(-1), nullptr);
    EXPECT_EQ(library.entryAt(3), nullptr);
    EXPECT_EQ(library.findStationModel(QUuid()), nullptr);
    EXPECT_EQ(library.findStationModel(QUuid::createUuid()), nullptr);
}

TEST(StationLibraryTest, DeviceTypeCodesAndDiagonals)
{
    EXPECT_EQ(stationModelCodeFromId(doderId), 111);
    EXPECT_EQ(stationModelCodeFromId(vuzezId), 112);
    EXPECT_EQ(stationModelCodeFromId(dodudId), 113);
    EXPECT_EQ(stationModelCodeFromId(QUuid()), 255);
    EXPECT_EQ(stationModelCodeFromId(QUuid::createUuid()), 255);

    EXPECT_EQ(stationScreenDiagonal(111), 5.0);
    EXPECT_EQ(stationScreenDiagonal(112), 8.0);
    EXPECT_FALSE(stationScreenDiagonal(113).has_value());
    EXPECT_FALSE(stationScreenDiagonal(255).has_value());
    EXPECT_FALSE(stationScreenDiagonal(0).has_value());
}
