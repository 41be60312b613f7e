// The remote device panel over a real engine and its remote device model: the status sentence
// by how the device is found and what the network reports, its colour, the details shown only
// for an online device, the embedded station and hold-last-look panels by type, and a refused
// number put back.
#include <QColor>

#include "property_models/panels/fqw_property_widget.h"
#include "property_models/panels/remote_device_property_widget.h"
#include "property_models/panels/station_property_widget.h"

#include "appengine/tovik_state_machine.h"

#include "../property_models/device_property_models_project.h"

#include "widgets/remote_device_number_spin_box.h"
#include "widgets/tovik_style.h"
#include "zelkor_widgets/input/length_spin_box.h"

#include "protocols/device_types.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace DeviceModelTest;

class DevicePanel : public DeviceModelProject
{
protected:
    void SetUp() override
    {
        DeviceModelProject::SetUp();
        activateWatched();
        panel = std::make_unique<RemoteDevicePropertyWidget>(*engine);
        panel->resize(320, 600);
        panel->show();
    }
    void TearDown() override
    {
        panel.reset();
        DeviceModelProject::TearDown();
    }
    QString status() const { return panel->statusLabel()->text(); }
    QString typeName(std::uint8_t type) const { return deviceTypeName(type, 0, false); }

    std::unique_ptr<RemoteDevicePropertyWidget> panel;
};

TEST_F(DevicePanel, StatusSentences)
{
    struct Case
    {
        const char* what;
        std::uint8_t type;
        std::uint8_t number;
        QString expected;
    };
    const Case cases[] = {
        {"above the wheel range", 101, 16,
         QStringLiteral("No %1 is assigned to the device.").arg(typeName(101))},
        {"within the wheel range", 101, 15,
         QStringLiteral("No matching %1s online.").arg(typeName(101))},
        {"a MUV G4 above its range", 114, 5,
         QStringLiteral("No %1 is assigned to the device.").arg(typeName(114))},
        {"a MUV G4 within it", 114, 4,
         QStringLiteral("No matching %1s online.").arg(typeName(114))},
        {"a touch screen by its display name", 111, 1,
         QStringLiteral("No Tessaro Doder 5 is assigned to the device.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t id = addDevice(c.type, c.number);
        selectDevices({id});
        EXPECT_EQ(status(), c.expected);
        EXPECT_FALSE(panel->detailsSection()->isVisibleTo(panel.get()));
    }
}

TEST_F(DevicePanel, OnlineCountsAndColours)
{
    const std::uint32_t id = addDevice(101, 3);
    selectDevices({id});
    for (int host = 2; host <= 4; ++host)
        nodes->add(101, QStringLiteral("S-%1").arg(host), FakeNodes::onlineNode(3, host));
    EXPECT_EQ(status(), QStringLiteral("3 matching %1s online.").arg(typeName(101)));
    nodes->lose(101, QStringLiteral("S-3"));
    nodes->lose(101, QStringLiteral("S-4"));
    const QString name = deviceTypeNameWithSuffix(QStringLiteral("S-2"), 101, 0);
    EXPECT_EQ(status(), QStringLiteral("%1 is online.").arg(name));
    EXPECT_TRUE(panel->detailsSection()->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->statusLabel()->palette().color(QPalette::WindowText),
              QPalette().color(QPalette::WindowText));

    const std::uint32_t bySerial = addDevice(101, 20, QStringLiteral("S-20"));
    nodes->add(101, QStringLiteral("S-20"), FakeNodes::onlineNode(5, 9));
    selectDevices({bySerial});
    EXPECT_EQ(status(), QStringLiteral("%1 is online but is not addressed correctly.")
                            .arg(deviceTypeNameWithSuffix(QStringLiteral("S-20"), 101, 0)));
    // The Negative colour of the application style (the test style has none of its own).
    EXPECT_EQ(panel->statusLabel()->palette().color(QPalette::WindowText),
              TovikStyle::colourOf(panel->style(), QPalette::Active, TovikStyle::Negative));
    nodes->lose(101, QStringLiteral("S-20"));
    EXPECT_EQ(status(), QStringLiteral("%1 is offline.")
                            .arg(deviceTypeNameWithSuffix(QStringLiteral("S-20"), 101, 0)));
    EXPECT_FALSE(panel->detailsSection()->isVisibleTo(panel.get()));
}

TEST_F(DevicePanel, EmbeddedPanelsByTypeAndARefusedNumber)
{
    const std::uint32_t station = addStation(1, lobby, QPointF(10, 10), 1);
    selectStations({station});
    EXPECT_TRUE(panel->stationWidget()->isVisibleTo(panel.get()));
    EXPECT_FALSE(panel->fqwWidget()->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->numberSpinBox()->deviceTypes(), (QList<std::uint8_t>{111, 112, 113}));
    // The station panel shows the selected station's place.
    auto* stationPanel = qobject_cast<StationPropertyWidget*>(panel->stationWidget());
    ASSERT_NE(stationPanel, nullptr);
    EXPECT_DOUBLE_EQ(stationPanel->xSpinBox()->value(), 10.0);

    const std::uint32_t g4 = addDevice(114, 1);
    const std::uint32_t other = addDevice(114, 2);
    selectDevices({g4});
    EXPECT_FALSE(panel->stationWidget()->isVisibleTo(panel.get()));
    EXPECT_TRUE(panel->fqwWidget()->isVisibleTo(panel.get()));
    // Number 2 is the other device's: refused, the box shows 1 again.
    panel->numberSpinBox()->setValue(2);
    emit panel->numberSpinBox()->editingFinished();
    EXPECT_EQ(panel->numberSpinBox()->value(), 1);
    EXPECT_EQ(Archive::findObject<RemoteDevice>(other)->deviceNumber(), 2);

    panel->nameEdit()->setText(QStringLiteral("Stage DMX"));
    panel->nameEdit()->setModified(true);
    emit panel->nameEdit()->editingFinished();
    EXPECT_EQ(Archive::findObject<RemoteDevice>(g4)->name(), QStringLiteral("Stage DMX"));
}

// Typing in the name field and pressing Escape gives back the device's name; leaving the field
// then renames nothing.
TEST_F(DevicePanel, EscapeInTheNameFieldGivesBackTheName)
{
    const std::uint32_t device = addDevice(114, 1);
    selectDevices({device});
    QLineEdit* name = panel->nameEdit();
    const QString shown = name->text();
    ASSERT_EQ(shown, Archive::findObject<RemoteDevice>(device)->name());
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Typed"));
    ASSERT_EQ(name->text(), QStringLiteral("Typed"));
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), shown);
    emit name->editingFinished();
    EXPECT_EQ(Archive::findObject<RemoteDevice>(device)->name(), shown);
    EXPECT_EQ(name->text(), shown);
}

} // namespace
