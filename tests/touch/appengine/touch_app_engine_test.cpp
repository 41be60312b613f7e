// The touch application engine in its host: the shipped "Standard" theme and broken themes
// made for the test, loads and reloads, the channel's wiring, and a person's touches.
#include "tests/support/touch_station_fixture.h"

#include "touch/appengine/local_only_network_access_manager.h"
#include "touch/appengine/project_manager.h"
#include "touch/appengine/station_project_data.h"
#include "touch/base/active_tag_lookup.h"
#include "touch/models/active_skin.h"
#include "touch/models/grid_line_geometry.h"
#include "touch/models/project_model.h"
#include "touch/models/scene_object_model.h"
#include "touch/models/system_time_monitor.h"
#include "touch/models/theme_manager.h"
#include "touch/qml_grid_line_canvas.h"

#include "zelkor_core/debug_print.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcess>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QtQml>

#include <string>

#include <gtest/gtest.h>

namespace {

QStringList& engineLog()
{
    static QStringList log;
    return log;
}

void recordEngineLog(const char* text)
{
    engineLog() << QString::fromUtf8(text);
}

QStringList& qtWarnings()
{
    static QStringList warnings;
    return warnings;
}

void recordQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg)
        qtWarnings() << QString::fromUtf8(context.category) + QStringLiteral(": ") + text;
}

// Captures the engine's debug prints and Qt's warnings for one test.
struct LogCapture
{
    LogCapture()
    {
        engineLog().clear();
        qtWarnings().clear();
        previousWriter = setDebugPrintWriter(&recordEngineLog);
        previousHandler = qInstallMessageHandler(&recordQtMessage);
    }
    ~LogCapture()
    {
        setDebugPrintWriter(previousWriter);
        qInstallMessageHandler(previousHandler);
    }
    bool warned(const QString& start) const
    {
        for (const QString& warning : qtWarnings())
            if (warning.startsWith(start))
                return true;
        return false;
    }
    DebugPrintWriter previousWriter;
    QtMessageHandler previousHandler;
};

const QUuid brokenThemeId(QStringLiteral("{7d2a4e90-5c1b-4f83-a6d7-2b9e0c4f1a35}"));

// A theme folder made for the test: its description and the given QML files compiled by rcc.
bool writeTheme(const QString& folder, const QUuid& uuid, const QString& orientation,
                const std::map<QString, QByteArray>& files, bool compile = true)
{
    QDir().mkpath(folder + "/src");
    QFile json(folder + "/theme.json");
    if (!json.open(QIODevice::WriteOnly))
        return false;
    QString text = QStringLiteral("{\"uuid\": \"%1\", \"revision\": 1, \"name\": \"Made\", ")
                       .arg(uuid.toString());
    if (!orientation.isEmpty())
        text += QStringLiteral("\"orientationOverride\": \"%1\", ").arg(orientation);
    text += QStringLiteral("\"skins\": [{\"id\": 0, \"name\": \"Plain\"}]}");
    json.write(text.toUtf8());
    json.close();
    if (!compile) {
        // Bytes that no resource registration accepts.
        QFile rcc(folder + "/theme.rcc");
        return rcc.open(QIODevice::WriteOnly) && rcc.write("not resources") > 0;
    }
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">");
    for (const auto& [name, content] : files) {
        QFile file(folder + "/src/" + name);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(content);
        qrc += QStringLiteral("<file>%1</file>").arg(name);
    }
    qrc += QStringLiteral("</qresource></RCC>");
    QFile qrcFile(folder + "/src/theme.qrc");
    if (!qrcFile.open(QIODevice::WriteOnly))
        return false;
    qrcFile.write(qrc.toUtf8());
    qrcFile.close();
    QProcess rcc;
    rcc.setWorkingDirectory(folder + "/src");
    rcc.start(QStringLiteral(TOUCH_TEST_RCC),
              {"-binary", "theme.qrc", "-o", folder + "/theme.rcc"});
    return rcc.waitForFinished(30000) && rcc.exitCode() == 0;
}

class TouchAppEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { library.loadFromFolders({QStringLiteral(TOUCH_TEST_THEMES_FOLDER)}); }

    Touch::ThemeLibrary library{false};
};

TEST_F(TouchAppEngineTest, ShowsTheStandardThemeInTheContainer)
{
    TouchStationHost host(&library);
    ASSERT_NE(host.container, nullptr);
    Touch::ProjectModel& project = *host.engine->projectManager().projectModel();
    EXPECT_EQ(project.graphicsQuality(), Touch::GraphicsQuality::Low);
    QSignalSpy loaded(&project, &Touch::ProjectModel::windowLoaded);
    QSignalSpy cleared(host.engine.get(), &Touch::AppEngine::qmlComponentCacheCleared);

    ASSERT_TRUE(host.load(fixtureStationData()));
    EXPECT_TRUE(host.engine->isProjectLoaded());
    QQuickItem* window = host.engine->themeWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentItem(), host.container);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(qmlContext(window)->baseUrl().toString(),
              "qrc:/5f1c2a7e-3b9d-4e60-8a24-71d0c6b3e915/ProjectWindow.qml");
    EXPECT_EQ(window->property("currentPage").toInt(), 0);
    EXPECT_EQ(host.engine->sceneObjectModel()->rowCount(), 5);

    host.engine->unloadProject();
    EXPECT_FALSE(host.engine->isProjectLoaded());
    EXPECT_EQ(host.engine->themeWindow(), nullptr);
    EXPECT_EQ(host.engine->sceneObjectModel()->rowCount(), 0);
    EXPECT_EQ(cleared.count(), 2);
}

TEST_F(TouchAppEngineTest, TheSameRawBytesOnlyRefreshTheLiveState)
{
    TouchStationHost host(&library);
    const QByteArray raw("station bytes");
    ASSERT_TRUE(host.load(fixtureStationData(), raw));
    QPointer<QQuickItem> window = host.engine->themeWindow();
    Touch::ActiveTagLookup& tags = *host.engine->projectManager().activeTagLookup();
    emit host.comms->tagActivated(31);
    emit host.comms->tagActivated(80);
    ASSERT_EQ(tags.activeTag(3), 31u);

    QSignalSpy cleared(host.engine.get(), &Touch::AppEngine::qmlComponentCacheCleared);
    EXPECT_TRUE(host.load(fixtureStationData(), QByteArray("station bytes")));
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_EQ(host.engine->themeWindow(), window.data());
    EXPECT_EQ(tags.activeTag(3), Touch::noId);
    EXPECT_EQ(tags.activeTag(8), Touch::noId);

    // Null bytes always rebuild, even twice in a row.
    EXPECT_TRUE(host.load(fixtureStationData()));
    EXPECT_TRUE(window.isNull());
    window = host.engine->themeWindow();
    EXPECT_TRUE(host.load(fixtureStationData()));
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(cleared.count(), 2);
    // Bytes kept before a locally built load no longer match.
    QSignalSpy rebuilt(host.engine.get(), &Touch::AppEngine::qmlComponentCacheCleared);
    EXPECT_TRUE(host.load(fixtureStationData(), raw));
    EXPECT_EQ(rebuilt.count(), 1);
}

TEST_F(TouchAppEngineTest, RefusedLoadsSayWhyAndLeaveTheModelsEmpty)
{
    LogCapture log;
    {
        TouchStationHost host(&library);
        host.engine->setContentContainer(nullptr);
        EXPECT_FALSE(host.load(fixtureStationData()));
        EXPECT_TRUE(
            engineLog().contains("Touch::AppEngine: Container for theme content not set\n"));
        EXPECT_EQ(host.engine->sceneObjectModel()->rowCount(), 0);
        EXPECT_EQ(host.engine->themeWindow(), nullptr);
    }
    {
        TouchStationHost host(&library);
        host.engine->interfaceVersions() = QmlInterfaceVersionSet();
        for (const QByteArray& raw : {QByteArray(), QByteArray("same"), QByteArray("same")}) {
            engineLog().clear();
            EXPECT_FALSE(host.load(fixtureStationData(), raw));
            EXPECT_EQ(engineLog(), QStringList("Touch::AppEngine: received project data with an "
                                               "unsupported theme version."));
        }
        EXPECT_EQ(host.engine->sceneObjectModel()->rowCount(), 0);
    }
}

TEST_F(TouchAppEngineTest, ThemesThatFailLeaveTheShellAndTheNextLoadWorks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray window("import QtQuick 2.12\nItem { objectName: \"made\" }\n");
    struct Case
    {
        const char* name;
        std::map<QString, QByteArray> files;
        bool compile;
    };
    const Case cases[] = {
        {"syntax error", {{"ProjectWindow.qml", "import QtQuick 2.12\nItem { width: }\n"}}, true},
        {"no window", {{"Other.qml", window}}, true},
        {"unregistered rcc", {{"ProjectWindow.qml", window}}, false},
        {"unknown import", {{"ProjectWindow.qml", "import NoSuchModule 3.0\nItem {}\n"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::number(&c - cases));
        ASSERT_TRUE(writeTheme(folder + "/theme", brokenThemeId, {}, c.files, true));
        Touch::ThemeLibrary themes(false);
        themes.loadFromFolders({folder, QStringLiteral(TOUCH_TEST_THEMES_FOLDER)});
        ASSERT_TRUE(themes.contains(brokenThemeId));
        // The library refuses such a resource file itself; one spoilt after the library took
        // the theme is refused when the theme is registered.
        if (!c.compile)
            ASSERT_TRUE(writeTheme(folder + "/theme", brokenThemeId, {}, c.files, false));
        TouchStationHost host(&themes);
        LogCapture log;
        EXPECT_FALSE(host.load(fixtureStationData(brokenThemeId)));
        EXPECT_TRUE(log.warned("default: Theme failed to load\n "))
            << qtWarnings().join("|").toStdString();
        EXPECT_EQ(host.engine->themeWindow(), nullptr);
        EXPECT_TRUE(host.container->childItems().isEmpty());
        EXPECT_EQ(host.engine->sceneObjectModel()->rowCount(), 0);

        EXPECT_TRUE(host.load(fixtureStationData()));
        EXPECT_NE(host.engine->themeWindow(), nullptr);
    }
}

TEST_F(TouchAppEngineTest, OrientationFollowsTheThemeOnceLoaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUuid portraitId = QUuid::createUuid();
    ASSERT_TRUE(writeTheme(dir.filePath("portrait"), portraitId, "Portrait",
                           {{"ProjectWindow.qml", "import QtQuick 2.12\nItem {}\n"}}));
    Touch::ThemeLibrary themes(false);
    themes.loadFromFolders({dir.path(), QStringLiteral(TOUCH_TEST_THEMES_FOLDER)});
    TouchStationHost host(&themes);
    Touch::ProjectModel& project = *host.engine->projectManager().projectModel();
    QSignalSpy changes(&project, &Touch::ProjectModel::orientationChanged);
    EXPECT_EQ(host.engine->setOrientation(Touch::Orientation::Portrait),
              Touch::Orientation::Portrait);
    EXPECT_EQ(changes.count(), 0);

    ASSERT_TRUE(host.load(fixtureStationData(portraitId)));
    EXPECT_EQ(host.engine->setOrientation(Touch::Orientation::Landscape),
              Touch::Orientation::Portrait);
    EXPECT_EQ(project.orientation(), Touch::Orientation::Portrait);

    ASSERT_TRUE(host.load(fixtureStationData()));
    EXPECT_EQ(host.engine->setOrientation(Touch::Orientation::Landscape),
              Touch::Orientation::Landscape);
}

// Skin 0 is "Dark", skin 1 "Light"; a page made before the change takes the new colours too.
TEST_F(TouchAppEngineTest, TheWindowAndItsShownPagesFollowTheSkin)
{
    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(fixtureStationData()));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    QQuickItem* window = host.engine->themeWindow();
    window->setProperty("currentPage", 1);
    QQuickItem* hall = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (hall = findVisibleItem(window, "space_Hall")); }));
    EXPECT_EQ(window->property("color").value<QColor>(), QColor("#1b1f24"));
    EXPECT_EQ(hall->property("color").value<QColor>(), QColor("#343a43"));

    host.engine->projectManager().activeSkin()->setActiveSkin(1);
    EXPECT_EQ(window->property("color").value<QColor>(), QColor("#eef1f4"));
    EXPECT_EQ(hall->property("color").value<QColor>(), QColor("#dde3ea"));
    window->setProperty("currentPage", 3);
    QQuickItem* winter = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (winter = findVisibleItem(window, "tag_Winter")); }));
    EXPECT_EQ(winter->property("color").value<QColor>(), QColor("#dde3ea"));

    host.engine->projectManager().activeSkin()->setActiveSkin(0);
    EXPECT_EQ(hall->property("color").value<QColor>(), QColor("#343a43"));
    EXPECT_EQ(winter->property("color").value<QColor>(), QColor("#343a43"));
}

TEST_F(TouchAppEngineTest, AnEmptyChannelDisconnectsTheScenes)
{
    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(fixtureStationData()));
    Touch::SceneObjectModel& scenes = *host.engine->sceneObjectModel();
    emit scenes.sceneActivated(21);
    EXPECT_EQ(host.comms->sent, QStringList{"scene 21"});
    emit host.comms->sceneStateChanged(21, Touch::SceneState::Active);

    host.engine->setCommsInterface(nullptr, nullptr);
    emit scenes.sceneActivated(22);
    EXPECT_EQ(host.comms->sent, QStringList{"scene 21"});
    host.comms->sent.clear();
    EXPECT_EQ(host.engine->projectManager().projectModel()->showIntensitySlider(), false);
}

TEST(TouchLocalOnlyNetwork, ThemeRequestsNeverLeaveTheMachine)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
    LocalOnlyNetworkAccessManager manager;
    for (const QString& url : {"http://" + address + "/x.png", "https://" + address + "/",
                               "ftp://" + address + "/f", QStringLiteral("data:,hello")}) {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(url))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        ASSERT_TRUE(finished.wait(5000)) << url.toStdString();
        EXPECT_NE(reply->error(), QNetworkReply::NoError) << url.toStdString();
        EXPECT_TRUE(reply->readAll().isEmpty());
    }
    QTest::qWait(50);
    EXPECT_FALSE(server.hasPendingConnections());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile local(dir.filePath("local.txt"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("local");
    local.close();
    std::unique_ptr<QNetworkReply> reply(
        manager.get(QNetworkRequest(QUrl::fromLocalFile(local.fileName()))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished())
        ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(reply->readAll(), "local");
}

} // namespace

namespace {

// A person at the station: touches reach the widget as mouse events.
struct StationUser
{
    QPoint centreOf(QQuickItem* item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // Views make their rows when they are next laid out: wait for the item.
    QQuickItem* waitFor(const char* name) const
    {
        QQuickItem* item = nullptr;
        if (!QTest::qWaitFor([&] {
                item = findVisibleItem(host.engine->themeWindow(), QString::fromUtf8(name));
                return item != nullptr;
            }))
            return nullptr;
        // Positioners place new rows at the next polish: let the layout settle.
        QTest::qWait(50);
        return item;
    }
    bool click(const char* name)
    {
        QQuickItem* item = waitFor(name);
        if (!item)
            return false;
        QTest::mouseClick(host.view.get(), Qt::LeftButton, Qt::NoModifier, centreOf(item));
        QCoreApplication::processEvents();
        return true;
    }
    // From the left end of the slider to three quarters of its length.
    bool drag(const char* name)
    {
        QQuickItem* slider = waitFor(name);
        if (!slider)
            return false;
        const int y = centreOf(slider).y();
        const int left = slider->mapToScene(QPointF(0, 0)).toPoint().x();
        const int width = int(slider->width());
        QWidget* widget = host.view.get();
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(left + 8, y));
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(widget, QPoint(left + 8 + step * (width * 3 / 4 - 8) / 10, y), 5);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier,
                            QPoint(left + width * 3 / 4, y));
        QCoreApplication::processEvents();
        return true;
    }

    TouchStationHost& host;
};

TEST_F(TouchAppEngineTest, TouchesRecallScenesSetLevelsAndShowTheSchedule)
{
    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(fixtureStationData()));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    StationUser user{host};

    ASSERT_TRUE(user.click("tab_spaces"));
    EXPECT_EQ(host.engine->themeWindow()->property("currentPage").toInt(), 1);
    ASSERT_TRUE(user.click("space_Hall"));
    ASSERT_TRUE(user.click("scene_Bright"));
    EXPECT_EQ(host.comms->sent, QStringList{"scene 21"});

    host.comms->sent.clear();
    ASSERT_TRUE(user.drag("intensityMasterSlider"));
    ASSERT_FALSE(host.comms->sent.isEmpty());
    for (const QString& sent : host.comms->sent)
        EXPECT_TRUE(sent.startsWith("space 2 master ")) << sent.toStdString();
    const double level = host.comms->sent.last().section(' ', 3).toDouble();
    EXPECT_GT(level, 0.5);
    EXPECT_LT(level, 0.9);

    // Today's occurrences arrive once the schedule page asks for them.
    ASSERT_TRUE(user.click("tab_schedule"));
    EXPECT_EQ(host.engine->themeWindow()->property("currentPage").toInt(), 4);
    ASSERT_FALSE(host.scheduleComms->sent.isEmpty());
    const QDateTime nine(QDate::currentDate(), QTime(9, 0), Qt::UTC);
    host.scheduleComms->answer(
        {{Touch::TimeSinceEpoch::fromDateTime(nine), 5400, 1},
         {Touch::TimeSinceEpoch::fromDateTime(nine.addSecs(14400)), 1800, 2}});
    host.scheduleComms->finish();
    QCoreApplication::processEvents();
    QQuickItem* grid = user.waitFor("hourGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(grid->property("columnWidth").toDouble(), 0.0);
    QQuickItem* bright = user.waitFor("event_Bright");
    ASSERT_NE(bright, nullptr);
    EXPECT_NE(user.waitFor("event_Winter"), nullptr);
    // 09:00 to 10:30 on the grid of 24 rows.
    EXPECT_NEAR(bright->y(), 9 * grid->property("rowHeight").toDouble(), 1.0);
    // The grid's 09:00 line lies where the 09:00 event starts.
    auto* canvas = qobject_cast<Touch::V1::QmlGridLineCanvas*>(grid);
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->geometry().hourLines().size(), 25);
    EXPECT_NEAR(canvas->geometry().hourLines()[9].y1(), bright->y(), 1.0);
}

// The schedule page in the skin's colours and with its texts inside their boxes: a 45-minute
// event, too short for two lines, shows its time beside its name, and the recurrence choice is
// drawn as the buttons beside it, not in the controls' own light style.
TEST_F(TouchAppEngineTest, TheSchedulePageKeepsItsTextsInsideTheirBoxesAndItsSkin)
{
    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(fixtureStationData()));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    StationUser user{host};
    ASSERT_TRUE(user.click("tab_schedule"));
    const QDateTime nine(QDate::currentDate(), QTime(9, 0), Qt::UTC);
    host.scheduleComms->answer(
        {{Touch::TimeSinceEpoch::fromDateTime(nine), 5400, 1},
         {Touch::TimeSinceEpoch::fromDateTime(nine.addSecs(14400)), 2700, 2}});
    host.scheduleComms->finish();
    QCoreApplication::processEvents();

    for (const char* name : {"event_Bright", "event_Winter"}) {
        QQuickItem* event = user.waitFor(name);
        ASSERT_NE(event, nullptr) << name;
        QStringList shown;
        for (QQuickItem* item : event->findChildren<QQuickItem*>()) {
            if (!item->isVisible() || !item->property("text").isValid())
                continue;
            const QRectF box = item->mapRectToItem(event, item->boundingRect());
            EXPECT_LE(box.bottom(), event->height() + 0.5) << name << ": " << box.bottom();
            shown << item->property("text").toString();
        }
        EXPECT_TRUE(shown.join(QLatin1Char(' ')).contains(QStringLiteral(":")))
            << name << ": its time shows";
    }

    QQuickItem* choice = user.waitFor("recurrenceChoice");
    QQuickItem* button = user.waitFor("newEventButton");
    ASSERT_TRUE(choice && button);
    auto* background = choice->property("background").value<QQuickItem*>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->property("color").value<QColor>(),
              button->property("color").value<QColor>());
    EXPECT_EQ(choice->height(), button->height());
}

// Run alone in its own process (see CMakeLists.txt): it locks the "Touch" module so that the
// engine's registration fails, which no later test in the process could undo.
TEST_F(TouchAppEngineTest, DISABLED_AFailedNamespaceLeavesTheModuleUnregistered)
{
    qmlRegisterType<QObject>("Touch", 1, 0, "Placeholder");
    ASSERT_TRUE(qmlProtectModule("Touch", 1));
    LogCapture log;
    TouchStationHost host(&library);
    EXPECT_TRUE(engineLog().contains("Failed to register one or more types."));
    EXPECT_EQ(qmlTypeId("Touch", 1, 0, "Touch"), -1);
    EXPECT_EQ(qmlTypeId("TouchCore", 1, 0, "Space"), -1);
    EXPECT_EQ(qmlTypeId("TouchCore", 1, 0, "CalendarData"), -1);
    // The Standard theme imports both, so it cannot load.
    EXPECT_FALSE(host.load(fixtureStationData()));
    EXPECT_TRUE(log.warned("default: Theme failed to load\n "));
}

} // namespace

namespace {

// The schedule page fits the station's screen: on a wall panel the calendar sits beside the
// day, on a phone held upright above it; either way the day's hours, its events and the event
// choices lie inside the screen, and the day keeps room to show them.
struct ScheduleFitCase
{
    const char* what;
    QSize size;
};

class StandardThemeScheduleFit : public TouchAppEngineTest,
                                 public ::testing::WithParamInterface<ScheduleFitCase>
{
};

TEST_P(StandardThemeScheduleFit, TheDayAndTheEventChoicesLieInsideTheScreen)
{
    const ScheduleFitCase& c = GetParam();
    TouchStationHost host(&library, c.size);
    ASSERT_TRUE(host.load(fixtureStationData()));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    StationUser user{host};
    QQuickItem* window = host.engine->themeWindow();
    window->setProperty("currentPage", 4);
    ASSERT_NE(user.waitFor("hourGrid"), nullptr) << c.what;
    const QDateTime nine(QDate::currentDate(), QTime(9, 0), Qt::UTC);
    host.scheduleComms->answer({{Touch::TimeSinceEpoch::fromDateTime(nine), 5400, 1}});
    host.scheduleComms->finish();
    QCoreApplication::processEvents();

    const QRectF screen(QPointF(0, 0), QSizeF(c.size));
    for (const char* name : {"calendarTitle", "dayView", "event_Bright", "recurrenceChoice",
                             "newEventButton", "cancelEventButton"}) {
        QQuickItem* item = user.waitFor(name);
        ASSERT_NE(item, nullptr) << c.what << ": " << name;
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        EXPECT_TRUE(screen.contains(box)) << c.what << ": " << name << " at " << box.x() << ","
                                          << box.y() << " " << box.width() << "x" << box.height();
    }
    QQuickItem* day = user.waitFor("dayView");
    ASSERT_NE(day, nullptr);
    EXPECT_GE(day->width(), c.size.width() / 2) << c.what;
    EXPECT_GE(day->height(), 120) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Screens, StandardThemeScheduleFit,
                         ::testing::Values(ScheduleFitCase{"a wall panel", QSize(1024, 600)},
                                           ScheduleFitCase{"a phone held upright", QSize(360, 780)},
                                           ScheduleFitCase{"a large phone held upright",
                                                           QSize(393, 853)}));

} // namespace

namespace {

// The spaces page fits the station's screen: on a wall panel the list of spaces sits beside the
// chosen space, on a phone held upright above it; either way the space's scenes, its intensity
// master and its groups lie inside the screen.
class StandardThemeSpacesFit : public TouchAppEngineTest,
                               public ::testing::WithParamInterface<ScheduleFitCase>
{
};

TEST_P(StandardThemeSpacesFit, TheChosenSpacesControlsLieInsideTheScreen)
{
    const ScheduleFitCase& c = GetParam();
    TouchStationHost host(&library, c.size);
    ASSERT_TRUE(host.load(fixtureStationData()));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    StationUser user{host};
    ASSERT_TRUE(user.click("tab_spaces")) << c.what;
    ASSERT_TRUE(user.click("space_Hall")) << c.what;

    const QRectF screen(QPointF(0, 0), QSizeF(c.size));
    for (const char* name : {"space_Office", "spaceTitle", "scene_Bright", "scene_Warm",
                             "intensityMaster", "group_Wash"}) {
        QQuickItem* item = user.waitFor(name);
        ASSERT_NE(item, nullptr) << c.what << ": " << name;
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        EXPECT_TRUE(screen.contains(box)) << c.what << ": " << name << " at " << box.x() << ","
                                          << box.y() << " " << box.width() << "x" << box.height();
    }
    // The master keeps a length a finger can move.
    QQuickItem* master = user.waitFor("intensityMaster");
    ASSERT_NE(master, nullptr);
    EXPECT_GE(master->width(), c.size.width() / 2) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Screens, StandardThemeSpacesFit,
                         ::testing::Values(ScheduleFitCase{"a wall panel", QSize(800, 480)},
                                           ScheduleFitCase{"a phone held upright", QSize(360, 780)},
                                           ScheduleFitCase{"a large phone held upright",
                                                           QSize(393, 853)}));

} // namespace

namespace {

// What the Standard theme shows follows the station's page settings: the Off scene only where
// the space's scene page has "Show Off Scene" ticked, the Overrides tab only while a space or a
// group offers an override.
struct PageSettingsCase
{
    const char* what;
    bool showOffScene;
    bool spaceOverride;
    bool groupOverride;
};

class StandardThemePageSettings : public TouchAppEngineTest,
                                  public ::testing::WithParamInterface<PageSettingsCase>
{
};

TEST_P(StandardThemePageSettings, OffSceneAndOverridesTabFollowTheSettings)
{
    using T = Touch::PageTemplateType;
    const PageSettingsCase& c = GetParam();
    auto data = fixtureStationData();
    PageSet& pages = data->pageSets.front();
    Touch::PageTemplateOptionFlags hallRecall;
    if (c.showOffScene)
        hallRecall |= Touch::PageTemplateOption::SceneRecallShowOffScene;
    PageSet::Entries hall{{T::SceneRecall, hallRecall},
                          {T::IntensityMaster, Touch::PageTemplateOptionFlags()}};
    if (c.spaceOverride)
        hall.emplace_back(T::IntensityOverride, Touch::PageTemplateOptionFlags());
    pages.fixturePages[{Touch::FixturePageKey::SpaceOwner, 2}] = hall;
    if (c.groupOverride)
        pages.fixturePages[{Touch::FixturePageKey::GroupOwner, 10}] = {
            {T::IntensityOverride, Touch::PageTemplateOptionFlags()}};
    else
        pages.fixturePages.erase({Touch::FixturePageKey::GroupOwner, 10});

    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(std::move(data)));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    StationUser user{host};
    ASSERT_TRUE(user.click("tab_spaces")) << c.what;
    ASSERT_TRUE(user.click("space_Hall")) << c.what;
    // The scenes the grid shows once it has laid out its rows.
    ASSERT_NE(user.waitFor("scene_Bright"), nullptr) << c.what;
    QQuickItem* window = host.engine->themeWindow();
    EXPECT_EQ(findVisibleItem(window, QStringLiteral("scene_Off")) != nullptr, c.showOffScene)
        << c.what;
    EXPECT_EQ(findVisibleItem(window, QStringLiteral("tab_overrides")) != nullptr,
              c.spaceOverride || c.groupOverride)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardThemePageSettings,
    ::testing::Values(PageSettingsCase{"nothing ticked", false, false, false},
                      PageSettingsCase{"Show Off Scene ticked", true, false, false},
                      PageSettingsCase{"a space override", false, true, false},
                      PageSettingsCase{"a group override", false, false, true},
                      PageSettingsCase{"both overrides and the Off scene", true, true, true}));

} // namespace

namespace {

// A station that follows another clock (the simulation's) shows that clock's time from the
// moment its window loads, not the computer's until the next minute.
TEST_F(TouchAppEngineTest, TheClockShowsTheFollowedClockFromTheStart)
{
    TouchStationHost host(&library);
    const QDateTime followed(QDate(2021, 3, 14), QTime(7, 42, 10));
    host.engine->projectManager().systemTimeMonitor()->setClock([followed] { return followed; });
    ASSERT_TRUE(host.load(fixtureStationData()));
    QQuickItem* window = host.engine->themeWindow();
    ASSERT_NE(window, nullptr);
    const QString shown = window->property("timeText").toString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("07:42")) ||
                shown.startsWith(QStringLiteral("7:42")))
        << shown.toStdString();
}

} // namespace

namespace {

// The Standard theme opens on the station's default page ("What is the default page?"): a project
// page opens its tab, a space's fixture page opens the Spaces tab on that space, and no default
// page opens the theme's own first page, Welcome.
struct DefaultPageCase
{
    const char* what;
    PageIdentifier defaultPage;
    int page;
    const char* shownScene; // a scene button the opened page shows, or nullptr
};

class StandardThemeDefaultPage : public TouchAppEngineTest,
                                 public ::testing::WithParamInterface<DefaultPageCase>
{
};

TEST_P(StandardThemeDefaultPage, TheWindowOpensOnTheDefaultPage)
{
    const DefaultPageCase& c = GetParam();
    auto data = fixtureStationData();
    data->pageSets.front().defaultPage = c.defaultPage;

    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(std::move(data)));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    QQuickItem* window = host.engine->themeWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->property("currentPage").toInt(), c.page) << c.what;
    if (c.shownScene) {
        StationUser user{host};
        EXPECT_NE(user.waitFor(c.shownScene), nullptr) << c.what;
    }
}

using PageType = Touch::PageTemplateType;
const Touch::FixturePageKey hallKey{Touch::FixturePageKey::SpaceOwner, 2};
const Touch::FixturePageKey officeKey{Touch::FixturePageKey::SpaceOwner, 3};
const Touch::FixturePageKey washKey{Touch::FixturePageKey::GroupOwner, 10};

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardThemeDefaultPage,
    ::testing::Values(
        DefaultPageCase{"no default page", PageIdentifier(), 0, nullptr},
        DefaultPageCase{"Welcome", PageIdentifier(PageType::Welcome, false), 0, nullptr},
        DefaultPageCase{"Tags", PageIdentifier(PageType::Tags, false), 3, nullptr},
        DefaultPageCase{"Schedule", PageIdentifier(PageType::Schedule, false), 4, nullptr},
        DefaultPageCase{"Spaces", PageIdentifier(PageType::Spaces, false), 1, nullptr},
        DefaultPageCase{"Scene Recall of Hall",
                        PageIdentifier(PageType::SceneRecall, true, hallKey), 1, "scene_Bright"},
        DefaultPageCase{"Intensity Master of Office",
                        PageIdentifier(PageType::IntensityMaster, true, officeKey), 1,
                        "scene_Focus"},
        DefaultPageCase{"Intensity Override of the group Wash",
                        PageIdentifier(PageType::IntensityOverride, true, washKey), 1, nullptr}));

} // namespace

namespace {

// The Welcome page's zones "Scene controls" and "Tag controls" show the chosen space's scenes and
// the chosen tag set's tags, and a touch on one recalls the scene or activates the tag.
TEST_F(TouchAppEngineTest, TheWelcomePageShowsSceneAndTagControls)
{
    using Mode = Touch::WelcomePageZoneMode;
    auto data = fixtureStationData();
    Touch::WelcomePageSettings& welcome = data->pageSets.front().welcomePageSettings;
    welcome.zoneA = Touch::WelcomePageZoneSettings(Mode::ScenesPanel, QVariant(2u));
    welcome.zoneB = Touch::WelcomePageZoneSettings(Mode::TagsPanel, QVariant(3u));

    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(std::move(data)));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    ASSERT_EQ(host.engine->themeWindow()->property("currentPage").toInt(), 0);
    StationUser user{host};

    ASSERT_TRUE(user.click("scene_Warm"));
    EXPECT_EQ(host.comms->sent, QStringList{"scene 22"});
    // Only the chosen space's scenes and the chosen tag set's tags.
    EXPECT_EQ(findVisibleItem(host.engine->themeWindow(), QStringLiteral("scene_Focus")), nullptr);
    EXPECT_EQ(findVisibleItem(host.engine->themeWindow(), QStringLiteral("tag_Workday")), nullptr);

    host.comms->sent.clear();
    ASSERT_TRUE(user.click("tag_Winter"));
    EXPECT_EQ(host.comms->sent, QStringList{"tag 31"});
}

} // namespace

namespace {

// A Welcome zone set to "Image" shows the picture the station's project data carries: the zone
// holds the image's "image://projectImages/" address as the simulation builds it, and the
// picture comes from the project's images.
TEST_F(TouchAppEngineTest, TheWelcomePageShowsTheZonesImage)
{
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    const QUuid image = QUuid::createUuid();

    auto data = fixtureStationData();
    data->pageSets.front().welcomePageSettings.zoneA =
        Touch::WelcomePageZoneSettings(Touch::WelcomePageZoneMode::Image, projectImageUrl(image));
    data->images[image] = png;

    LogCapture log;
    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(std::move(data)));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    ASSERT_EQ(host.engine->themeWindow()->property("currentPage").toInt(), 0);
    StationUser user{host};
    QQuickItem* shown = user.waitFor("welcomeImage");
    ASSERT_NE(shown, nullptr);
    // Image.Ready is 1; a source the provider cannot serve ends in Image.Error (3).
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->property("status").toInt() == 1; }))
        << shown->property("source").toString().toStdString();
    EXPECT_EQ(shown->property("sourceSize").toSize().width(), 64);
    const QStringList failed = qtWarnings().filter(QStringLiteral("Failed to get image"));
    EXPECT_TRUE(failed.isEmpty()) << failed.join('\n').toStdString();
}

} // namespace

namespace {

// The Spaces page offers a space's scenes only where the station shows its Scene Recall page
// ("Shows the state of the scenes in the space and allows them to be activated manually."): a
// space given only an intensity master shows the master and no scene to recall.
TEST_F(TouchAppEngineTest, TheSpacesPageOffersScenesOnlyWithSceneRecall)
{
    using Type = Touch::PageTemplateType;
    const Touch::FixturePageKey office{Touch::FixturePageKey::SpaceOwner, 3};
    auto data = fixtureStationData();
    PageSet& pages = data->pageSets.front();
    pages.fixturePages[office] = {{Type::IntensityMaster, Touch::PageTemplateOptionFlags()}};
    pages.defaultPage = PageIdentifier(Type::IntensityMaster, true, office);

    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(std::move(data)));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    ASSERT_EQ(host.engine->themeWindow()->property("currentPage").toInt(), 1);
    StationUser user{host};
    ASSERT_NE(user.waitFor("intensityMaster"), nullptr);
    EXPECT_FALSE(QTest::qWaitFor(
        [&] {
            return findVisibleItem(host.engine->themeWindow(), QStringLiteral("scene_Focus")) !=
                   nullptr;
        },
        1000));

    // Hall shows its Scene Recall page: its scenes are offered, and a touch recalls one.
    ASSERT_TRUE(user.click("space_Hall"));
    ASSERT_TRUE(user.click("scene_Bright"));
    EXPECT_EQ(host.comms->sent, QStringList{"scene 21"});
}

} // namespace

namespace {

// A scene that plays under an override is reported Modified; it is still the space's scene, so
// its button stays lit on the Spaces page and in a Welcome scenes zone, as it does when Active.
// A scene held by an ancestor space (Overridden) is not lit.
TEST_F(TouchAppEngineTest, AModifiedSceneStaysChosenOnTheSpacesAndWelcomePages)
{
    auto data = fixtureStationData();
    data->pageSets.front().welcomePageSettings.zoneA =
        Touch::WelcomePageZoneSettings(Touch::WelcomePageZoneMode::ScenesPanel, QVariant(2u));
    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(std::move(data)));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    StationUser user{host};
    const auto chosen = [&](const char* name) {
        QQuickItem* button = user.waitFor(name);
        return button && button->property("chosen").toBool();
    };

    ASSERT_EQ(host.engine->themeWindow()->property("currentPage").toInt(), 0);
    emit host.comms->sceneStateChanged(21, Touch::SceneState::Modified);
    EXPECT_TRUE(chosen("scene_Bright")) << "Welcome zone";
    EXPECT_FALSE(chosen("scene_Warm"));

    ASSERT_TRUE(user.click("tab_spaces"));
    ASSERT_TRUE(user.click("space_Hall"));
    EXPECT_TRUE(chosen("scene_Bright")) << "Spaces page";
    emit host.comms->sceneStateChanged(21, Touch::SceneState::Active);
    EXPECT_TRUE(chosen("scene_Bright"));
    emit host.comms->sceneStateChanged(21, Touch::SceneState::Overridden);
    EXPECT_FALSE(chosen("scene_Bright"));
}

} // namespace

namespace {

// The Overrides page offers every override the station's configuration switches on: a space's
// tunable white override (its level and its colour temperature) and a group's colour and tunable
// white overrides, each sent for its space or group as it is moved.
TEST_F(TouchAppEngineTest, TheOverridesPageOffersEveryConfiguredOverride)
{
    using Type = Touch::PageTemplateType;
    const Touch::PageTemplateOptionFlags none;
    auto data = fixtureStationData();
    PageSet& pages = data->pageSets.front();
    pages.fixturePages[{Touch::FixturePageKey::SpaceOwner, 2}] = {
        {Type::SceneRecall, none}, {Type::ColourTemperatureOverride, none}};
    pages.fixturePages[{Touch::FixturePageKey::GroupOwner, 10}] = {
        {Type::ColourOverride, none}, {Type::ColourTemperatureOverride, none}};

    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(std::move(data)));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    StationUser user{host};
    // No intensity or colour override of a space: the tab shows for the others.
    ASSERT_TRUE(user.click("tab_overrides"));
    ASSERT_EQ(host.engine->themeWindow()->property("currentPage").toInt(), 2);

    const auto moved = [&](const char* slider, const QString& start) {
        host.comms->sent.clear();
        if (!user.drag(slider) || host.comms->sent.isEmpty())
            return false;
        for (const QString& sent : host.comms->sent)
            if (!sent.startsWith(start))
                return false;
        return true;
    };
    // A colour temperature moved alone goes with the full level; a level alone with the middle
    // colour temperature; a colour override alone in white.
    EXPECT_TRUE(moved("temperature_HallSlider", "space 2 temperature 1 "))
        << host.comms->sent.join(", ").toStdString();
    EXPECT_TRUE(moved("whiteOverride_WashSlider", "group 10 temperature "))
        << host.comms->sent.join(", ").toStdString();
    EXPECT_TRUE(host.comms->sent.last().endsWith(" 0.5")) << host.comms->sent.last().toStdString();
    EXPECT_TRUE(moved("colourOverride_WashSlider", "group 10 colour #ffffff "))
        << host.comms->sent.join(", ").toStdString();
    // The group offers no intensity override of its own.
    EXPECT_EQ(findVisibleItem(host.engine->themeWindow(), QStringLiteral("override_Wash")),
              nullptr);
}

} // namespace

namespace {

// A colour override offers colours as well as its level, and a tunable white override's colour
// temperature runs from warm to cool rather than reading as a percentage: a touch on a colour sends
// it at full where the override has no level yet.
TEST_F(TouchAppEngineTest, TheOverridesPageOffersColoursAndAWarmToCoolTemperature)
{
    using Type = Touch::PageTemplateType;
    const Touch::PageTemplateOptionFlags none;
    auto data = fixtureStationData();
    PageSet& pages = data->pageSets.front();
    pages.fixturePages[{Touch::FixturePageKey::SpaceOwner, 2}] = {
        {Type::ColourTemperatureOverride, none}, {Type::ColourOverride, none}};
    pages.fixturePages[{Touch::FixturePageKey::GroupOwner, 10}] = {{Type::ColourOverride, none}};

    TouchStationHost host(&library);
    ASSERT_TRUE(host.load(std::move(data)));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    StationUser user{host};
    ASSERT_TRUE(user.click("tab_overrides"));

    const auto shown = [&](const char* name) {
        QQuickItem* item = user.waitFor(name);
        return item ? item->property("text").toString().toStdString() : std::string("(none)");
    };
    EXPECT_EQ(shown("temperature_HallValue"), "Off");
    ASSERT_TRUE(user.drag("temperature_HallSlider"));
    EXPECT_EQ(shown("temperature_HallValue"), "Warm");
    EXPECT_EQ(shown("temperature_HallCoolEnd"), "Cool");
    // A level still reads as a percentage.
    ASSERT_TRUE(user.drag("whiteOverride_HallSlider"));
    const std::string level = shown("whiteOverride_HallValue");
    EXPECT_TRUE(level.size() > 2 && level.compare(level.size() - 2, 2, " %") == 0) << level;

    host.comms->sent.clear();
    ASSERT_TRUE(user.click("colours_Wash_red"));
    EXPECT_EQ(host.comms->sent, QStringList{"group 10 colour #ff0000 1"});
    host.comms->sent.clear();
    ASSERT_TRUE(user.click("colours_Hall_blue"));
    EXPECT_EQ(host.comms->sent, QStringList{"space 2 colour #0000ff 1"});
}

} // namespace

namespace {

// On a phone held upright the page tabs do not fit beside the clock: a swipe along the tab bar
// brings the last one into reach, and a touch on it opens its page.
TEST_F(TouchAppEngineTest, OnAnUprightPhoneASwipeBringsEveryTabIntoReach)
{
    const int width = 360;
    TouchStationHost host(&library, QSize(width, 780));
    ASSERT_TRUE(host.load(fixtureStationData()));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    StationUser user{host};
    QQuickItem* schedule = user.waitFor("tab_schedule");
    ASSERT_NE(schedule, nullptr);
    const auto rightEdge = [&] { return schedule->mapToScene(QPointF(schedule->width(), 0)).x(); };
    ASSERT_GT(rightEdge(), width);

    // A finger's swipe along the tab bar.
    static QTouchDevice* finger = QTest::createTouchDevice();
    QWidget* widget = host.view.get();
    const int y = 30;
    QTest::touchEvent(widget, finger).press(0, QPoint(220, y), widget);
    for (int step = 1; step <= 10; ++step)
        QTest::touchEvent(widget, finger).move(0, QPoint(220 - step * 20, y), widget);
    QTest::touchEvent(widget, finger).release(0, QPoint(20, y), widget);
    // Once the strip has come to rest the tab is in reach; a touch then opens its page (a touch
    // while the strip still glides only stops it).
    QQuickItem* window = host.engine->themeWindow();
    QQuickItem* strip = findVisibleItem(window, QStringLiteral("tabStrip"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !strip || !strip->property("moving").toBool(); }));
    EXPECT_LE(rightEdge(), width);
    ASSERT_TRUE(user.click("tab_schedule"));
    EXPECT_EQ(window->property("currentPage").toInt(), 4);
}

} // namespace

namespace {

// A space's long name wraps on the Spaces and Overrides pages rather than running off the screen.
TEST_F(TouchAppEngineTest, ALongSpaceNameStaysOnTheScreen)
{
    using Type = Touch::PageTemplateType;
    const QString name = QStringLiteral(
        "The north conference wing with its long gallery and the reading rooms beyond it");
    auto data = fixtureStationData();
    data->spaces[2].name = name;
    PageSet& pages = data->pageSets.front();
    pages.fixturePages[{Touch::FixturePageKey::SpaceOwner, 2}] = {
        {Type::SceneRecall, Touch::PageTemplateOptionFlags()},
        {Type::IntensityOverride, Touch::PageTemplateOptionFlags()}};
    // A five-inch station's screen.
    const QSize size(800, 480);
    TouchStationHost host(&library, size);
    ASSERT_TRUE(host.load(std::move(data)));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    StationUser user{host};

    const auto rightEdge = [](QQuickItem* text) {
        return text->mapToScene(QPointF(text->property("contentWidth").toDouble(), 0)).x();
    };
    ASSERT_TRUE(user.click("tab_spaces"));
    ASSERT_TRUE(user.click(("space_" + name).toUtf8().constData()));
    QQuickItem* title = user.waitFor("spaceTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->property("text").toString(), name);
    EXPECT_LE(rightEdge(title), size.width());

    ASSERT_TRUE(user.click("tab_overrides"));
    QQuickItem* heading = user.waitFor(("overridesTitle_" + name).toUtf8().constData());
    ASSERT_NE(heading, nullptr);
    EXPECT_LE(rightEdge(heading), size.width());
}

} // namespace

namespace {

// The Tags page shows the tag sets the station shows: not one its configuration hides ("Select
// which tag sets are visible"), nor one whose active tag control panels may not change.
TEST_F(TouchAppEngineTest, TheTagsPageLeavesOutHiddenTagSets)
{
    for (const bool hidden : {false, true}) {
        auto data = fixtureStationData();
        if (hidden)
            data->visibleTagSets.set(8);
        data->tagSets.push_back(fixtureTagSet(5, "Emergency", 3, 0xffe04040u, {{50, "Alarm", 1}}));
        data->tagSets.back().manualOverrideAllowed = false;
        TouchStationHost host(&library);
        ASSERT_TRUE(host.load(std::move(data)));
        host.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
        StationUser user{host};
        ASSERT_TRUE(user.click("tab_tags"));
        ASSERT_NE(user.waitFor("tag_Summer"), nullptr);
        QQuickItem* window = host.engine->themeWindow();
        EXPECT_EQ(findVisibleItem(window, QStringLiteral("tag_Workday")) != nullptr, !hidden)
            << hidden;
        EXPECT_EQ(findVisibleItem(window, QStringLiteral("tag_Alarm")), nullptr);
    }
}

} // namespace

namespace {

// "Show Intensity Master" on a space's Scene Recall page shows the space's intensity master
// beside its scenes, also where the space has no Intensity Master page of its own.
TEST_F(TouchAppEngineTest, ShowIntensityMasterPutsTheMasterBesideTheScenes)
{
    using Type = Touch::PageTemplateType;
    const Touch::FixturePageKey office{Touch::FixturePageKey::SpaceOwner, 3};
    for (const bool shown : {false, true}) {
        auto data = fixtureStationData();
        PageSet& pages = data->pageSets.front();
        Touch::PageTemplateOptionFlags recall;
        if (shown)
            recall |= Touch::PageTemplateOption::SceneRecallShowIntensityMaster;
        pages.fixturePages[office] = {{Type::SceneRecall, recall}};
        pages.defaultPage = PageIdentifier(Type::SceneRecall, true, office);

        TouchStationHost host(&library);
        ASSERT_TRUE(host.load(std::move(data)));
        host.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
        StationUser user{host};
        ASSERT_NE(user.waitFor("scene_Focus"), nullptr);
        QQuickItem* window = host.engine->themeWindow();
        EXPECT_EQ(findVisibleItem(window, QStringLiteral("intensityMaster")) != nullptr, shown)
            << shown;
        if (shown) {
            host.comms->sent.clear();
            ASSERT_TRUE(user.drag("intensityMasterSlider"));
            ASSERT_FALSE(host.comms->sent.isEmpty());
            EXPECT_TRUE(host.comms->sent.last().startsWith("space 3 master "))
                << host.comms->sent.last().toStdString();
        }
    }
}

} // namespace

namespace {

// A station that requires its access code opens on the keypad, on a five-inch screen turned
// either way: its pages take no touch until the code is entered, a wrong code is refused, and the
// right one opens them. The same station on a standard device, which takes no code, opens its
// pages at once.
struct AccessCodeCase
{
    const char* what;
    QSize screen;
    bool enforced;
};

class StandardThemeAccessCode : public TouchAppEngineTest,
                                public ::testing::WithParamInterface<AccessCodeCase>
{
};

TEST_P(StandardThemeAccessCode, TheKeypadAsksTheCodeBeforeThePagesOpen)
{
    const AccessCodeCase& c = GetParam();
    auto data = fixtureStationData();
    data->accessCodeRequired = true;
    data->accessCode = QStringLiteral("0468");
    TouchStationHost host(&library, c.screen);
    host.engine->setAccessCodeEnabled(c.enforced);
    ASSERT_TRUE(host.load(std::move(data)));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    QQuickItem* window = host.engine->themeWindow();
    ASSERT_NE(window, nullptr);
    StationUser user{host};
    ASSERT_NE(user.waitFor("tab_spaces"), nullptr);
    if (!c.enforced) {
        EXPECT_EQ(findVisibleItem(window, QStringLiteral("lockScreen")), nullptr) << c.what;
        return;
    }
    ASSERT_NE(user.waitFor("lockScreen"), nullptr) << c.what;
    // Every key lies on the screen.
    for (const char* key : {"key_1", "key_3", "key_0", "key_9"}) {
        QQuickItem* item = user.waitFor(key);
        ASSERT_NE(item, nullptr) << key;
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(c.screen)).contains(box)) << c.what << key;
    }

    // A touch on a tab behind the keypad opens nothing.
    const QPoint tab = user.centreOf(user.waitFor("tab_spaces"));
    QTest::mouseClick(host.view.get(), Qt::LeftButton, Qt::NoModifier, tab);
    EXPECT_EQ(window->property("currentPage").toInt(), 0) << c.what;

    for (const char* key : {"key_1", "key_4", "key_6", "key_8"})
        ASSERT_TRUE(user.click(key));
    EXPECT_NE(findVisibleItem(window, QStringLiteral("lockScreen")), nullptr) << c.what;
    for (const char* key : {"key_0", "key_4", "key_6", "key_8"})
        ASSERT_TRUE(user.click(key));
    EXPECT_EQ(findVisibleItem(window, QStringLiteral("lockScreen")), nullptr) << c.what;
    ASSERT_TRUE(user.click("tab_spaces"));
    EXPECT_EQ(window->property("currentPage").toInt(), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StandardThemeAccessCode,
    ::testing::Values(AccessCodeCase{"five-inch, landscape", QSize(800, 480), true},
                      AccessCodeCase{"five-inch, upright", QSize(480, 800), true},
                      AccessCodeCase{"a standard device", QSize(800, 480), false}));

} // namespace

namespace {

// A station opened with its code loads its project again, as the preview does after every edit of
// the project: the same code keeps it open; a new code, a screen that went dark, or the
// requirement switched off and on again ask for the code. A load in between, with the station's
// own requirement off or with another code, asks for the code again too.
struct AccessCodeReloadCase
{
    const char* what;
    const char* code;
    bool goesDark;
    bool requirementSwitched;
    bool keypad;
    const char* codeBetween = nullptr;
    bool requiredBetween = true;
};

class StandardThemeAccessCodeReload : public TouchAppEngineTest,
                                      public ::testing::WithParamInterface<AccessCodeReloadCase>
{
};

TEST_P(StandardThemeAccessCodeReload, TheKeypadShowsAfterAReloadOnlyWhenItShould)
{
    const AccessCodeReloadCase& c = GetParam();
    const auto stationData = [](const char* code, bool required = true) {
        auto data = fixtureStationData();
        data->accessCodeRequired = required;
        data->accessCode = QString::fromLatin1(code);
        return data;
    };
    TouchStationHost host(&library, QSize(800, 480));
    ASSERT_TRUE(host.load(stationData("0468")));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    StationUser user{host};
    ASSERT_NE(user.waitFor("lockScreen"), nullptr);
    for (const char* key : {"key_0", "key_4", "key_6", "key_8"})
        ASSERT_TRUE(user.click(key));
    ASSERT_EQ(findVisibleItem(host.engine->themeWindow(), QStringLiteral("lockScreen")), nullptr);

    if (c.goesDark)
        emit host.engine->backlightBlackout();
    if (c.requirementSwitched) {
        host.engine->setAccessCodeEnabled(false);
        host.engine->setAccessCodeEnabled(true);
    }
    if (c.codeBetween) {
        ASSERT_TRUE(host.load(stationData(c.codeBetween, c.requiredBetween)));
        ASSERT_NE(user.waitFor("tab_spaces"), nullptr) << c.what;
    }
    // The project changed: a scene more in the hall.
    auto changed = stationData(c.code);
    changed->spaces[2].scenes[25] = {2, QStringLiteral("Cool")};
    ASSERT_TRUE(host.load(std::move(changed)));
    ASSERT_NE(user.waitFor("tab_spaces"), nullptr) << c.what;
    EXPECT_EQ(findVisibleItem(host.engine->themeWindow(), QStringLiteral("lockScreen")) != nullptr,
              c.keypad)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StandardThemeAccessCodeReload,
    ::testing::Values(
        AccessCodeReloadCase{"the same code", "0468", false, false, false},
        AccessCodeReloadCase{"a new code", "1357", false, false, true},
        AccessCodeReloadCase{"the same code after a dark screen", "0468", true, false, true},
        AccessCodeReloadCase{"the requirement switched off and on", "0468", false, true, true},
        AccessCodeReloadCase{"the station's requirement switched off and on", "0468", false, false,
                             true, "0468", false},
        AccessCodeReloadCase{"another code and back", "0468", false, false, true, "1357", true}));

} // namespace

namespace {

// The mouse wheel over a locked station scrolls nothing behind the keypad; once the station is
// open, the same turn of the wheel scrolls the page.
TEST_F(TouchAppEngineTest, TheWheelOverTheKeypadLeavesThePageBehindIt)
{
    auto data = fixtureStationData();
    data->accessCodeRequired = true;
    data->accessCode = QStringLiteral("0468");
    TouchStationHost host(&library, QSize(800, 480));
    ASSERT_TRUE(host.load(std::move(data)));
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    QQuickItem* window = host.engine->themeWindow();
    StationUser user{host};
    const auto enterCode = [&user] {
        for (const char* key : {"key_0", "key_4", "key_6", "key_8"})
            ASSERT_TRUE(user.click(key));
    };
    enterCode();
    ASSERT_TRUE(user.click("tab_schedule"));
    QQuickItem* day = user.waitFor("dayView");
    ASSERT_NE(day, nullptr);
    // The day's hours scroll in a flickable of the day view.
    QQuickItem* hours = day->childItems().value(0);
    ASSERT_NE(hours, nullptr);
    ASSERT_GT(hours->property("contentHeight").toReal(), hours->height());
    const qreal shown = hours->property("contentY").toReal();

    emit host.engine->backlightBlackout();
    ASSERT_NE(user.waitFor("lockScreen"), nullptr);
    const QPoint over = user.centreOf(day);
    const auto turnTheWheel = [&] {
        QWheelEvent wheel(QPointF(over), host.view->mapToGlobal(over), QPoint(), QPoint(0, -240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(host.view.get(), &wheel);
        QTest::qWait(100);
    };
    turnTheWheel();
    EXPECT_EQ(hours->property("contentY").toReal(), shown);

    enterCode();
    ASSERT_EQ(findVisibleItem(window, QStringLiteral("lockScreen")), nullptr);
    turnTheWheel();
    EXPECT_GT(hours->property("contentY").toReal(), shown);
}

} // namespace
