// The version-1 test theme, registered by the theme manager and run through our context in an
// offscreen QQuickView.
#include "touch/station_models_fixture.h"

#include "tests/support/test_time_scale.h"
#include "tests/support/visible_item.h"

#include "touch/base/theme_library.h"
#include "touch/context/create_theme_context.h"
#include "touch/context/theme_context_inputs.h"
#include "touch/models/active_skin.h"
#include "touch/models/calendar_item.h"
#include "touch/models/date_time_format.h"
#include "touch/models/project_model.h"
#include "touch/models/schedule_view_coordinator.h"
#include "touch/models/system_time_monitor.h"
#include "touch/models/theme_manager.h"
#include "touch/qml_calendar_item.h"
#include "touch/qml_type_registration.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QUuid testTheme("{0b7d4c2e-91a6-4f38-b5e0-3c8a7f1d2e64}");

QString windowUrlOf(const Touch::ThemeManager& themes)
{
    return QStringLiteral("qrc:") + themes.resourceRoot() + QStringLiteral("/ProjectWindow.qml");
}

TEST(TouchThemeManager, RegistersTheThemesResourcesUnderItsUuid)
{
    Touch::ThemeLibrary library(false);
    library.loadFromFolders({QStringLiteral(TOUCH_TEST_THEME_V1_FOLDER)});
    ASSERT_TRUE(library.contains(testTheme));
    {
        Touch::ThemeManager themes(&library);
        themes.unloadTheme(); // nothing registered: nothing happens
        EXPECT_TRUE(themes.resourceFile().isEmpty());

        themes.setTheme(testTheme);
        EXPECT_EQ(themes.resourceRoot(), "/0b7d4c2e-91a6-4f38-b5e0-3c8a7f1d2e64");
        EXPECT_EQ(themes.currentTheme(), testTheme);
        EXPECT_TRUE(QFile::exists(":/0b7d4c2e-91a6-4f38-b5e0-3c8a7f1d2e64/ProjectWindow.qml"));
        EXPECT_EQ(themes.orientationOverride(), Touch::Orientation::Portrait);

        themes.unloadTheme();
        EXPECT_FALSE(QFile::exists(":/0b7d4c2e-91a6-4f38-b5e0-3c8a7f1d2e64/ProjectWindow.qml"));
        EXPECT_TRUE(themes.resourceRoot().isEmpty());

        // An unknown theme loads the fallback's file but forces no orientation.
        themes.setTheme(QUuid::createUuid());
        EXPECT_EQ(themes.resourceFile(), library.rccPath(library.defaultThemeId()));
        EXPECT_TRUE(themes.currentTheme().isNull());
        EXPECT_EQ(themes.orientationOverride(), Touch::Orientation::Unspecified);
    }
    EXPECT_FALSE(QFile::exists(":/0b7d4c2e-91a6-4f38-b5e0-3c8a7f1d2e64/ProjectWindow.qml"));
}

TEST(TouchThemeManager, BrokenResourceFilesRegisterNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile rcc(QStringLiteral(TOUCH_TEST_THEME_V1_FOLDER "/touch_theme_v1/theme.rcc"));
    ASSERT_TRUE(rcc.open(QIODevice::ReadOnly));
    const QByteArray whole = rcc.readAll();
    QFile description(QStringLiteral(TOUCH_TEST_THEME_V1_FOLDER "/touch_theme_v1/theme.json"));
    ASSERT_TRUE(description.open(QIODevice::ReadOnly));
    const QByteArray json = description.readAll();

    struct Case
    {
        const char* name;
        QByteArray content;
        bool present;
    };
    for (const Case& c : {Case{"missing", {}, false}, Case{"truncated", whole.left(40), true},
                          Case{"not an rcc", QByteArray("plain text, no resources"), true}}) {
        const QString folder = dir.filePath(c.name) + "/theme";
        QDir().mkpath(folder);
        QFile out(folder + "/theme.json");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(json);
        out.close();
        if (c.present) {
            QFile file(folder + "/theme.rcc");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        Touch::ThemeLibrary library(false);
        library.loadFromFolders({dir.filePath(c.name)});
        Touch::ThemeManager themes(&library);
        themes.setTheme(testTheme);
        EXPECT_FALSE(QFile::exists(windowUrlOf(themes).mid(3))) << c.name;
        QQmlEngine engine;
        QQmlComponent component(&engine, QUrl(windowUrlOf(themes)));
        EXPECT_TRUE(component.isError()) << c.name;
    }
}

// A theme file replaced on disk while its theme is registered (a user copying a new theme over
// the open project's one) leaves the registered resources whole: they are the bytes read when the
// theme was loaded, and the next load reads the new file.
TEST(TouchThemeManager, AThemeFileReplacedOnDiskLeavesTheRegisteredThemeWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("themes/theme"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"theme.json", "theme.rcc"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOUCH_TEST_THEME_V1_FOLDER "/touch_theme_v1/") +
                                    QLatin1String(name),
                                folder + QLatin1Char('/') + QLatin1String(name)));
    Touch::ThemeLibrary library(false);
    library.loadFromFolders({dir.filePath(QStringLiteral("themes"))});
    ASSERT_TRUE(library.contains(testTheme));
    Touch::ThemeManager themes(&library);
    themes.setTheme(testTheme);
    const QString window = windowUrlOf(themes).mid(3);
    QFile before(window);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray text = before.readAll();
    ASSERT_FALSE(text.isEmpty());
    before.close();

    // Rewritten in place, as a copy over it does: the same file, now short.
    QFile rcc(folder + QStringLiteral("/theme.rcc"));
    ASSERT_TRUE(rcc.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rcc.write("not a theme any more");
    rcc.close();

    QFile after(window);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), text);
    int files = 0;
    for (QDirIterator it(QLatin1Char(':') + themes.resourceRoot(), QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            (void)file.readAll();
        ++files;
    }
    EXPECT_GE(files, 1);

    // Loaded again, the broken file is checked and refused.
    themes.setTheme(testTheme);
    EXPECT_TRUE(themes.resourceRoot().isEmpty());
    EXPECT_FALSE(QFile::exists(window));
}

// A resource that the program still holds when its theme goes (loaded again, then the manager
// destroyed) keeps its bytes: Qt reads them in place for as long as it holds the resource, even
// after the memory the program let go of is used again.
TEST(TouchThemeManager, AResourceHeldWhenItsThemeGoesKeepsItsBytes)
{
    Touch::ThemeLibrary library(false);
    library.loadFromFolders({QStringLiteral(TOUCH_TEST_THEME_V1_FOLDER)});
    ASSERT_TRUE(library.contains(testTheme));
    const qint64 fileSize = QFileInfo(library.rccPath(testTheme)).size();
    ASSERT_GT(fileSize, 0);
    std::unique_ptr<QResource> held;
    QByteArray before;
    {
        Touch::ThemeManager themes(&library);
        themes.setTheme(testTheme);
        held = std::make_unique<QResource>(windowUrlOf(themes).mid(3));
        ASSERT_TRUE(held->isValid());
        ASSERT_GT(held->size(), 0);
        before = QByteArray(reinterpret_cast<const char*>(held->data()), int(held->size()));
        themes.setTheme(testTheme);
        EXPECT_FALSE(themes.resourceRoot().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(":/0b7d4c2e-91a6-4f38-b5e0-3c8a7f1d2e64/ProjectWindow.qml"));
    std::vector<QByteArray> others;
    for (qint64 size = fileSize - 64; size <= fileSize + 64; size += 4)
        for (int i = 0; i < 4; ++i)
            others.emplace_back(int(size), char(0x5a));
    const QByteArray after(reinterpret_cast<const char*>(held->data()), int(held->size()));
    EXPECT_EQ(after, before);
}

// The software scene graph, chosen before the view exists.
struct SoftwareQuick
{
    SoftwareQuick() { QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software); }
};

struct ThemeWindow : SoftwareQuick, StationModels
{
    ThemeWindow()
    {
        Touch::V1::registerEnumNamespace();
        Touch::V1::registerTypes();
        library.loadFromFolders({QStringLiteral(TOUCH_TEST_THEME_V1_FOLDER)});
        themes.setTheme(testTheme);
        Touch::ThemeContextInputs inputs;
        inputs.rootContext = view.engine()->rootContext();
        inputs.dateTimeFormat = &dateTimeFormat;
        inputs.projectModel = &project;
        inputs.activeSkin = &skin;
        inputs.themeManager = &themes;
        inputs.systemTimeMonitor = &monitor;
        inputs.groupModel = &groups;
        inputs.sceneModel = &scenes;
        inputs.spaceModel = &spaces;
        inputs.tagModel = &tags;
        inputs.tagSetModel = &tagSets;
        inputs.coordinator = &coordinator;
        context = createThemeContext(inputs, {1, 1});
    }

    // Creates the theme's window in the context and shows it; null on a QML error.
    QQuickItem* show()
    {
        QQmlComponent component(view.engine(), QUrl(windowUrlOf(themes)));
        window.reset(qobject_cast<QQuickItem*>(component.create(context->context())));
        errors = component.errorString();
        if (!window)
            return nullptr;
        window->setParentItem(view.contentItem());
        view.resize(800, 600);
        view.show();
        return QTest::qWaitForWindowExposed(&view, scaledTimeout(5000)) ? window.get() : nullptr;
    }

    Touch::ThemeLibrary library{false};
    Touch::ThemeManager themes{&library};
    Touch::DateTimeFormat dateTimeFormat;
    Touch::ProjectModel project;
    Touch::ActiveSkin skin{std::make_shared<Touch::TagObjectModel>(parents, activeTags),
                           activeTags.get()};
    Touch::SystemTimeMonitor monitor{nullptr, [] { return QDateTime(); }};
    Touch::ScheduleViewCoordinator coordinator{nullptr, nullptr, nullptr,
                                               [] { return QDate(2026, 3, 3); }};
    QQuickView view;
    std::unique_ptr<Touch::ThemeContextData> context;
    std::unique_ptr<QQuickItem> window;
    QString errors;
};

TEST(TouchThemeWindow, TheTestThemeBindsEveryContextObject)
{
    ThemeWindow f;
    ASSERT_NE(f.context, nullptr);
    QQuickItem* window = f.show();
    ASSERT_NE(window, nullptr) << f.errors.toStdString();
    EXPECT_TRUE(window->property("allBound").toBool());
    EXPECT_EQ(window->property("themeRoot").toString(), f.themes.resourceRoot());
    EXPECT_EQ(window->property("tagSetCount").toInt(), 2);

    // The monitor's own timer may have ticked while the window came up (once a second, more
    // than once in a slow build): a tick adds one to what the window counted before.
    const int ticks = window->property("minuteTicks").toInt();
    f.monitor.tick();
    EXPECT_EQ(window->property("minuteTicks").toInt(), ticks + 1);
}

TEST(TouchThemeWindow, ClicksPageTheCalendarAndActivateATag)
{
    ThemeWindow f;
    ASSERT_NE(f.context, nullptr);
    QQuickItem* window = f.show();
    ASSERT_NE(window, nullptr) << f.errors.toStdString();
    auto* calendar = window->findChild<Touch::V1::QmlCalendarItem*>();
    ASSERT_NE(calendar, nullptr);
    calendar->calendar().daysLayout().setMonthAndYear(Zelkor::March, 2026);
    ASSERT_EQ(window->property("calendarTitle").toString(), "March 2026");

    auto clickOn = [&f, window](const char* name) {
        QQuickItem* item = findVisibleItem(window, name);
        if (!item)
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    };
    ASSERT_TRUE(clickOn("nextMonth"));
    EXPECT_EQ(window->property("calendarTitle").toString(), "April 2026");
    auto* title = window->findChild<QQuickItem*>("calendarTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), "April 2026");
    ASSERT_TRUE(clickOn("previousMonth"));
    EXPECT_EQ(window->property("calendarTitle").toString(), "March 2026");

    ASSERT_TRUE(clickOn("tag_Winter"));
    EXPECT_EQ(f.comms->sent, QStringList({"tag 31"}));
}

} // namespace
