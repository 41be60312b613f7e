#include "app_test_fixture.h"

#include "archive/array_transponder.h"
#include "archive/database.h"
#include "zelkor_core/file_opened_event.h"
#include "zelkor_core/run_on_main_event.h"

#include "support/application_layout.h"
#include "support/test_files.h"

#include <QAction>
#include <QFileOpenEvent>
#include <iterator>
#include <thread>

namespace {

TEST_F(AppTest, ActionsTextsShortcutsAndInitialState)
{
    struct Expected
    {
        ZelkorApp::ActionId id;
        const char* text;
        bool enabled;
        QAction::MenuRole role;
    };
    const Expected expected[] = {
        {ZelkorApp::NewAction, "New Project...", true, QAction::NoRole},
        {ZelkorApp::OpenAction, "Open Project...", true, QAction::NoRole},
        {ZelkorApp::SaveAction, "Save Project", false, QAction::NoRole},
        {ZelkorApp::SaveAsNewAction, "Save Project As New...", false, QAction::NoRole},
        {ZelkorApp::ArchiveAction, "Archive Project", false, QAction::NoRole},
        {ZelkorApp::CloseAction, "Close Project", false, QAction::NoRole},
        {ZelkorApp::ExitAction, "Exit", true, QAction::QuitRole},
        {ZelkorApp::PreferencesAction, "Preferences...", true, QAction::PreferencesRole},
        {ZelkorApp::AboutAction, "About", true, QAction::AboutRole},
        {ZelkorApp::HelpAction, "Help", true, QAction::NoRole},
    };
    for (const Expected& e : expected) {
        QAction* action = ZelkorApp::action(e.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(e.text)) << e.text;
        EXPECT_EQ(action->isEnabled(), e.enabled) << e.text;
        EXPECT_EQ(action->menuRole(), e.role) << e.text;
        EXPECT_EQ(action->parent(), app.get());
    }
    EXPECT_EQ(ZelkorApp::action(ZelkorApp::SaveAsNewAction)->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(ZelkorApp::action(ZelkorApp::OpenAction)->shortcut(),
              QKeySequence(QKeySequence::Open));
    EXPECT_TRUE(ZelkorApp::action(ZelkorApp::ArchiveAction)->shortcut().isEmpty());
    // The tool tip names the shortcut; About keeps its own.
    const QAction* save = ZelkorApp::action(ZelkorApp::SaveAsNewAction);
    EXPECT_EQ(save->toolTip(),
              QStringLiteral("Save Project As New   ") + save->shortcut().toString());
}

// The keys a Linux user expects of the project actions, whatever the platform theme binds:
// these tests run on the offscreen platform, whose theme binds no Quit key.
TEST_F(AppTest, ProjectActionsTakeTheLinuxKeys)
{
    const struct
    {
        ZelkorApp::ActionId id;
        QKeySequence key;
    } cases[] = {
        {ZelkorApp::NewAction, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {ZelkorApp::OpenAction, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {ZelkorApp::SaveAction, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {ZelkorApp::SaveAsNewAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {ZelkorApp::CloseAction, QKeySequence(Qt::CTRL | Qt::Key_W)},
        {ZelkorApp::ExitAction, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {ZelkorApp::HelpAction, QKeySequence(Qt::Key_F1)},
    };
    for (const auto& c : cases) {
        const QAction* action = ZelkorApp::action(c.id);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->shortcuts().contains(c.key))
            << action->text().toStdString() << ": " << c.key.toString().toStdString();
    }
    const QAction* exit = ZelkorApp::action(ZelkorApp::ExitAction);
    EXPECT_EQ(exit->toolTip(), QStringLiteral("Exit   ") + exit->shortcut().toString());
}

TEST_F(AppTest, TextTable)
{
    const char* const texts[] = {
        "New Project...",
        "Open Project...",
        "Save Project",
        "Save Project As New...",
        "Archive Project",
        "Close Project",
        "Choose a project to open",
        "Tessaro projects",
        "New project",
        "Open project",
        "Failed to create the project",
        "Failed to open the project",
        "Cannot open the project",
        "The project %2 was saved in a newer version of Tessaro.",
        "There was an error detected while validating the project.",
        "An error occurred while opening the project.",
        "Closing previous project...",
        "Choose a location for the project",
        "Failed to save project",
        "There was an error when saving the project.",
        "Choose a location for the archive",
        "Project archives",
        "Project is modified",
        "The project is modified. Do you want to save changes?",
        "Revert project",
        "The project, %1, is already open. Do you want to lose any changes and revert to the "
        "saved version?",
        "The project %1 was last saved in an old software version (%2).",
        "Saving project data...",
        "About",
    };
    for (int id = 0; id < int(std::size(texts)); ++id)
        EXPECT_EQ(app->text(id), QString::fromLatin1(texts[id])) << id;
    EXPECT_EQ(app->text(29), QStringLiteral("???"));
    EXPECT_EQ(app->text(-1), QStringLiteral("???"));
}

TEST_F(AppTest, ResourcePathOfAMissingNameIsEmpty)
{
    EXPECT_TRUE(ZelkorApp::resourcePath(QStringLiteral("no-such-resource.txt")).isEmpty());
    EXPECT_TRUE(ZelkorApp::resourcePath(QString()).isEmpty());
}

// Resource files lie in the data folder beside the program's folder and nowhere else (not in
// the program's folder itself).
TEST_F(AppTest, ResourcePathsAreInTheDataFolder)
{
    MadeUpApplicationLayout layout;
    TestFiles::writeFile(layout.dataPath(QStringLiteral("help/Default.htm")), "help");
    TestFiles::writeFile(layout.programFolder() + QStringLiteral("/beside.txt"), "beside");
    EXPECT_EQ(ZelkorApp::resourcePath(QStringLiteral("help/Default.htm")),
              layout.dataPath(QStringLiteral("help/Default.htm")));
    EXPECT_TRUE(ZelkorApp::resourcePath(QStringLiteral("beside.txt")).isEmpty());
}

TEST_F(AppTest, FileHandedOverBeforeLaunchOpensAfterLaunch)
{
    ASSERT_TRUE(app->makeProjectFile(file(QStringLiteral("Plan.quib"))));
    QFileOpenEvent openEvent(file(QStringLiteral("Plan.quib")));
    QCoreApplication::sendEvent(app.get(), &openEvent);
    EXPECT_FALSE(app->isProjectOpen());
    launch();
    EXPECT_FALSE(app->isProjectOpen());
    QCoreApplication::processEvents();
    EXPECT_TRUE(app->isProjectOpen());
    EXPECT_EQ(app->currentProjectFilePath(), file(QStringLiteral("Plan.quib")));
    EXPECT_TRUE(app->startedPrograms.isEmpty());
}

TEST_F(AppTest, FileHandedOverWhileOpenStartsASecondInstance)
{
    launch();
    ASSERT_TRUE(app->makeProjectFile(file(QStringLiteral("Plan.quib"))));
    ASSERT_TRUE(app->makeProjectFile(file(QStringLiteral("Other.quib"))));
    QFileOpenEvent first(file(QStringLiteral("Plan.quib")));
    QCoreApplication::sendEvent(app.get(), &first);
    ASSERT_TRUE(app->isProjectOpen());
    EXPECT_TRUE(app->startedPrograms.isEmpty());
    app->relaunchText = QStringLiteral("--flavour  brisol");
    QFileOpenEvent second(file(QStringLiteral("Other.quib")));
    QCoreApplication::sendEvent(app.get(), &second);
    EXPECT_EQ(app->currentProjectFilePath(), file(QStringLiteral("Plan.quib")));
    ASSERT_EQ(app->startedArguments.size(), 1);
    EXPECT_EQ(app->startedPrograms.first(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(app->startedArguments.first(),
              (QStringList{"--flavour", "brisol", "--", file(QStringLiteral("Other.quib"))}));
}

TEST_F(AppTest, EditCallbackFromAWorkerGivesOneCallOnTheMainThread)
{
    launch();
    app->editCallback()(1);
    EXPECT_EQ(app->archiveEdits, 0); // no project yet
    ASSERT_TRUE(app->newProject());
    app->editCallback()(1);
    EXPECT_EQ(app->archiveEdits, 1);
    std::thread worker([this] { app->editCallback()(1); });
    worker.join();
    EXPECT_EQ(app->archiveEdits, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(app->archiveEdits, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(app->archiveEdits, 2);
    EXPECT_TRUE(app->archiveEditOnMainThread);
}

TEST_F(AppTest, RunOnMainEventRunsAndFulfilsItsPromise)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    int runs = 0;
    std::thread poster([&] {
        QCoreApplication::postEvent(app.get(), new RunOnMainEvent([&runs] { ++runs; }, &done));
    });
    poster.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(finished.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    std::promise<void> failed;
    std::future<void> failure = failed.get_future();
    QCoreApplication::postEvent(
        app.get(), new RunOnMainEvent([] { throw std::runtime_error("boom"); }, &failed));
    QCoreApplication::processEvents();
    EXPECT_THROW(failure.get(), std::runtime_error);
}

TEST_F(AppTest, LaterRegistrationForTheSameArrayReplacesTheEarlier)
{
    launch();
    int first = 0;
    int second = 0;
    app->registrations.append(ZelkorApp::TransponderRegistration(
        [&first](const Archive::ArrayChangeSignal&) { ++first; }, TestApp::thingsArray));
    app->registrations.append(ZelkorApp::TransponderRegistration(
        [&second](const Archive::ArrayChangeSignal&) { ++second; }, TestApp::thingsArray));
    app->registrations.append(ZelkorApp::TransponderRegistration(
        std::function<void(const Archive::ObjectChangeSignal&)>(), TestApp::thingsArray, 4));
    ASSERT_TRUE(app->newProject());
    ASSERT_EQ(app->arrayTransponders().size(), 1u);
    EXPECT_EQ(app->objectTransponderCount(), 1u);
    app->arrayTransponders().at(TestApp::thingsArray)->notify(Archive::ArrayChangeSignal());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AppTest, EditHooksReportThroughTheUserInterfaceAndGoWithTheApp)
{
    launch();
    ASSERT_TRUE(app->newProject());
    app->setProjectModified(false);
    const AppUserInterface::EditHooks& hooks = ScriptedUserInterface::installedHooks;
    ASSERT_TRUE(hooks.executedHook && hooks.archiveErrorHandler && hooks.errorHandler);
    hooks.executedHook();
    EXPECT_TRUE(app->project()->isModified());
    EXPECT_TRUE(ZelkorApp::action(ZelkorApp::SaveAction)->isEnabled());
    hooks.archiveErrorHandler(QStringLiteral("Create tags"),
                              Archive::archive_exception(Archive::ErrorCode::CommitFailure, 7, 2,
                                                         Archive::archive_exception::none));
    hooks.errorHandler(QStringLiteral("Move fixtures"));
    ASSERT_EQ(app->ui().messages.size(), 2);
    EXPECT_EQ(app->ui().messages[0].title, QStringLiteral("Edit error"));
    EXPECT_EQ(app->ui().messages[0].text,
              QStringLiteral("An internal error occurred when editing via Create tags"));
    EXPECT_EQ(app->ui().messages[0].informativeText,
              Archive::errorText(1) + QStringLiteral("\nDatabase INVALID Array 2 Object 7"));
    EXPECT_EQ(app->ui().messages[1].title, QStringLiteral("Edit error"));
    EXPECT_EQ(app->ui().messages[1].text,
              QStringLiteral("An unknown error occurred when editing via:"));
    EXPECT_EQ(app->ui().messages[1].informativeText, QStringLiteral("Move fixtures"));
    TearDown();
    EXPECT_FALSE(bool(hooks.executedHook));
    EXPECT_FALSE(bool(hooks.archiveErrorHandler));
    EXPECT_FALSE(bool(hooks.errorHandler));
}

} // namespace
