#include "widgets/stations/station_simulation_device_type_widget.h"

#include "appengine/mobile_device_library.h"

#include "model/station_model.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// Two phones, as the device library's list gives them.
struct DeviceToolbar
{
    DeviceToolbar()
    {
        for (const auto& [name, width] : {std::pair{"Phone A", 1080}, std::pair{"Phone B", 1440}}) {
            auto* item = new QStandardItem(QString::fromUtf8(name));
            item->setData(QVariant::fromValue(Mobile::ScreenProperties{6.1, width, 2340, 3.0}),
                          257);
            devices.appendRow(item);
        }
    }

    QStandardItemModel devices;
    StationSimulationDeviceTypeWidget toolbar{&devices};
};

const StationModel wallPanel(QStringLiteral("Doder 5"),
                             QUuid(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}")), 0,
                             QSize(800, 480));
const StationModel phoneStation(QStringLiteral("Dodud Uvo"),
                                QUuid(QStringLiteral("{F841592A-8796-40E8-9B11-23E4B75294DA}")), 1,
                                QSize(360, 620));

TEST(StationSimulationDeviceTypeWidget, TextsOfTheToolbar)
{
    DeviceToolbar f;
    QStringList labels;
    for (const QLabel* label : f.toolbar.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, QStringList({"Device", "Size", "Width", "Height"}));
    QStringList actions;
    for (const QAction* action : f.toolbar.actions())
        if (!action->text().isEmpty())
            actions << action->text();
    EXPECT_TRUE(actions.contains("Commit"));
    EXPECT_TRUE(actions.contains("Rotate"));
    EXPECT_EQ(f.toolbar.rotateAction()->toolTip(), QString("Rotate 90") + QChar(0x00B0));
}

TEST(StationSimulationDeviceTypeWidget, TheStationsOwnModelIsOfferedAndChosen)
{
    DeviceToolbar f;
    QSignalSpy devices(&f.toolbar, &StationSimulationDeviceTypeWidget::deviceTypeChanged);
    f.toolbar.selectStationModel(wallPanel);
    EXPECT_EQ(f.toolbar.deviceBox()->count(), 3);
    EXPECT_EQ(f.toolbar.deviceBox()->currentIndex(), 2);
    EXPECT_EQ(f.toolbar.deviceBox()->currentText(), "Doder 5");
    EXPECT_FALSE(f.toolbar.isStandardDevice());
    EXPECT_EQ(f.toolbar.screenProperties().diagonal, 5.0);
    EXPECT_EQ(f.toolbar.screenProperties().size, QSize(800, 480));
    ASSERT_GE(devices.count(), 1);
    EXPECT_EQ(devices.last()[0].value<DeviceScreenProperties>().size, QSize(800, 480));

    // A phone in the combo box is a standard device in device-independent pixels.
    f.toolbar.deviceBox()->setCurrentIndex(1);
    EXPECT_TRUE(f.toolbar.isStandardDevice());
    EXPECT_EQ(f.toolbar.screenProperties().size, QSize(480, 780));
    EXPECT_EQ(f.toolbar.screenProperties().pixelRatio, 3.0);
}

TEST(StationSimulationDeviceTypeWidget, AModelOfAnotherKindIsNotOffered)
{
    DeviceToolbar f;
    f.toolbar.selectStationModel(phoneStation);
    EXPECT_EQ(f.toolbar.deviceBox()->count(), 2);
    EXPECT_EQ(f.toolbar.deviceBox()->currentIndex(), 0);
    EXPECT_TRUE(f.toolbar.isStandardDevice());
}

TEST(StationSimulationDeviceTypeWidget, RotatingTwiceReturnsAndUnspecifiedStays)
{
    DeviceToolbar f;
    f.toolbar.selectStationModel(wallPanel);
    QSignalSpy turns(&f.toolbar, &StationSimulationDeviceTypeWidget::orientationChanged);
    f.toolbar.rotateAction()->trigger();
    EXPECT_EQ(turns.count(), 0);
    EXPECT_EQ(f.toolbar.orientation(), Touch::Orientation::Unspecified);
    EXPECT_FALSE(f.toolbar.rotateAction()->isEnabled());

    f.toolbar.setOrientation(Touch::Orientation::Landscape);
    EXPECT_TRUE(f.toolbar.rotateAction()->isEnabled());
    f.toolbar.rotateAction()->trigger();
    EXPECT_EQ(f.toolbar.orientation(), Touch::Orientation::Portrait);
    f.toolbar.rotateAction()->trigger();
    EXPECT_EQ(f.toolbar.orientation(), Touch::Orientation::Landscape);
    EXPECT_EQ(turns.count(), 3);
}

TEST(StationSimulationDeviceTypeWidget, ALockedRotationHoldsForTheStationsOwnModelOnly)
{
    DeviceToolbar f;
    f.toolbar.selectStationModel(wallPanel);
    f.toolbar.setRotationLocked(true);
    f.toolbar.setOrientation(Touch::Orientation::Portrait);
    EXPECT_FALSE(f.toolbar.rotateAction()->isEnabled());
    f.toolbar.deviceBox()->setCurrentIndex(0);
    EXPECT_TRUE(f.toolbar.rotateAction()->isEnabled());
    f.toolbar.deviceBox()->setCurrentIndex(2);
    EXPECT_FALSE(f.toolbar.rotateAction()->isEnabled());
    f.toolbar.setRotationLocked(false);
    EXPECT_TRUE(f.toolbar.rotateAction()->isEnabled());
}

// Whether the icon, drawn large, has fully opaque pixels of the colour.
bool hasColour(const QIcon& icon, const QColor& colour)
{
    const QImage image = icon.pixmap(48, 48).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() == 255 &&
                image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

// The shipped dark theme draws the Rotate glyph light, the light theme dark.
TEST(StationSimulationDeviceTypeWidget, AThemeSwitchWhileOpenRenewsTheRotateIcon)
{
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/dark"), QStringLiteral(":/")});
    DeviceToolbar f;
    const QColor darkThemeGlyph(0xfc, 0xfc, 0xfc);
    const QColor lightThemeGlyph(0x0f, 0x0f, 0x0f);
    ASSERT_TRUE(hasColour(f.toolbar.rotateAction()->icon(), darkThemeGlyph));

    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/light"), QStringLiteral(":/")});
    QEvent style(QEvent::StyleChange);
    QApplication::sendEvent(&f.toolbar, &style);
    EXPECT_TRUE(hasColour(f.toolbar.rotateAction()->icon(), lightThemeGlyph));
    EXPECT_FALSE(hasColour(f.toolbar.rotateAction()->icon(), darkThemeGlyph));
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
}

} // namespace
