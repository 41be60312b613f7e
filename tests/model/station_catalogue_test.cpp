// The built-in station table: the device-type codes and screen diagonals by model.
#include "model/station_catalogue.h"

#include <gtest/gtest.h>

namespace {

const QUuid doderId(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));
const QUuid vuzezId(QStringLiteral("{800A3FA3-8032-4A85-BB1B-BEC259606A2F}"));
const QUuid dodudId(QStringLiteral("{F841592A-8796-40E8-9B11-23E4B75294DA}"));

} // namespace

TEST(StationCatalogueTest, DeviceTypeCodesAndDiagonals)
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
