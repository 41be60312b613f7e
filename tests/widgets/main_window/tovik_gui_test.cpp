// The main window over the real application object, engine and projects: its title, pages and
// the engine's activation steps, geometry and splitter keys, Escape, the main menu, the theme
// entry, the tool buttons, the developer extras, the panel preferences, helper cover and close.
#include "app_run.h"

#include "support/xvfb_screen.h"

#include "widgets/context_widget.h"
#include "widgets/main_window_engine_services.h"
#include "widgets/painter_widget.h"
#include "widgets/properties_widget.h"
#include "widgets/state_tool_bar.h"
#include "widgets/style_engine_services.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/selection_engine_services.h"

#include "zelkor_widgets/plan_transform_controller.h"

#include "commands/edit_gui_features_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "model/gui_features.h"

#include "zelkor_core/progress_handler.h"
#include "zelkor_core/versioned_settings.h"
#include "zelkor_widgets/popover_widget_action.h"

#include <QAbstractState>
#include <QAbstractTransition>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QScrollBar>
#include <functional>
#include <memory>

#include <set>

namespace main_window_test {

// Collects the exit-current-mode events the machine processes, never firing. The machine
// offers one event to this transition once per active region, so events are told apart by
// address (the events of one burst are all alive together).
class ExitEventCounter : public QAbstractTransition
{
public:
    std::set<const QEvent*> events;

protected:
    bool eventTest(QEvent* event) override
    {
        if (event && event->type() == ExitCurrentModeEvent::type())
            events.insert(event);
        return false;
    }
    void onTransition(QEvent*) override {}
};

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerStyleEngineServices();
        registerUndoEngineServices();
        registerMainWindowEngineService();
        run = std::make_unique<AppRun>(QStringList{});
        ASSERT_TRUE(run->waitForLaunch());
        // Each test builds the window it looks at, after arranging the settings; the launch's
        // own window would stand beside it.
        delete run->app->mainWindow();
        settings().remove(QString::fromLatin1(TovikGui::positionKey), true);
        settings().remove(QString::fromLatin1(TovikGui::sizeKey), true);
        settings().remove(QString::fromLatin1(TovikGui::maximisedKey), true);
        // The default theme, whatever an earlier test of the program chose.
        engine().preferences().setValue(TovikPreferences::Theme, QStringLiteral("dark"));
    }

    void TearDown() override
    {
        window.reset();
        run.reset();
        TovikGui::setDeveloperMode(false);
        EngineServiceFactories::clearAll();
    }

    TovikAppEngine& engine() { return *run->app->engine(); }
    VersionedSettings& settings() { return engine().versionedSettings(); }

    void makeWindow()
    {
        window = std::make_unique<TovikGui>(*run->app, engine());
        window->initialise();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    static void settle() { QTest::qWait(20); }

    std::unique_ptr<AppRun> run;
    std::unique_ptr<TovikGui> window;
};

TEST(MainWindowGeometry, FirstStartRectangleOnTheAvailableArea)
{
    struct Case
    {
        QRect available;
        QRect expected;
    };
    // Width min(W, 1024), height min(H, 768), centred with integer halves.
    const Case cases[] = {
        {QRect(0, 0, 1440, 900), QRect(208, 66, 1024, 768)},
        {QRect(0, 0, 1280, 700), QRect(128, 0, 1024, 700)},
        {QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)},
        {QRect(0, 25, 1025, 869), QRect(0, 75, 1024, 768)},
        {QRect(1920, 0, 1440, 900), QRect(2128, 66, 1024, 768)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TovikGui::defaultGeometry(c.available), c.expected) << c.available.width();
}

TEST_F(MainWindowTest, FirstStartIsCentredOnThePrimaryScreen)
{
    makeWindow();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The offscreen screen (800 x 600) may be smaller than the window's minimum size; the
    // window keeps the top-left corner of the centred rectangle.
    EXPECT_EQ(window->size(),
              QSize(std::min(available.width(), 1024), std::min(available.height(), 768))
                  .expandedTo(window->minimumSizeHint()));
    const int width = std::min(available.width(), 1024);
    const int height = std::min(available.height(), 768);
    EXPECT_EQ(window->pos(), QPoint(available.x() + (available.width() - width) / 2,
                                    available.y() + (available.height() - height) / 2));
}

TEST_F(MainWindowTest, AStoredPositionOffEveryScreenIsCentredOnThePrimaryScreen)
{
    settings().setValue(QString::fromLatin1(TovikGui::positionKey), QPoint(20000, 15000));
    settings().setValue(QString::fromLatin1(TovikGui::sizeKey), QSize(1000, 700));
    makeWindow();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->size(), QSize(1000, 700));
    EXPECT_EQ(window->pos(), QPoint(available.x() + (available.width() - 1000) / 2,
                                    available.y() + (available.height() - 700) / 2));
}

TEST_F(MainWindowTest, AStoredPositionOnAScreenIsKept)
{
    settings().setValue(QString::fromLatin1(TovikGui::positionKey), QPoint(40, 30));
    settings().setValue(QString::fromLatin1(TovikGui::sizeKey), QSize(990, 710));
    makeWindow();
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    EXPECT_EQ(window->size(), QSize(990, 710));
}

TEST_F(MainWindowTest, HidingWritesTheWindowAndSplitterKeys)
{
    settings().remove(QString::fromLatin1(TovikGui::browserSplitterKey), true);
    settings().remove(QString::fromLatin1(TovikGui::contextSplitterKey), true);
    engine().preferences().setValue(TovikPreferences::BrowserVisible, true);
    engine().preferences().setValue(TovikPreferences::ToolsVisible, true);
    makeWindow();
    window->move(60, 50);
    // Above the window's least width, which the plan view's scroll bars set.
    window->resize(1000, 720);
    settle();
    window->hide();

    EXPECT_EQ(settings().value(QString::fromLatin1(TovikGui::positionKey)).toPoint(),
              QPoint(60, 50));
    EXPECT_EQ(settings().value(QString::fromLatin1(TovikGui::sizeKey)).toSize(), QSize(1000, 720));
    const QVariant maximised = settings().value(QString::fromLatin1(TovikGui::maximisedKey));
    ASSERT_TRUE(maximised.isValid());
    EXPECT_FALSE(maximised.toBool());
    EXPECT_TRUE(settings().value(QString::fromLatin1(TovikGui::browserSplitterKey)).isValid());
    EXPECT_TRUE(settings().value(QString::fromLatin1(TovikGui::contextSplitterKey)).isValid());
}

TEST_F(MainWindowTest, TitleAndPageFollowTheProject)
{
    makeWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaro"));
    EXPECT_EQ(window->pageStack()->currentWidget(), window->landingPage());

    ASSERT_TRUE(run->app->newProject());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Unsaved[*] - Tessaro"));
    EXPECT_EQ(window->pageStack()->currentWidget(), window->projectPage());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    run->ui->savePath = folder.filePath(QStringLiteral("Office.tsproj"));
    ASSERT_TRUE(run->app->saveProject());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Office.tsproj[*] - Tessaro"));

    ASSERT_TRUE(run->app->closeCurrentProject());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaro"));
    EXPECT_EQ(window->pageStack()->currentWidget(), window->landingPage());

    // Opened again from its file, through the engine's activation.
    ProgressHandler progress;
    ASSERT_TRUE(
        run->app->openProject(folder.filePath(QStringLiteral("Office.tsproj")), nullptr, progress));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Office.tsproj[*] - Tessaro"));
    EXPECT_EQ(window->pageStack()->currentWidget(), window->projectPage());
}

// Qt's warnings about the modified mark, collected while the object lives.
class ModifiedMarkWarnings
{
public:
    ModifiedMarkWarnings() : m_previous(qInstallMessageHandler(&ModifiedMarkWarnings::handle))
    {
        collected().clear();
    }
    ~ModifiedMarkWarnings() { qInstallMessageHandler(m_previous); }
    static QStringList& collected()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (message.contains(QStringLiteral("setWindowModified")) ||
            message.contains(QStringLiteral("[*]")))
            collected() << message;
    }
    QtMessageHandler m_previous;
};

// A project file name and the title the window system shows for it, unmodified.
struct TitleCase
{
    const char* name;
    QString fileName;
    QString shownTitle;
};

class MainWindowModifiedTitleTest : public ::testing::TestWithParam<TitleCase>
{
protected:
    void SetUp() override
    {
        registerStyleEngineServices();
        registerUndoEngineServices();
        registerMainWindowEngineService();
    }
    void TearDown() override { EngineServiceFactories::clearAll(); }
};

// The title the window system is given: the placeholder replaced by the mark or removed.
QString shownTitle(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->title() : QString();
}

// The launch's own window, through a real edit (an undo command on the engine's manager) and
// the saves: the mark shows after the edit and goes with the save, and Qt never warns.
TEST_P(MainWindowModifiedTitleTest, TheMarkFollowsTheEditsAndTheSaves)
{
    const TitleCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(c.fileName);
    const QString modifiedTitle =
        QString(c.shownTitle).replace(QStringLiteral(" - Tessaro"), QStringLiteral("* - Tessaro"));
    ModifiedMarkWarnings warnings;
    {
        AppRun run({}, AppRun::EditsMarkModified);
        ASSERT_TRUE(run.waitForLaunch());
        TovikGui* window = run.app->mainWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaro"));

        ASSERT_TRUE(run.app->newProject());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Unsaved[*] - Tessaro"));
        // A new project is as modified as the base made it; the title shows what it says.
        EXPECT_EQ(shownTitle(*window), window->isWindowModified()
                                           ? QStringLiteral("Unsaved* - Tessaro")
                                           : QStringLiteral("Unsaved - Tessaro"));
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        EXPECT_FALSE(window->isWindowModified());
        EXPECT_EQ(shownTitle(*window), c.shownTitle);

        TovikUndoManager* undo = engineUndoManager(*run.app->engine());
        ASSERT_NE(undo, nullptr);
        auto edit = std::make_unique<EditGuiFeaturesCommand>(FeatureDali, GuiFeatures::Disabled);
        ASSERT_TRUE(undo->push(edit));
        EXPECT_TRUE(window->isWindowModified());
        EXPECT_EQ(shownTitle(*window), modifiedTitle);

        ASSERT_TRUE(run.app->saveProject());
        EXPECT_FALSE(window->isWindowModified());
        EXPECT_EQ(shownTitle(*window), c.shownTitle);

        // Undoing the saved edit is an edit too.
        undo->undoAction()->trigger();
        EXPECT_TRUE(window->isWindowModified());
        EXPECT_EQ(shownTitle(*window), modifiedTitle);
        ASSERT_TRUE(run.app->saveProject());
        EXPECT_EQ(shownTitle(*window), c.shownTitle);

        ASSERT_TRUE(run.app->closeCurrentProject());
        EXPECT_FALSE(window->isWindowModified());
        EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaro"));

        // Opened again from its file: unmodified until the next edit.
        ProgressHandler progress;
        ASSERT_TRUE(run.app->openProject(path, nullptr, progress));
        EXPECT_FALSE(window->isWindowModified());
        EXPECT_EQ(shownTitle(*window), c.shownTitle);
        auto again = std::make_unique<EditGuiFeaturesCommand>(FeatureDali, GuiFeatures::Auto);
        ASSERT_TRUE(undo->push(again));
        EXPECT_EQ(shownTitle(*window), modifiedTitle);
        EXPECT_TRUE(run.ui->messages.isEmpty());
        // Closing discards the edit (the recording interface answers the question with Discard).
        run.ui->answers.push_back(AppUserInterface::Discard);
        ASSERT_TRUE(run.app->closeCurrentProject());
        EXPECT_EQ(shownTitle(*window), QStringLiteral("Tessaro"));
    }
    EXPECT_TRUE(ModifiedMarkWarnings::collected().isEmpty())
        << ModifiedMarkWarnings::collected().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, MainWindowModifiedTitleTest,
    ::testing::Values(
        TitleCase{"Plain", "Office.tsproj", "Office.tsproj - Tessaro"},
        // A placeholder in the file name itself is part of the name, not a second mark.
        TitleCase{"PlaceholderInTheName", "Plan [*] B.tsproj", "Plan [*] B.tsproj - Tessaro"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TheControllerCopyIsEnabledOnlyWhileAProjectIsOpen)
{
    makeWindow();
    QAction* copy = window->controllerCopyAction();
    QAction* download = window->downloadAction();
    int downloads = 0;
    QObject::connect(window.get(), &TovikGui::downloadProjectRequested,
                     [&downloads] { ++downloads; });
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(download->isEnabled()) << "the landing page offers the download";
    ASSERT_TRUE(run->app->newProject());
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(download->isEnabled());
    run->ui->answers.push_back(AppUserInterface::Discard);
    ASSERT_TRUE(run->app->closeCurrentProject());
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(download->isEnabled());
    EXPECT_EQ(download->text(), QStringLiteral("Download Project..."));
    download->trigger();
    EXPECT_EQ(downloads, 1);
}

TEST_F(MainWindowTest, TheControllerCopyEntryAsksForTheCopy)
{
    makeWindow();
    int requests = 0;
    QObject::connect(window.get(), &TovikGui::controllerCopyRequested, [&requests] { ++requests; });
    ASSERT_TRUE(run->app->newProject());
    window->controllerCopyAction()->trigger();
    EXPECT_EQ(requests, 1);
}

TEST_F(MainWindowTest, EscapePostsExactlyOneExitCurrentModeEvent)
{
    makeWindow();
    auto* counter = new ExitEventCounter;
    engine().stateMachine().addTransition(counter);
    for (bool projectOpen : {false, true}) {
        if (projectOpen)
            ASSERT_TRUE(run->app->newProject());
        settle();
        counter->events.clear();
        QTest::keyClick(window.get(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(counter->events.size(), 1u) << projectOpen;
    }
    engine().stateMachine().removeTransition(counter);
    delete counter;
}

TEST_F(MainWindowTest, TheMainMenuHoldsItsEntriesInOrder)
{
    makeWindow();
    const QStringList expected = {
        QStringLiteral("New Project..."),
        QStringLiteral("Open Project..."),
        QStringLiteral("Open Recent"),
        QStringLiteral("Upload project..."),
        QStringLiteral("Download Project..."),
        QStringLiteral("Save Project"),
        QStringLiteral("Save Project as New..."),
        QStringLiteral("Save Project for Tessaro Control..."),
        QStringLiteral("Close Project"),
        QStringLiteral("-"),
        QStringLiteral("Edit Project Properties..."),
        QStringLiteral("Configure Simple Ethernet API..."),
        QStringLiteral("-"),
        QStringLiteral("Switch to Light Theme"),
        QStringLiteral("Preferences..."),
        QStringLiteral("New Release Available..."),
        QStringLiteral("About"),
        QStringLiteral("Help Center"),
        QStringLiteral("-"),
        QStringLiteral("Exit"),
    };
    QStringList entries;
    for (QAction* action : window->mainMenu()->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(entries, expected);
}

TEST_F(MainWindowTest, MainMenuEntriesWithoutTheirHelperAreDisabledAndSayWhy)
{
    makeWindow();
    // The helpers, dialogs and models these entries open are not part of the program yet.
    const QStringList unavailable = {
        QStringLiteral("Upload project..."),
        QStringLiteral("Edit Project Properties..."),
        QStringLiteral("Configure Simple Ethernet API..."),
    };
    for (const QString& text : unavailable) {
        QAction* entry = nullptr;
        for (QAction* action : window->mainMenu()->actions())
            if (action->text() == text)
                entry = action;
        ASSERT_NE(entry, nullptr) << text.toStdString();
        EXPECT_FALSE(entry->isEnabled()) << text.toStdString();
        EXPECT_FALSE(entry->toolTip().isEmpty()) << text.toStdString();
        EXPECT_NE(entry->toolTip(), text) << text.toStdString();
    }
}

TEST_F(MainWindowTest, TheThemeEntrySwitchesThePreference)
{
    engine().preferences().setValue(TovikPreferences::Theme, QStringLiteral("light"));
    makeWindow();
    QAction* theme = window->themeAction();
    EXPECT_EQ(theme->text(), QStringLiteral("Switch to Dark Theme"));

    // Open the main menu with a click on its tool button and click the theme entry.
    auto* button =
        window->landingToolBar()->findChild<QToolButton*>(QStringLiteral("mainMenuToolButton"));
    ASSERT_NE(button, nullptr);
    bool clicked = false;
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        const QRect entry = menu->actionGeometry(theme);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, entry.center());
        clicked = true;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(engine().preferences().value(TovikPreferences::Theme).toString(),
              QStringLiteral("dark"));
    EXPECT_EQ(theme->text(), QStringLiteral("Switch to Light Theme"));
}

TEST_F(MainWindowTest, TheWalkthroughHandlesNameTheAddAndFilterButtons)
{
    makeWindow();
    auto* painter = window->findChild<QToolButton*>(QStringLiteral("painterToolButton"));
    auto* filter =
        window->findChild<QToolButton*>(QStringLiteral("planItemVisibilityMaskToolButton"));
    ASSERT_NE(painter, nullptr);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(painter->defaultAction(), window->addPopoverAction());
    EXPECT_EQ(filter->defaultAction(), window->filterAction());
    EXPECT_EQ(window->addPopoverAction()->side(), int(Qt::TopEdge));
}

bool hasShortcut(const QWidget& window, const QKeySequence& sequence)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->shortcuts().contains(sequence))
            return true;
    for (QAction* action : window.actions())
        if (action->shortcuts().contains(sequence))
            return true;
    return false;
}

bool hasActionText(const QWidget& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == text)
            return true;
    return false;
}

TEST_F(MainWindowTest, WithoutDeveloperModeNoStyleHelperAndNoDeveloperShortcuts)
{
    makeWindow();
    EXPECT_EQ(window->styleHelperAction(), nullptr);
    EXPECT_FALSE(hasActionText(*window, QStringLiteral("Style Helper")));
    EXPECT_FALSE(hasShortcut(*window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_T)));
    EXPECT_FALSE(hasShortcut(*window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_G)));
}

TEST_F(MainWindowTest, DeveloperModeAddsTheStyleHelperAndTheThemeShortcut)
{
    TovikGui::setDeveloperMode(true);
    engine().preferences().setValue(TovikPreferences::Theme, QStringLiteral("dark"));
    makeWindow();
    ASSERT_NE(window->styleHelperAction(), nullptr);
    EXPECT_EQ(window->styleHelperAction()->text(), QStringLiteral("Style Helper"));
    EXPECT_TRUE(window->landingToolBar()->actions().contains(window->styleHelperAction()));
    EXPECT_TRUE(hasShortcut(*window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_G)));
    // The GUI features entry carries that shortcut for the whole window and starts disabled.
    QAction* features = window->guiFeaturesAction();
    EXPECT_EQ(features->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_G));
    EXPECT_EQ(features->shortcutContext(), Qt::WindowShortcut);
    EXPECT_TRUE(window->actions().contains(features));
    EXPECT_FALSE(features->isEnabled());

    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_T,
                    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    settle();
    EXPECT_EQ(engine().preferences().value(TovikPreferences::Theme).toString(),
              QStringLiteral("light"));
}

TEST_F(MainWindowTest, PanelsFollowTheirVisibilityPreferences)
{
    makeWindow();
    ASSERT_TRUE(run->app->newProject());
    struct Case
    {
        uint id;
        QWidget* panel;
    };
    const Case cases[] = {{TovikPreferences::BrowserVisible, window->browser()},
                          {TovikPreferences::PropertiesVisible, window->propertiesPanel()},
                          {TovikPreferences::ToolsVisible, window->contextPanel()}};
    for (const Case& c : cases) {
        for (bool shown : {false, true, false}) {
            engine().preferences().setValue(c.id, shown);
            EXPECT_EQ(c.panel->isVisible(), shown) << c.id;
        }
    }
    // The panels stay in their splitters.
    EXPECT_EQ(window->browserSplitter()->widget(1), window->browser());
    EXPECT_EQ(window->contextSplitter()->widget(1), window->contextPanel());
}

TEST_F(MainWindowTest, WhileAHelperShowsTheProjectPageTakesNoClicks)
{
    engine().preferences().setValue(TovikPreferences::BrowserVisible, true);
    makeWindow();
    ASSERT_TRUE(run->app->newProject());
    QAction* browserAction = engine().preferences().action(TovikPreferences::BrowserVisible);
    auto* button =
        qobject_cast<QToolButton*>(window->projectToolBar()->widgetForAction(browserAction));
    ASSERT_NE(button, nullptr);

    window->setProjectPageEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(engine().preferences().value(TovikPreferences::BrowserVisible).toBool());

    window->setProjectPageEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(engine().preferences().value(TovikPreferences::BrowserVisible).toBool());
    EXPECT_FALSE(window->browser()->isVisible());
}

TEST_F(MainWindowTest, ACancelledCloseKeepsTheWindowAndTheProject)
{
    makeWindow();
    ASSERT_TRUE(run->app->newProject());
    run->app->setProjectModified(true);
    run->ui->answers.push_back(AppUserInterface::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(run->app->isProjectOpen());

    run->ui->answers.push_back(AppUserInterface::Discard);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(run->app->isProjectOpen());
}

// Which active states the machine is in, by name.
bool inState(TovikAppEngine& engine, const char* name)
{
    auto* state = engine.stateMachine().findChild<QAbstractState*>(QString::fromLatin1(name));
    return state && engine.stateMachine().configuration().contains(state);
}

TEST_F(MainWindowTest, EditorModesBlockTheToolActionsUntilTheyEnd)
{
    makeWindow();
    ASSERT_TRUE(run->app->newProject());
    settle();
    PopoverWidgetAction* add = window->addPopoverAction();
    ASSERT_TRUE(add->isEnabled());

    struct Case
    {
        const char* state;
        std::function<QEvent*()> enter;
        std::function<QEvent*()> leave;
    };
    const Case cases[] = {
        {"EditFixtureOrder", [] { return new ActivateFixtureOrderEditorEvent; },
         [] { return new DeactivateFixtureOrderEditorEvent; }},
        {"EditSpaceFixtureSampler", [] { return new ActivateFixtureSamplerEditorEvent; },
         [] { return new DeactivateFixtureSamplerEditorEvent; }},
        {"SceneEditor", [] { return new ActivateSceneEditorEvent; },
         [] { return new DeactivateSceneEditorEvent; }},
    };
    for (const Case& c : cases) {
        engine().stateMachine().postEvent(c.enter());
        settle();
        ASSERT_TRUE(inState(engine(), c.state)) << c.state;
        EXPECT_FALSE(add->isEnabled()) << c.state;
        // The helper and model actions among the tool actions do not exist yet either way.
        EXPECT_FALSE(window->configureAction()->isEnabled()) << c.state;
        EXPECT_FALSE(window->showGridAction()->isEnabled()) << c.state;
        engine().stateMachine().postEvent(c.leave());
        settle();
        ASSERT_FALSE(inState(engine(), c.state)) << c.state;
        EXPECT_TRUE(add->isEnabled()) << c.state;
    }
}

TEST_F(MainWindowTest, TheSceneEditorShowsThePropertiesAndTheTools)
{
    engine().preferences().setValue(TovikPreferences::PropertiesVisible, false);
    engine().preferences().setValue(TovikPreferences::ToolsVisible, false);
    makeWindow();
    ASSERT_TRUE(run->app->newProject());
    settle();
    EXPECT_FALSE(window->propertiesPanel()->isVisible());
    EXPECT_FALSE(window->contextPanel()->isVisible());
    engine().stateMachine().postEvent(new ActivateSceneEditorEvent);
    settle();
    ASSERT_TRUE(inState(engine(), "SceneEditor"));
    EXPECT_TRUE(engine().preferences().value(TovikPreferences::PropertiesVisible).toBool());
    EXPECT_TRUE(engine().preferences().value(TovikPreferences::ToolsVisible).toBool());
    EXPECT_TRUE(window->propertiesPanel()->isVisible());
    EXPECT_TRUE(window->contextPanel()->isVisible());
}

TEST_F(MainWindowTest, TheAddButtonOpensThePainterPanelUntilTheSpacePainterStarts)
{
    makeWindow();
    ASSERT_TRUE(run->app->newProject());
    settle();
    auto* button = window->findChild<QToolButton*>(QStringLiteral("painterToolButton"));
    ASSERT_NE(button, nullptr);
    // The mode machine settles in its own turns of the event loop; a loaded machine needs more.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return button->isEnabled() && inState(engine(), "Select"); }));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->painterPanel()->isVisible(); }));
    EXPECT_TRUE(window->isAncestorOf(window->painterPanel()));

    engine().stateMachine().postEvent(new ActivateSpacePainterEvent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inState(engine(), "SpacePainter"); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->painterPanel()->isVisible(); }));
}

TEST_F(MainWindowTest, ThemedIconsAreMadeAgainOnAThemeChange)
{
    engine().preferences().setValue(TovikPreferences::Theme, QStringLiteral("light"));
    makeWindow();
    QAction* menu = window->mainMenu()->menuAction();
    ASSERT_FALSE(menu->icon().isNull());
    ASSERT_FALSE(window->themeAction()->icon().isNull());
    ASSERT_FALSE(window->addPopoverAction()->icon().isNull());
    const qint64 lightMenuIcon = menu->icon().cacheKey();
    const qint64 lightThemeIcon = window->themeAction()->icon().cacheKey();
    const qint64 lightAddIcon = window->addPopoverAction()->icon().cacheKey();
    const QColor lightBase = window->palette().color(QPalette::Base);

    window->themeAction()->trigger();
    settle();
    EXPECT_NE(menu->icon().cacheKey(), lightMenuIcon);
    EXPECT_FALSE(menu->icon().isNull());
    EXPECT_NE(window->themeAction()->icon().cacheKey(), lightThemeIcon);
    EXPECT_NE(window->addPopoverAction()->icon().cacheKey(), lightAddIcon);
    // The project backdrop is painted in the new theme's Base colour.
    const QColor darkBase = window->palette().color(QPalette::Base);
    EXPECT_NE(darkBase, lightBase);
    auto* backdrop = window->projectPage()->findChild<QStackedWidget*>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->palette().color(QPalette::Window), darkBase);
}

TEST_F(MainWindowTest, AStoredMaximisedFlagMaximisesTheWindowAndIsWrittenBack)
{
    settings().setValue(QString::fromLatin1(TovikGui::maximisedKey), true);
    makeWindow();
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    window->hide();
    EXPECT_TRUE(settings().value(QString::fromLatin1(TovikGui::maximisedKey)).toBool());
}

TEST_F(MainWindowTest, StoredSplitterSizesComeBackForTheBrowserAndTheContextPanel)
{
    settings().setValue(QString::fromLatin1(TovikGui::browserSplitterKey), 230);
    // Taller than the context panel's least height (the Control tab's two rows of cards).
    settings().setValue(QString::fromLatin1(TovikGui::contextSplitterKey), 240);
    // Wide enough for the project tool bar's minimum width and the stored browser width.
    settings().setValue(QString::fromLatin1(TovikGui::positionKey), QPoint(0, 0));
    settings().setValue(QString::fromLatin1(TovikGui::sizeKey), QSize(1500, 800));
    engine().preferences().setValue(TovikPreferences::BrowserVisible, true);
    engine().preferences().setValue(TovikPreferences::ToolsVisible, true);
    makeWindow();
    ASSERT_TRUE(run->app->newProject());
    settle();
    // Pane 1 of each splitter keeps its stored size; the other pane takes the rest.
    EXPECT_EQ(window->browserSplitter()->sizes().value(1), 230);
    EXPECT_EQ(window->contextSplitter()->sizes().value(1), 240);
}

TEST_F(MainWindowTest, TheFixtureArrayPainterBlocksTheToolActionsUntilItEnds)
{
    makeWindow();
    ASSERT_TRUE(run->app->newProject());
    settle();
    PopoverWidgetAction* add = window->addPopoverAction();
    ASSERT_TRUE(add->isEnabled());
    engine().stateMachine().postEvent(new ActivateFixturePainterEvent);
    settle();
    ASSERT_TRUE(inState(engine(), "FixturePainter"));
    // The single-fixture painter leaves the tools alone.
    EXPECT_TRUE(add->isEnabled());
    engine().stateMachine().postEvent(new ActivateFixtureArrayPainterEvent);
    settle();
    ASSERT_TRUE(inState(engine(), "FixtureArrayPainter"));
    EXPECT_FALSE(add->isEnabled());
    engine().stateMachine().postEvent(new CommitAndCompleteFixtureArrayPainterEvent);
    settle();
    ASSERT_FALSE(inState(engine(), "FixtureArrayPainter"));
    EXPECT_TRUE(add->isEnabled());
}

TEST_F(MainWindowTest, PanelsStartAsTheirVisibilityPreferencesSay)
{
    const uint ids[] = {TovikPreferences::BrowserVisible, TovikPreferences::PropertiesVisible,
                        TovikPreferences::ToolsVisible};
    for (bool shown : {false, true}) {
        for (uint id : ids)
            engine().preferences().setValue(id, shown);
        makeWindow();
        ASSERT_TRUE(run->app->newProject());
        settle();
        EXPECT_EQ(window->browser()->isVisible(), shown);
        EXPECT_EQ(window->propertiesPanel()->isVisible(), shown);
        EXPECT_EQ(window->contextPanel()->isVisible(), shown);
        run->ui->answers.push_back(AppUserInterface::Discard);
        ASSERT_TRUE(run->app->closeCurrentProject());
        window.reset();
    }
}

TEST_F(MainWindowTest, TheProjectToolBarHoldsItsEntriesInOrder)
{
    makeWindow();
    TovikPreferences& preferences = engine().preferences();
    TovikUndoManager* undo = engineUndoManager(engine());
    ASSERT_NE(undo, nullptr);
    QToolBar* bar = window->projectToolBar();
    const QList<QAction*> actions = bar->actions();
    // Widgets stand for the main-menu button and the spacer; the zoom actions come with the
    // plan view, between the undo group and the grid group.
    QStringList entries;
    for (QAction* action : actions) {
        if (action->isSeparator())
            entries.append(QStringLiteral("-"));
        else if (action == preferences.action(TovikPreferences::BrowserVisible))
            entries.append(QStringLiteral("browser"));
        else if (action == preferences.action(TovikPreferences::PropertiesVisible))
            entries.append(QStringLiteral("properties"));
        else if (action == preferences.action(TovikPreferences::ToolsVisible))
            entries.append(QStringLiteral("tools"));
        else if (action == preferences.action(TovikPreferences::SnapToGrid))
            entries.append(QStringLiteral("snap"));
        else if (action == undo->undoAction())
            entries.append(QStringLiteral("undo"));
        else if (action == undo->redoAction())
            entries.append(QStringLiteral("redo"));
        else if (action == window->showGridAction())
            entries.append(QStringLiteral("grid"));
        else if (action == window->planView()->transformController()->zoomInAction())
            entries.append(QStringLiteral("zoom in"));
        else if (action == window->planView()->transformController()->zoomOutAction())
            entries.append(QStringLiteral("zoom out"));
        else if (action == window->planView()->zoomToFitAction())
            entries.append(QStringLiteral("zoom to fit"));
        else if (action == window->filterAction())
            entries.append(QStringLiteral("filter"));
        else if (action == window->addPopoverAction())
            entries.append(QStringLiteral("add"));
        else if (action == window->configureAction())
            entries.append(QStringLiteral("configure"));
        else if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                 button && button->defaultAction() == window->mainMenu()->menuAction())
            entries.append(QStringLiteral("menu"));
        else if (QWidget* widget = bar->widgetForAction(action);
                 widget && widget->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding)
            entries.append(QStringLiteral("spacer"));
        else
            entries.append(QStringLiteral("?") + action->text());
    }
    const QStringList expected = {
        QStringLiteral("menu"),       QStringLiteral("-"),        QStringLiteral("browser"),
        QStringLiteral("properties"), QStringLiteral("tools"),    QStringLiteral("-"),
        QStringLiteral("undo"),       QStringLiteral("redo"),     QStringLiteral("-"),
        QStringLiteral("zoom in"),    QStringLiteral("zoom out"), QStringLiteral("zoom to fit"),
        QStringLiteral("-"),          QStringLiteral("grid"),     QStringLiteral("snap"),
        QStringLiteral("-"),          QStringLiteral("filter"),   QStringLiteral("spacer"),
        QStringLiteral("add"),        QStringLiteral("-"),        QStringLiteral("configure"),
    };
    EXPECT_EQ(entries, expected);
    // Narrower than all its entries where the window has no more room: its last entries then
    // go to the extension menu.
    EXPECT_EQ(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(bar->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
}

TEST_F(MainWindowTest, TheMainMenuButtonsPopUpTheMenuWithoutAnArrow)
{
    makeWindow();
    QAction* menuAction = window->mainMenu()->menuAction();
    EXPECT_EQ(menuAction->text(), QStringLiteral("Main menu"));
    EXPECT_TRUE(
        menuAction->toolTip().contains(QStringLiteral("File management and project preferences")));
    for (QToolBar* bar : {window->landingToolBar(), window->projectToolBar()}) {
        auto* button = bar->findChild<QToolButton*>(QStringLiteral("mainMenuToolButton"));
        ASSERT_NE(button, nullptr) << bar->objectName().toStdString();
        EXPECT_EQ(button->defaultAction(), menuAction);
        EXPECT_EQ(button->arrowType(), Qt::NoArrow);
        EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    }
}

TEST_F(MainWindowTest, ARecentProjectOpensFromTheMainMenuAndFromTheLandingPage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Office.tsproj"));
    makeWindow();
    ASSERT_TRUE(run->app->newProject());
    run->ui->savePath = path;
    ASSERT_TRUE(run->app->saveProject());
    ASSERT_TRUE(run->app->closeCurrentProject());
    ASSERT_EQ(window->windowTitle(), QStringLiteral("Tessaro"));

    // "Open Recent" in the main menu lists the file; choosing it opens the project.
    QMenu* recent = nullptr;
    for (QAction* action : window->mainMenu()->actions())
        if (action->menu() && action->text() == QStringLiteral("Open Recent"))
            recent = action->menu();
    ASSERT_NE(recent, nullptr);
    QAction* entry = nullptr;
    for (QAction* action : recent->actions())
        if (action->text() == QStringLiteral("Office.tsproj"))
            entry = action;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    settle();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Office.tsproj[*] - Tessaro"));
    EXPECT_EQ(window->pageStack()->currentWidget(), window->projectPage());
    ASSERT_TRUE(run->app->closeCurrentProject());

    // The landing page lists the application's recent files; a click on the row opens it.
    auto* list = window->landingPage()->findChild<QListView*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_GE(list->model()->rowCount(), 1);
    const QModelIndex row = list->model()->index(0, 0);
    ASSERT_EQ(row.data(257).toString(), path);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(row).center());
    for (int i = 0; i < 50 && !run->app->isProjectOpen(); ++i)
        settle();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Office.tsproj[*] - Tessaro"));
    EXPECT_EQ(window->pageStack()->currentWidget(), window->projectPage());
}

TEST_F(MainWindowTest, TheEngineReachesTheWindowThroughItsMember)
{
    makeWindow();
    EXPECT_EQ(engineMainWindow(engine()), window.get());
    EXPECT_EQ(window->platformMenuBar(), nullptr);
    window.reset();
    EXPECT_EQ(engineMainWindow(engine()), nullptr);
}

} // namespace main_window_test

namespace main_window_test {

class MainWindowScreenTest : public ::testing::TestWithParam<std::pair<QSize, QSize>>
{
};

TEST_P(MainWindowScreenTest, FirstStartSizeOnAScreen)
{
    const QSize screen = GetParam().first;
    const QSize expected = GetParam().second;
    XvfbScreen server(screen);
    if (!server.ready())
        GTEST_SKIP() << "no X server could be started";
    registerStyleEngineServices();
    registerUndoEngineServices();
    registerMainWindowEngineService();
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        VersionedSettings& settings = run.app->engine()->versionedSettings();
        settings.remove(QString::fromLatin1(TovikGui::positionKey), true);
        settings.remove(QString::fromLatin1(TovikGui::sizeKey), true);
        settings.remove(QString::fromLatin1(TovikGui::maximisedKey), true);
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), screen);
        {
            TovikGui window(*run.app, *run.app->engine());
            window.initialise();
            EXPECT_EQ(window.size(), expected);
            EXPECT_EQ(window.pos(), QPoint((screen.width() - expected.width()) / 2,
                                           (screen.height() - expected.height()) / 2));
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Tessaro"));
        }
        // A window deleted while shown stores its geometry as a hide does.
        EXPECT_EQ(settings.value(QString::fromLatin1(TovikGui::sizeKey)).toSize(), expected);
    }
    EngineServiceFactories::clearAll();
}

INSTANTIATE_TEST_SUITE_P(Screens, MainWindowScreenTest,
                         ::testing::Values(std::make_pair(QSize(1440, 900), QSize(1024, 768)),
                                           std::make_pair(QSize(1280, 700), QSize(1024, 700))),
                         [](const ::testing::TestParamInfo<std::pair<QSize, QSize>>& info) {
                             return std::to_string(info.param.first.width()) + "x" +
                                    std::to_string(info.param.first.height());
                         });

} // namespace main_window_test

namespace main_window_test {

// The project page holds the real context panel, state tool bar and properties panel where the
// layout puts them, and the add popover the real painter panel; the plan view and the browser
// are still placeholders.
TEST_F(MainWindowTest, ThePanelsOfTheProjectPageSitInTheirPlaces)
{
    makeWindow();
    ASSERT_TRUE(run->app->newProject());
    settle();
    QWidget* page = window->projectPage();
    ASSERT_NE(window->contextPanel(), nullptr);
    ASSERT_NE(window->propertiesPanel(), nullptr);
    ASSERT_NE(window->stateToolBar(), nullptr);
    EXPECT_TRUE(page->isAncestorOf(window->contextPanel()));
    EXPECT_TRUE(page->isAncestorOf(window->propertiesPanel()));
    EXPECT_TRUE(page->isAncestorOf(window->stateToolBar()));
    EXPECT_EQ(window->contextSplitter()->widget(1), window->contextPanel());
    EXPECT_TRUE(window->contextPanel()->autoFillBackground());
    // The state tool bar sits below the plan area in the plan column.
    QWidget* column = window->stateToolBar()->parentWidget();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->objectName(), QStringLiteral("planColumn"));
    EXPECT_EQ(window->addPopoverAction()->content(), window->painterPanel());
    EXPECT_NE(qobject_cast<TovikPlanView*>(window->planView()), nullptr);
}

// The main window with the program's canvas members: the plan of a new project in the view.
class MainWindowPlanTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        registerSelectionEngineServices();
        registerCanvasEngineServices();
        registerPlanEngineServices();
        MainWindowTest::SetUp();
    }
};

TEST_F(MainWindowPlanTest, TheViewShowsThePlanZoomsFromTheToolBarAndPansWithSpace)
{
    makeWindow();
    window->resize(1200, 900);
    ASSERT_TRUE(run->app->newProject());
    settle();
    TovikPlanView* view = window->planView();
    TovikPlanScene* scene = enginePlanScene(engine());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(view->scene(), scene);
    EXPECT_FALSE(scene->sceneRect().isEmpty());
    EXPECT_NE(scene->spaceItem(0), nullptr);

    PlanTransformController* zoom = view->transformController();
    const double fitted = zoom->zoomLevel();
    EXPECT_LT(fitted, 100.0) << "the new plan is fitted into the view";
    QWidget* zoomIn = window->projectToolBar()->widgetForAction(zoom->zoomInAction());
    ASSERT_NE(zoomIn, nullptr);
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_GT(zoom->zoomLevel(), fitted);
    settle();

    // Space held turns the drag into a pan of the view.
    view->setFocus();
    QScrollBar* horizontal = view->horizontalScrollBar();
    const int before = horizontal->value();
    QTest::keyPress(view, Qt::Key_Space);
    QWidget* viewport = view->viewport();
    const QPoint centre = viewport->rect().center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QMouseEvent move(QEvent::MouseMove, centre + QPoint(-120, 0), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre + QPoint(-120, 0));
    QTest::keyRelease(view, Qt::Key_Space);
    EXPECT_NE(horizontal->value(), before);
}

} // namespace main_window_test
