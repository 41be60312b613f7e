#include "property_models/panels/controller_property_widget.h"

#include "recording_property_model.h"

#include "property_models/controller_property_model.h"

#include "widgets/tovik_style.h"

#include "model/node_info.h"
#include "zelkor_core/software_version.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using C = ControllerPropertyModel;
using F = AbstractPropertyModel;
using PanelTest::RecordingPropertyModel;

// A recording model that also answers the project-state sentence the panel asks for.
class RecordingControllerModel : public RecordingPropertyModel
{
    Q_OBJECT
public:
    RecordingControllerModel() : RecordingPropertyModel(14) {}
    Q_INVOKABLE QString projectStateText(const QString& controllerName) const
    {
        return QStringLiteral("state %1 of %2")
            .arg(value(C::ProjectStateProperty).toInt())
            .arg(controllerName);
    }
};

class ControllerPropertyWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.ids = {C::DisplayName,
                     C::Serial,
                     C::Capacity,
                     C::Online,
                     C::Local,
                     C::OverridesAvailable,
                     C::RemoteSiteStatus,
                     C::SiteNamed,
                     C::SiteName,
                     C::FirmwareVersion,
                     C::IpAddress,
                     C::ProjectStateProperty,
                     C::RunningProjectName};
        model.values[C::DisplayName] = QStringLiteral("Stage");
        model.values[C::Local] = true;
        widget = std::make_unique<ControllerPropertyWidget>(&model);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    }

    QColor textColour(const QLabel* label) const
    {
        return label->palette().color(QPalette::Active, QPalette::WindowText);
    }
    QColor negative() const
    {
        return TovikStyle::colourOf(widget->style(), QPalette::Active, TovikStyle::Negative);
    }

    RecordingControllerModel model;
    std::unique_ptr<ControllerPropertyWidget> widget;
};

TEST_F(ControllerPropertyWidgetTest, StatusNamesTheControllerAndColoursOffline)
{
    EXPECT_EQ(widget->statusLabel()->text(),
              QStringLiteral("No Tessaro Control is assigned to the project."));
    model.values[C::Serial] = QStringLiteral("A1-0042");
    model.put(C::Online, true);
    EXPECT_EQ(widget->statusLabel()->text(), QStringLiteral("Stage is online."));
    EXPECT_EQ(widget->statusLabel()->palette(), QPalette());
    model.put(C::Online, false);
    EXPECT_EQ(widget->statusLabel()->text(), QStringLiteral("Stage is offline."));
    EXPECT_EQ(textColour(widget->statusLabel()), negative());
    model.put(C::Online, true);
    model.put(C::Online, QVariant());
    EXPECT_EQ(textColour(widget->statusLabel()), negative());
}

TEST_F(ControllerPropertyWidgetTest, OnlyADifferentFirmwareOnTheLocalNetworkShowsItsSection)
{
    struct Case
    {
        SoftwareVersion version;
        bool local;
        bool shown;
        const char* text;
    };
    const Case cases[] = {
        {SoftwareVersion(2, 0, 3, 0), true, false, ""},
        {SoftwareVersion(2, 0, 4, 0), true, true, "2.0.4"},
        {SoftwareVersion(1, 9, 3, 0), true, true, "1.9.3"},
        {SoftwareVersion(2, 0, 3, SoftwareVersion::ReleaseCandidate | 2), true, true, "2.0.3 RC2"},
        {SoftwareVersion(2, 0, 4, 0), false, false, "2.0.4"},
    };
    for (const Case& c : cases) {
        model.values[C::Local] = c.local;
        model.put(C::FirmwareVersion, QVariant::fromValue(c.version));
        const QString version = SoftwareVersion::toString(c.version);
        EXPECT_EQ(widget->firmwareSection()->isVisible(), c.shown) << version.toStdString();
        EXPECT_EQ(widget->firmwareVersionLabel()->text(), version);
        if (*c.text)
            EXPECT_EQ(widget->firmwareLabel()->text(),
                      QStringLiteral("Tessaro Control is running a different firmware version "
                                     "(%1)")
                          .arg(QLatin1String(c.text)));
        else
            EXPECT_TRUE(widget->firmwareLabel()->text().isEmpty());
    }
    // A version that comes as text is no version.
    model.put(C::FirmwareVersion, QStringLiteral("2.0.4"));
    EXPECT_FALSE(widget->firmwareSection()->isVisible());
    EXPECT_TRUE(widget->firmwareVersionLabel()->text().isEmpty());
}

TEST_F(ControllerPropertyWidgetTest, ProjectStatesColourTheTextAndOfferTheUpload)
{
    for (int state = 0; state <= 9; ++state) {
        model.put(C::ProjectStateProperty, QVariant::fromValue(C::ProjectState(state)));
        const bool known = state >= 1 && state <= 6;
        EXPECT_EQ(widget->projectButton()->isVisible(), known && state != 6) << state;
        EXPECT_EQ(widget->projectLabel()->text().isEmpty(), !known) << state;
        if (state == 6)
            EXPECT_EQ(widget->projectLabel()->palette(), QPalette());
        else if (known)
            EXPECT_EQ(textColour(widget->projectLabel()), negative()) << state;
    }
    model.put(C::ProjectStateProperty, QVariant::fromValue(C::ProjectState::OlderRevision));
    EXPECT_EQ(widget->projectLabel()->text(), QStringLiteral("state 4 of Tessaro Control"));
}

TEST_F(ControllerPropertyWidgetTest, SiteTextFollowsTheStatusBits)
{
    struct Case
    {
        std::uint32_t bits;
        bool ownSite;
        const char* text;
    };
    const Case cases[] = {
        {0x1 | 0x8, false, "Tessaro Control is connected to Hall."},
        {0x8, true, "Tessaro Control is connected to a different Site."},
        {0x8, false, "Tessaro Control is connected to a Remote Site."},
        {0x4, false, "Tessaro Control is connecting to a Remote Site..."},
        {0x2, false, "Tessaro Control is not connected to a Site."},
    };
    model.values[C::SiteName] = QStringLiteral("Hall");
    for (const Case& c : cases) {
        model.putFlags(C::SiteNamed,
                       c.ownSite ? F::Flags(F::Enabled | F::Visible) : F::Flags(F::Visible));
        model.put(C::RemoteSiteStatus,
                  QVariant::fromValue(Cloud::DeviceStatus(Cloud::DeviceStatusFlag(c.bits))));
        EXPECT_EQ(widget->siteLabel()->text(), QLatin1String(c.text)) << c.bits;
    }
    model.put(C::RemoteSiteStatus, QVariant());
    EXPECT_EQ(widget->siteLabel()->text(),
              QStringLiteral("Tessaro Control is not connected to a Site."));
}

TEST_F(ControllerPropertyWidgetTest, HiddenDetailsHideTheTableAndItsLine)
{
    model.putFlags(C::Capacity, F::Enabled);
    model.putFlags(C::FirmwareVersion, F::Enabled);
    EXPECT_TRUE(widget->detailsSection()->isVisible());
    EXPECT_FALSE(widget->capacityLabel()->isVisible());
    model.putFlags(C::IpAddress, F::Enabled);
    EXPECT_FALSE(widget->detailsSection()->isVisible());
    model.putFlags(C::Capacity, F::Flags(F::Enabled | F::Visible));
    EXPECT_TRUE(widget->detailsSection()->isVisible());
    model.put(C::Capacity, 512u);
    EXPECT_EQ(widget->capacityLabel()->text(), QStringLiteral("512"));
}

TEST_F(ControllerPropertyWidgetTest, ButtonsAndToolBarCarryTheModelsActions)
{
    const std::pair<ZelkorToolButton*, int> buttons[] = {
        {widget->statusButton(), 0},     {widget->siteButton(), 8},
        {widget->firmwareButton(), 3},   {widget->projectButton(), 2},
        {widget->overridesButton(), 12}, {widget->inputsButton(), 13}};
    for (const auto& [button, id] : buttons)
        EXPECT_EQ(button->defaultAction(), model.action(id)) << id;
    std::vector<QAction*> leading, trailing;
    for (int id : {1, 2, 3, 4, 5, 6})
        leading.push_back(model.action(id));
    for (int id : {7, 9, 11})
        trailing.push_back(model.action(id));
    EXPECT_EQ(widget->leadingActions(), leading);
    EXPECT_EQ(widget->trailingActions(), trailing);
}

TEST_F(ControllerPropertyWidgetTest, OverridesShowTheirSection)
{
    EXPECT_FALSE(widget->overridesSection()->isVisible());
    model.put(C::OverridesAvailable, true);
    EXPECT_TRUE(widget->overridesSection()->isVisible());
    EXPECT_EQ(widget->overridesLabel()->text(),
              QStringLiteral("Tessaro Control has overrides that can be applied to this project."));
}

} // namespace

#include "controller_property_widget_test.moc"
