#include "sends_recording_comms.h"

#include "touch/base/project_data.h"
#include "touch/models/project_model.h"

#include "model/key_echo_translator.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using Touch::PageTemplateType;
using Touch::ProjectModel;

namespace {

Touch::ProjectData codeData(const QString& code, bool enabled)
{
    Touch::ProjectData data;
    data.accessCode = code;
    data.accessCodeRequired = enabled;
    return data;
}

Touch::ProjectData startingAt(const PageIdentifier& page)
{
    Touch::ProjectData data;
    PageSet pages;
    pages.projectPages = {{PageTemplateType::Tags, {}}, {PageTemplateType::Welcome, {}}};
    pages.defaultPage = page;
    pages.welcomePageSettings.zoneB = {Touch::WelcomePageZoneMode::Image, QString("logo.png")};
    data.pageSets.push_back(pages);
    return data;
}

} // namespace

TEST(TouchProjectModel, PageTitlesFallBackToTranslatedDefaults)
{
    ModelTest::EchoedTranslations echo;
    ProjectModel model;
    EXPECT_EQ(model.tagsPageName(), "[Touch::ProjectModel|Tags|]");
    EXPECT_EQ(model.spacesPageName(), "[Touch::ProjectModel|Spaces|]");
    EXPECT_EQ(model.schedulePageName(), "[Touch::ProjectModel|Schedule|]");
    EXPECT_EQ(model.tagsEventFilterName(), "[Touch::ProjectModel|Tags|]");

    Touch::ProjectData data;
    data.pageNames = {{200, ""}, {201, ""}, {202, ""}};
    model.loadProject(data);
    EXPECT_EQ(model.tagsPageName(), "[Touch::ProjectModel|Tags|]");
    EXPECT_EQ(model.spacesPageName(), "[Touch::ProjectModel|Spaces|]");
    EXPECT_EQ(model.schedulePageName(), "");

    data.pageNames = {{200, "Moods"}, {202, "Rooms"}};
    model.loadProject(data);
    EXPECT_EQ(model.tagsPageName(), "Moods");
    EXPECT_EQ(model.spacesPageName(), "Rooms");
    EXPECT_EQ(model.schedulePageName(), "[Touch::ProjectModel|Schedule|]");
}

TEST(TouchProjectModel, AccessCodeLocksOnlyWithAsciiDigitsEnabledAndEnforced)
{
    const struct
    {
        QString code;
        bool enabled;
        bool required;
    } cases[] = {
        {"0042", true, true},    {"0042", false, false},
        {"12a4", true, false},   {"", true, false},
        {"1234\n", true, false}, {QString::fromUtf8("\u0661\u0662\u0663\u0664"), true, false},
        {" 1234", true, false},
    };
    for (const auto& c : cases) {
        ProjectModel model;
        model.loadProject(codeData(c.code, c.enabled));
        EXPECT_EQ(model.accessCodeRequired(), c.required) << c.code.toStdString();
        EXPECT_EQ(model.accessCode(), c.code);
    }
}

TEST(TouchProjectModel, ClearingEnforcementSignalsTheLockOnce)
{
    ProjectModel model;
    model.loadProject(codeData("0042", true));
    ASSERT_TRUE(model.accessCodeRequired());
    QSignalSpy spy(&model, &ProjectModel::accessCodeRequiredChanged);
    model.setAccessCodeEnforced(false);
    model.setAccessCodeEnforced(false);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(model.accessCodeRequired());
    model.setAccessCodeEnforced(true);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(1).at(0).toBool());
}

TEST(TouchProjectModel, StartPageFromTheDefaultPage)
{
    const Touch::FixturePageKey space7(Touch::FixturePageKey::SpaceOwner, 7);
    const Touch::FixturePageKey group9(Touch::FixturePageKey::GroupOwner, 9);
    const struct
    {
        PageIdentifier page;
        PageTemplateType project;
        Touch::SpaceId space;
        PageTemplateType spacePage;
        Touch::GroupId group;
        PageTemplateType groupPage;
    } cases[] = {
        {{PageTemplateType::IntensityOverride, true, space7},
         PageTemplateType::Spaces,
         7,
         PageTemplateType::IntensityOverride,
         Touch::noId,
         PageTemplateType::Invalid},
        {{PageTemplateType::Invalid, true, space7},
         PageTemplateType::Invalid,
         7,
         PageTemplateType::Invalid,
         Touch::noId,
         PageTemplateType::Invalid},
        {{PageTemplateType::SceneRecall, true, group9},
         PageTemplateType::Groups,
         Touch::noId,
         PageTemplateType::Invalid,
         9,
         PageTemplateType::SceneRecall},
        {{PageTemplateType::Schedule, false},
         PageTemplateType::Schedule,
         Touch::noId,
         PageTemplateType::Invalid,
         Touch::noId,
         PageTemplateType::Invalid},
        {{},
         PageTemplateType::Invalid,
         Touch::noId,
         PageTemplateType::Invalid,
         Touch::noId,
         PageTemplateType::Invalid},
    };
    for (const auto& c : cases) {
        ProjectModel model;
        model.loadProject(startingAt(c.page));
        SCOPED_TRACE(int(c.page.type));
        EXPECT_EQ(model.initialProjectPage(), c.project);
        EXPECT_EQ(model.initialSpaceId(), c.space);
        EXPECT_EQ(model.initialSpacePage(), c.spacePage);
        EXPECT_EQ(model.initialGroupId(), c.group);
        EXPECT_EQ(model.initialGroupPage(), c.groupPage);
    }
}

TEST(TouchProjectModel, DataWithoutPageSetKeepsPagesStartPageAndZones)
{
    ProjectModel model;
    model.loadProject(startingAt({PageTemplateType::Tags, false}));
    Touch::ProjectData bare;
    bare.rootSpace = 3;
    model.loadProject(bare);
    EXPECT_EQ(model.rootSpaceId(), 3u);
    EXPECT_TRUE(model.tagsAvailable());
    EXPECT_TRUE(model.welcomeAvailable());
    EXPECT_FALSE(model.scheduleAvailable());
    EXPECT_EQ(model.initialProjectPage(), PageTemplateType::Tags);
    EXPECT_EQ(model.welcomePageZoneBMode(), Touch::WelcomePageZoneMode::Image);
    EXPECT_EQ(model.welcomePageZoneBData(), QVariant(QString("logo.png")));

    model.clear();
    model.loadProject(bare);
    EXPECT_FALSE(model.tagsAvailable());
    EXPECT_EQ(model.initialProjectPage(), PageTemplateType::Invalid);
    EXPECT_EQ(model.welcomePageZoneBMode(), Touch::WelcomePageZoneMode::Nothing);
    EXPECT_FALSE(model.welcomePageZoneBData().isValid());
}

TEST(TouchProjectModel, ClearKeepsHostState)
{
    ProjectModel model;
    model.setGraphicsQuality(Touch::GraphicsQuality::Low);
    model.setAccessCodeEnforced(false);
    Touch::ProjectData data;
    data.tagSetDisplayMode = Touch::TagSetDisplayMode::Paginated;
    data.rootSpace = 4;
    model.loadProject(data);
    EXPECT_FALSE(model.tagPopupEnabled());
    model.clear();
    EXPECT_TRUE(model.tagPopupEnabled());
    EXPECT_EQ(model.rootSpaceId(), Touch::noId);
    EXPECT_EQ(model.graphicsQuality(), Touch::GraphicsQuality::Low);
    EXPECT_FALSE(model.accessCodeEnforced());
}

TEST(TouchProjectModel, DeviceSettingsByMode)
{
    const struct
    {
        int mode;
        bool shortcut;
        bool available;
    } cases[] = {{0, true, false}, {1, false, false}, {1, true, true},
                 {2, false, true}, {3, true, false},  {-1, true, false}};
    for (const auto& c : cases) {
        ProjectModel model;
        Touch::ProjectData data;
        data.settingsShortcutVisible = c.shortcut;
        model.loadProject(data);
        model.setDeviceSettingsMode(c.mode);
        EXPECT_EQ(model.deviceSettingsAvailable(), c.available) << c.mode << c.shortcut;
    }
}

TEST(TouchProjectModel, HostSettersSignalOnlyChanges)
{
    ProjectModel model;
    QSignalSpy orientation(&model, &ProjectModel::orientationChanged);
    QSignalSpy quality(&model, &ProjectModel::graphicsQualityChanged);
    QSignalSpy reconnecting(&model, &ProjectModel::controllerReconnectingChanged);
    model.setOrientation(Touch::Orientation::Landscape);
    model.setGraphicsQuality(Touch::GraphicsQuality::High);
    model.setControllerReconnecting(false);
    EXPECT_EQ(orientation.count() + quality.count() + reconnecting.count(), 0);
    model.setOrientation(Touch::Orientation::Portrait);
    model.setGraphicsQuality(Touch::GraphicsQuality::Low);
    model.setControllerReconnecting(true);
    EXPECT_EQ(orientation.count(), 1);
    EXPECT_EQ(quality.count(), 1);
    ASSERT_EQ(reconnecting.count(), 1);
    EXPECT_TRUE(reconnecting.at(0).at(0).toBool());

    QSignalSpy settings(&model, &ProjectModel::showDeviceSettings);
    QSignalSpy loaded(&model, &ProjectModel::windowLoaded);
    model.requestDeviceSettings();
    model.notifyWindowLoaded();
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(loaded.count(), 1);
}

TEST(TouchProjectModel, LocalSuppressionIsShownSignalledAndSentOnce)
{
    ProjectModel model;
    auto comms = std::make_shared<SendsRecordingComms>();
    model.setCommsInterface(comms);
    QSignalSpy shown(&model, &ProjectModel::scheduleSuppressedChanged);
    model.setScheduleSuppressed(true);
    model.setScheduleSuppressed(true);
    EXPECT_TRUE(model.scheduleSuppressed());
    ASSERT_EQ(shown.count(), 1);
    EXPECT_TRUE(shown.at(0).at(0).toBool());
    EXPECT_EQ(comms->sent, QStringList{"schedule suppressed 1"});
}

TEST(TouchProjectModel, ReportsAreHeldOffThenShownButNeverSentBack)
{
    ProjectModel model;
    auto comms = std::make_shared<SendsRecordingComms>();
    model.setCommsInterface(comms);
    model.setScheduleSuppressed(true);
    QSignalSpy shown(&model, &ProjectModel::scheduleSuppressedChanged);
    emit comms->scheduleSuppressedChanged(false);
    EXPECT_TRUE(model.scheduleSuppressed());
    EXPECT_EQ(shown.count(), 0);
    QTest::qWait(1150);
    EXPECT_FALSE(model.scheduleSuppressed());
    ASSERT_EQ(shown.count(), 1);
    EXPECT_FALSE(shown.at(0).at(0).toBool());

    emit comms->scheduleSuppressedChanged(true);
    EXPECT_TRUE(model.scheduleSuppressed());
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(comms->sent, QStringList{"schedule suppressed 1"});
}

TEST(TouchProjectModel, WithoutChannelNothingIsSentAndNoSlider)
{
    ProjectModel model;
    EXPECT_FALSE(model.showIntensitySlider());
    QSignalSpy shown(&model, &ProjectModel::scheduleSuppressedChanged);
    model.setScheduleSuppressed(true);
    EXPECT_TRUE(model.scheduleSuppressed());
    EXPECT_EQ(shown.count(), 1);

    auto comms = std::make_shared<SendsRecordingComms>();
    comms->available = false;
    model.setCommsInterface(comms);
    EXPECT_FALSE(model.showIntensitySlider());
    comms->available = true;
    EXPECT_TRUE(model.showIntensitySlider());
}

TEST(TouchProjectModel, ReplacedChannelReachesNothing)
{
    ProjectModel model;
    auto first = std::make_shared<SendsRecordingComms>();
    auto second = std::make_shared<SendsRecordingComms>();
    model.setCommsInterface(first);
    model.setCommsInterface(second);
    emit first->scheduleSuppressedChanged(true);
    EXPECT_FALSE(model.scheduleSuppressed());
    model.setScheduleSuppressed(true);
    EXPECT_TRUE(first->sent.isEmpty());
    EXPECT_EQ(second->sent, QStringList{"schedule suppressed 1"});
    model.setCommsInterface(nullptr);
    QTest::qWait(1150);
    EXPECT_FALSE(model.scheduleSuppressed());
    emit second->scheduleSuppressedChanged(true);
    EXPECT_FALSE(model.scheduleSuppressed());
    EXPECT_EQ(second->sent, QStringList{"schedule suppressed 1"});
}
