// The access code editor over two stations' property model, typed into with keys, and the
// Welcome zone editor over the page coordinator of a project with and without tag sets.
#include "touch_station_project.h"

#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/touch_station_access_code_widget.h"
#include "helpers/touch_station/welcome_zone_edit_widget.h"

#include "property_models/touch_station_property_model.h"

#include "widgets/password_widget.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_style.h"

#include "zelkor_widgets/input/file_path_widget.h"

#include "touch/station_texts.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace TouchStationTest;
using ZoneMode = Touch::WelcomePageZoneMode;
using Property = TouchStationPropertyModel;

QStringList logLines;

void recordLine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    logLines << text;
}

class AccessCode : public TouchStationProject
{
protected:
    void SetUp() override
    {
        TouchStationProject::SetUp();
        projectSpace = addSpace(none, 0);
        first = addStation(projectSpace, [](TouchStation& s) {
            s.setAccessCode(QStringLiteral("4711"));
            s.setAccessCodeRequired(true);
        });
        second = addStation(projectSpace, [](TouchStation& s) {
            s.setAccessCode(QStringLiteral("90210"));
            s.setAccessCodeRequired(true);
        });
        activateWithThemes();
        properties = std::make_unique<Property>(stationSet({first, second}), *engine);
        widget = std::make_unique<TouchStationAccessCodeWidget>();
        widget->setModel(properties.get());
        widget->resize(400, 300);
    }

    void TearDown() override
    {
        widget.reset();
        properties.reset();
        TouchStationProject::TearDown();
    }

    QLineEdit* line() const { return widget->codeEditor()->widget(); }

    void showWidget()
    {
        widget->show();
        widget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    }

    std::unique_ptr<Property> properties;
    std::unique_ptr<TouchStationAccessCodeWidget> widget;
    std::uint32_t projectSpace = none, first = none, second = none;
};

TEST_F(AccessCode, DifferentCodesShowAnEmptyEditorAndATypedCodeGoesToEveryStation)
{
    logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordLine);
    widget->ensurePolished();
    EXPECT_EQ(widget->question()->text(),
              QStringLiteral("Require an unlock code on screen wakeup?"));
    EXPECT_TRUE(widget->requiredSwitch()->isChecked());
    EXPECT_TRUE(line()->text().isEmpty());
    EXPECT_EQ(line()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(widget->codeArea()->isHidden());
    showWidget();
    QSignalSpy edits(widget.get(), &TouchStationAccessCodeWidget::accessCodeEdited);
    line()->setFocus();
    QTest::keyClicks(line(), QStringLiteral("2468"));
    EXPECT_EQ(edits.count(), 4) << "every text change";
    EXPECT_FALSE(properties->value(Property::AccessCode).isValid()) << "nothing while typing";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(properties->value(Property::AccessCode), QVariant(QStringLiteral("2468")));
    EXPECT_TRUE(properties->apply());
    EXPECT_EQ(station(first)->getAccessCode(), QStringLiteral("2468"));
    EXPECT_EQ(station(second)->getAccessCode(), QStringLiteral("2468"));
    qInstallMessageHandler(previous);
    for (const QString& code :
         {QStringLiteral("2468"), QStringLiteral("4711"), QStringLiteral("90210")}) {
        for (const QString& text : logLines)
            EXPECT_FALSE(text.contains(code)) << text.toStdString();
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            EXPECT_FALSE(child->toolTip().contains(code));
            EXPECT_FALSE(child->accessibleName().contains(code));
            EXPECT_FALSE(child->accessibleDescription().contains(code));
        }
    }
}

TEST_F(AccessCode, OnlyFourToEightDigitsAreAcceptable)
{
    widget->ensurePolished();
    showWidget();
    line()->setFocus();
    QTest::keyClicks(line(), QStringLiteral("12ab3"));
    EXPECT_EQ(line()->text(), QStringLiteral("123")) << "letters refused as typed";
    EXPECT_FALSE(widget->validate());
    EXPECT_FALSE(widget->errorLabel()->isHidden());
    EXPECT_EQ(widget->errorLabel()->text(),
              QStringLiteral("Access code must be between 4 and 8 characters."));
    for (const auto& [code, acceptable] :
         std::vector<std::pair<QString, bool>>{{"1234", true},
                                               {"12345678", true},
                                               {"123456789", false},
                                               {"123", false},
                                               {"", false}}) {
        line()->setText(code);
        EXPECT_EQ(widget->validate(), acceptable) << code.toStdString();
        EXPECT_EQ(widget->errorLabel()->isHidden(), acceptable);
    }
    // Pasted text that is no code is refused whole, a 50-digit one as well.
    line()->setText(QStringLiteral("12"));
    line()->end(false);
    line()->insert(QStringLiteral("x9y"));
    EXPECT_EQ(line()->text(), QStringLiteral("12"));
    line()->insert(QString(50, QLatin1Char('7')));
    EXPECT_EQ(line()->text(), QStringLiteral("12"));
    // The model refuses a code that is not one anyway.
    EXPECT_FALSE(properties->setValue(Property::AccessCode, QStringLiteral("12ab")));
}

// The error wraps beside the code's label instead of widening the page (and its helper) when it
// appears.
TEST_F(AccessCode, TheErrorWrapsRatherThanWidenTheWidget)
{
    widget->ensurePolished();
    showWidget();
    line()->setText(QStringLiteral("1234"));
    ASSERT_TRUE(widget->validate());
    const int before = widget->minimumSizeHint().width();
    line()->setText(QStringLiteral("12"));
    ASSERT_FALSE(widget->validate());
    QCoreApplication::processEvents();
    EXPECT_LE(widget->minimumSizeHint().width(), before) << "before " << before;
    EXPECT_TRUE(widget->errorLabel()->wordWrap());
}

TEST_F(AccessCode, WithTheSwitchOffAnyEditorTextIsAcceptable)
{
    showWidget();
    line()->setText(QStringLiteral("1"));
    EXPECT_FALSE(widget->validate());
    QSignalSpy edits(widget.get(), &TouchStationAccessCodeWidget::accessCodeEdited);
    QTest::mouseClick(widget->requiredSwitch(), Qt::LeftButton);
    EXPECT_FALSE(widget->requiredSwitch()->isChecked());
    EXPECT_EQ(properties->value(Property::AccessCodeRequired), QVariant(false));
    EXPECT_EQ(edits.count(), 1);
    EXPECT_TRUE(widget->codeArea()->isHidden());
    EXPECT_TRUE(widget->validate());
    EXPECT_TRUE(widget->errorLabel()->isHidden());
    // On again: the code editor takes the focus with its text selected.
    QTest::mouseClick(widget->requiredSwitch(), Qt::LeftButton);
    EXPECT_FALSE(widget->codeArea()->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), line());
    EXPECT_EQ(line()->selectedText(), line()->text());
    // Tab order: the switch, then the code editor.
    widget->requiredSwitch()->setFocus();
    QTest::keyClick(widget->requiredSwitch(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), line());
}

TEST_F(AccessCode, TheErrorIsDrawnInTheNegativeColourInEveryGroup)
{
    const QPalette palette = widget->errorLabel()->palette();
    const QColor negative =
        TovikStyle::colourOf(widget->style(), QPalette::Active, TovikStyle::Negative);
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::WindowText), negative);
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::WindowText),
              TovikStyle::colourOf(widget->style(), QPalette::Disabled, TovikStyle::Negative));
}

// A project space with a child space; tag sets only when a test adds them.
class WelcomeZone : public TouchStationProject
{
protected:
    void SetUp() override
    {
        TouchStationProject::SetUp();
        projectSpace = addSpace(none, 0);
        lobby = addSpace(projectSpace, 1, QStringLiteral("Lobby"));
    }

    void TearDown() override
    {
        coordinator.reset();
        TouchStationProject::TearDown();
    }

    void open()
    {
        const std::uint32_t id = addStation(projectSpace);
        activateWithThemes();
        coordinator = std::make_unique<PageModelCoordinator>(stationSet({id}), *engine);
    }

    std::unique_ptr<PageModelCoordinator> coordinator;
    std::uint32_t projectSpace = none, lobby = none;
};

TEST_F(WelcomeZone, NoTagSetsNoTagsPanelAndModePagesAsListed)
{
    open();
    WelcomeZoneEditWidget zone(coordinator.get());
    zone.ensurePolished();
    ASSERT_EQ(zone.modeBox()->count(), 5);
    EXPECT_EQ(zone.modeBox()->itemText(3), Touch::welcomePageZoneModeName(ZoneMode::Image));
    EXPECT_EQ(zone.textEdit()->text(), QStringLiteral("Welcome"));
    EXPECT_EQ(zone.textEdit()->placeholderText(), QStringLiteral("Your custom welcome text"));
    EXPECT_EQ(zone.focusProxy(), zone.modeBox());
    const std::vector<int> pages{0, 1, 1, 2, 4, 3};
    for (int mode = 0; mode < 6; ++mode)
        EXPECT_EQ(WelcomeZoneEditWidget::pageOfMode(mode), pages[std::size_t(mode)]) << mode;
    EXPECT_EQ(WelcomeZoneEditWidget::pageOfMode(9), 0);
    EXPECT_EQ(WelcomeZoneEditWidget::pageOfMode(-1), 0);
    QSignalSpy changes(&zone, &WelcomeZoneEditWidget::zoneSettingsChanged);
    zone.modeBox()->setCurrentIndex(4);
    EXPECT_EQ(zone.pages()->currentIndex(), 4);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(zone.zoneSettings().mode, ZoneMode::ScenesPanel);
    EXPECT_EQ(zone.zoneSettings().value.toUInt(), projectSpace) << "the stations' space first";
    // Settings of a mode the box lacks show nothing.
    zone.setZoneSettings({ZoneMode::TagsPanel, 3});
    EXPECT_EQ(zone.zoneSettings(), Touch::WelcomePageZoneSettings());
    EXPECT_EQ(changes.count(), 1) << "setting reports nothing";
}

TEST_F(WelcomeZone, TagSetsOfferTheTagsPanelAndEveryModeRoundTrips)
{
    const std::uint32_t moods = addTagSet(1, QStringLiteral("Moods"));
    open();
    WelcomeZoneEditWidget zone(coordinator.get());
    ASSERT_EQ(zone.modeBox()->count(), 6);
    QSignalSpy changes(&zone, &WelcomeZoneEditWidget::zoneSettingsChanged);
    for (const Touch::WelcomePageZoneSettings& settings :
         {Touch::WelcomePageZoneSettings(ZoneMode::Text, QStringLiteral("Hello")),
          Touch::WelcomePageZoneSettings(ZoneMode::TextAndTime, QStringLiteral("Hi")),
          Touch::WelcomePageZoneSettings(ZoneMode::Image, QStringLiteral("/no/such/file.png")),
          Touch::WelcomePageZoneSettings(ZoneMode::ScenesPanel, lobby),
          Touch::WelcomePageZoneSettings(ZoneMode::TagsPanel, moods),
          Touch::WelcomePageZoneSettings()}) {
        zone.setZoneSettings(settings);
        EXPECT_EQ(zone.zoneSettings().mode, settings.mode);
        EXPECT_EQ(zone.zoneSettings().value.toString(), settings.value.toString());
        EXPECT_EQ(zone.pages()->currentIndex(),
                  WelcomeZoneEditWidget::pageOfMode(int(settings.mode)));
    }
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(WelcomeZone, RemovingTextAndTimeWhileCurrentSwitchesToTextKeepingIt)
{
    open();
    WelcomeZoneEditWidget zone(coordinator.get());
    zone.setZoneSettings({ZoneMode::TextAndTime, QStringLiteral("Good morning")});
    QSignalSpy changes(&zone, &WelcomeZoneEditWidget::zoneSettingsChanged);
    zone.removeTextAndTime();
    EXPECT_EQ(zone.zoneSettings(),
              Touch::WelcomePageZoneSettings(ZoneMode::Text, QStringLiteral("Good morning")));
    EXPECT_EQ(zone.modeBox()->count(), 4);
    EXPECT_EQ(zone.modeBox()->findData(int(ZoneMode::TextAndTime)), -1);
    EXPECT_GE(changes.count(), 1);
    zone.removeTextAndTime();
    EXPECT_EQ(zone.modeBox()->count(), 4);
    // Not current: only removed.
    WelcomeZoneEditWidget other(coordinator.get());
    other.setZoneSettings({ZoneMode::Image, QStringLiteral("/x.png")});
    other.removeTextAndTime();
    EXPECT_EQ(other.zoneSettings().mode, ZoneMode::Image);
}

TEST_F(WelcomeZone, AnEmptyImagePathStartsTheDialogInThePicturesFolder)
{
    // A home of the test's own with a pictures folder in it.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray previousHome = qgetenv("HOME");
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    const QString pictures =
        QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
    ASSERT_TRUE(QDir().mkpath(pictures));

    open();
    WelcomeZoneEditWidget zone(coordinator.get());
    zone.setZoneSettings({ZoneMode::Image, QString()});
    EXPECT_EQ(zone.zoneSettings(), Touch::WelcomePageZoneSettings(ZoneMode::Image, QString()));
    EXPECT_TRUE(zone.imagePath()->filePath().isEmpty());
    QString started;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            started = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    zone.imagePath()->browse();
    EXPECT_EQ(QDir(started).canonicalPath(), QDir(pictures).canonicalPath());
    EXPECT_TRUE(zone.imagePath()->filePath().isEmpty());

    qputenv("HOME", previousHome);
    if (!previousConfig.isEmpty())
        qputenv("XDG_CONFIG_HOME", previousConfig);
}

} // namespace
