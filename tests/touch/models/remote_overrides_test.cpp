#include "touch/models/fixture_container.h"
#include "touch/models/remote_colour_override.h"
#include "touch/models/remote_colour_temperature_override.h"
#include "touch/models/remote_intensity_master.h"
#include "touch/models/remote_intensity_override.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class RecordingContainer : public Touch::FixtureContainer
{
public:
    void setIntensityMaster(double level) override { sent << QString("master %1").arg(level); }
    void setIntensityOverride(double level) override { sent << QString("intensity %1").arg(level); }
    void setColourOverride(QColor colour, double intensity) override
    {
        sent << QString("colour %1 %2").arg(colour.name()).arg(intensity);
    }
    void setColourTemperatureOverride(double intensity, double temperature) override
    {
        sent << QString("temperature %1 %2").arg(intensity).arg(temperature);
    }
    QStringList sent;
};

} // namespace

TEST(RemoteValueHold, ReportDuringHoldShowsOnlyWhenTheHoldEnds)
{
    RemoteValue<double> value(0.0);
    value.setValue(0.3);
    QTest::qWait(400);
    value.setRemoteValue(0.7);
    EXPECT_DOUBLE_EQ(value.value(), 0.3);
    QTest::qWait(800);
    EXPECT_DOUBLE_EQ(value.value(), 0.7);
}

TEST(RemoteValueHold, EqualChangesEmitNothingAndDoNotRestartTheHold)
{
    RemoteValue<double> value(0.5);
    QSignalSpy changes(&value, &ValueChangeEmitter::valueChanged);
    value.setRemoteValue(0.5);
    EXPECT_EQ(changes.count(), 0);
    value.setValue(0.2);
    QTest::qWait(600);
    value.setValue(0.2); // equal: the hold keeps its first start
    value.setRemoteValue(0.9);
    QTest::qWait(500);
    EXPECT_DOUBLE_EQ(value.value(), 0.9);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    RemoteValue<double> unset(nan);
    QSignalSpy nanChanges(&unset, &ValueChangeEmitter::valueChanged);
    unset.setRemoteValue(nan);
    EXPECT_EQ(nanChanges.count(), 1); // NaN always differs
}

TEST(RemoteIntensityOverrides, LocalChangesSendAndReportsNeverEcho)
{
    RecordingContainer container;
    Touch::RemoteIntensityOverride level(&container);
    QSignalSpy shown(&level, &Touch::RemoteIntensityOverride::valueChanged);
    level.level().setRemoteValue(0.4); // a report
    level.level().setValue(0.6);       // a local change
    EXPECT_EQ(container.sent, QStringList({"intensity 0.6"}));
    ASSERT_EQ(shown.count(), 2);
    EXPECT_DOUBLE_EQ(shown.at(0).at(0).toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(shown.at(1).at(0).toDouble(), 0.6);

    // A local change back to the last report is shown but not sent.
    level.level().setValue(0.4);
    EXPECT_EQ(container.sent.size(), 1);
    EXPECT_EQ(shown.count(), 3);
}

TEST(RemoteIntensityOverrides, NonFiniteLevelsAreShownButNeverSent)
{
    RecordingContainer container;
    Touch::RemoteIntensityMaster master(&container);
    master.level().setValue(std::numeric_limits<double>::quiet_NaN());
    master.level().setValue(std::numeric_limits<double>::infinity());
    master.level().setValue(-std::numeric_limits<double>::infinity());
    EXPECT_TRUE(container.sent.isEmpty());
    master.level().setValue(0.25);
    EXPECT_EQ(container.sent, QStringList({"master 0.25"}));
}

TEST(RemoteIntensityOverrides, ResetShowsTheNeutralLevel)
{
    RecordingContainer container;
    Touch::RemoteIntensityMaster master(&container);
    Touch::RemoteIntensityOverride level(&container);
    master.level().setRemoteValue(0.3);
    level.level().setRemoteValue(0.3);
    master.reset();
    level.reset();
    EXPECT_DOUBLE_EQ(master.level().value(), 1.0);
    EXPECT_DOUBLE_EQ(level.level().value(), -1.0);
    EXPECT_TRUE(container.sent.isEmpty());
}

TEST(RemoteColourOverrides, MissingHalvesAreFilledInAndTheWholePairSent)
{
    RecordingContainer container;
    Touch::RemoteColourOverride colour(&container);
    EXPECT_FALSE(Touch::RemoteColourOverride::defaultColour.isValid());
    colour.sendToContainer();
    EXPECT_EQ(container.sent, QStringList({"colour #ffffff 1"}));
    container.sent.clear();

    QSignalSpy colours(&colour, &Touch::RemoteColourOverride::colourChanged);
    colour.colour().setValue(QColor(Qt::red));
    colour.intensity().setValue(0.5);
    EXPECT_EQ(container.sent, QStringList({"colour #ff0000 1", "colour #ff0000 0.5"}));
    EXPECT_EQ(colours.count(), 1);

    Touch::RemoteColourTemperatureOverride temperature(&container);
    container.sent.clear();
    temperature.sendToContainer();
    temperature.colourTemperature().setValue(0.2);
    EXPECT_EQ(container.sent, QStringList({"temperature 1 0.5", "temperature 1 0.2"}));
}

TEST(RemoteColourOverrides, ReportsAndResetsSendNothing)
{
    RecordingContainer container;
    Touch::RemoteColourOverride colour(&container);
    Touch::RemoteColourTemperatureOverride temperature(&container);
    QSignalSpy intensities(&colour, &Touch::RemoteColourOverride::intensityChanged);
    colour.intensity().setRemoteValue(0.8);
    colour.colour().setRemoteValue(QColor(Qt::blue));
    temperature.intensity().setRemoteValue(0.8);
    temperature.colourTemperature().setRemoteValue(0.1);
    EXPECT_EQ(intensities.count(), 1);
    colour.reset();
    temperature.reset();
    EXPECT_DOUBLE_EQ(colour.intensity().value(), -1.0);
    EXPECT_FALSE(colour.colour().value().isValid());
    EXPECT_DOUBLE_EQ(temperature.colourTemperature().value(), -1.0);
    EXPECT_TRUE(container.sent.isEmpty());
}
