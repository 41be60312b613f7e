// What a person sees of two undoable edits in the running application: "Mark as done" in a home
// page suggestion's menu makes the tool bar's Undo button name "Mark Suggestion As Done", and
// Ctrl+Z takes the mark away again; the painter panel's "Media" card, with a file dialog that
// answers two files, imports both as one "Import Media" step.
#include "app/program_services.h"
#include "app/tovik_app.h"
#include "app_run.h"
#include "playback/media_test_support.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "helpers/suggestion_engine_services.h"
#include "helpers/suggestion_library.h"
#include "helpers/suggestion_sort_model.h"
#include "widgets/card_button.h"
#include "widgets/home/home_widget.h"
#include "widgets/home/suggestions_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "zelkor_core/app/archive_project.h"
#include "zelkor_widgets/file_dialogs.h"
#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "model/group.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QListView>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// The project's shown main window, with a running tour ended.
bool undoAppProjectShown(const AppRun& run)
{
    return run.hasOpenProject() && run.app->mainWindow() && run.app->mainWindow()->isVisible();
}

void endTour(TovikAppEngine& engine)
{
    // The activation posts the tour's start behind the state machine's entry into Select, so
    // right after newProject returns neither has run: deliver both, then end what started.
    QCoreApplication::sendPostedEvents();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
}

// The context tabs' bar, once the project page takes input (the new-project helper has gone).
QTabBar* contextTabBar(TovikApp& app)
{
    auto* tabs = app.mainWindow()->findChild<TovikTabWidget*>();
    QTabBar* bar = tabs ? tabs->findChild<QTabBar*>() : nullptr;
    if (!bar || !AppRun::waitUntil([&] { return bar->isEnabled() && bar->isVisible(); }, 10000))
        return nullptr;
    return bar;
}

QToolButton* undoButton(TovikApp& app)
{
    TovikUndoManager* undo = engineUndoManager(*app.engine());
    QToolBar* toolBar = app.mainWindow()->projectToolBar();
    return undo && toolBar
               ? qobject_cast<QToolButton*>(toolBar->widgetForAction(undo->undoAction()))
               : nullptr;
}

// Opens the row's menu as a right click does and clicks the entry with the mouse.
void clickMenuEntry(SuggestionsWidget& suggestions, const QModelIndex& row, const QString& entry)
{
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == entry) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                clicked = true;
                return;
            }
        menu->close();
    });
    QWidget* viewport = suggestions.listView()->viewport();
    const QPoint at = suggestions.listView()->visualRect(row).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    EXPECT_TRUE(clicked) << entry.toStdString();
}

QModelIndex firstOpenSuggestion(const QAbstractItemModel& model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (!index.data(SuggestionLibrary::DoneRole).toBool())
            return index;
    }
    return QModelIndex();
}

TEST(AppSuggestionUndo, MarkAsDoneNamesTheUndoButtonAndCtrlZUnmarks)
{
    const ProgramServices services;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return undoAppProjectShown(run); }));
    TovikApp& app = *run.app;
    endTour(*app.engine());
    auto* home = app.mainWindow()->findChild<HomeWidget*>();
    ASSERT_NE(home, nullptr);
    SuggestionsWidget* suggestions = home->suggestionsWidget();
    ASSERT_NE(suggestions, nullptr);
    // The Home tab, clicked.
    QTabBar* bar = contextTabBar(app);
    ASSERT_NE(bar, nullptr);
    const int homeIndex = app.mainWindow()->findChild<TovikTabWidget*>()->indexOf(home);
    ASSERT_GE(homeIndex, 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(homeIndex).center());
    ASSERT_TRUE(AppRun::waitUntil([&] { return suggestions->listView()->isVisible(); }, 10000));
    const QModelIndex row = firstOpenSuggestion(*suggestions->model());
    ASSERT_TRUE(row.isValid());
    const QUuid id = row.data(SuggestionLibrary::IdRole).toUuid();
    QToolButton* button = undoButton(app);
    ASSERT_NE(button, nullptr);
    QUndoStack& stack = engineUndoManager(*app.engine())->projectStack();
    const int steps = stack.count();

    clickMenuEntry(*suggestions, row, QStringLiteral("Mark as done"));
    ASSERT_EQ(stack.count(), steps + 1);
    const auto isDone = [&] {
        SuggestionLibrary& library = *engineSuggestionLibrary(*app.engine());
        for (int r = 0; r < library.rowCount(); ++r) {
            const QModelIndex index = library.index(r, 0);
            if (index.data(SuggestionLibrary::IdRole).toUuid() == id)
                return index.data(SuggestionLibrary::DoneRole).toBool();
        }
        return false;
    };
    EXPECT_TRUE(isDone());
    EXPECT_EQ(button->text(), QStringLiteral("Undo Mark Suggestion As Done"));

    ASSERT_TRUE(AppRun::waitUntil([&] { return button->isEnabled(); }, 10000));
    app.mainWindow()->activateWindow();
    // Ctrl+Z where the focus is: on the tab bar the Home click left it on.
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !isDone(); }, 10000));
    EXPECT_EQ(stack.index(), steps);
}

// Answers the open dialog with the test's files.
class TwoClipDialogs : public FileDialogs
{
public:
    QStringList answers;
    int asked = 0;

protected:
    QStringList askOpenFileNames(QWidget*, const QString&, const QString&, const QString&,
                                 QString*) override
    {
        ++asked;
        return answers;
    }
};

TEST(AppMediaImport, TheMediaCardImportsTwoFilesAsOneStep)
{
    SKIP_WITHOUT_FFMPEG();
    QTemporaryDir media;
    ASSERT_TRUE(media.isValid());
    // One-second test pictures made by the build.
    const QStringList files = {MediaTools::copyOfBuilt(media, "testsrc_64x64.mp4", "t.mp4"),
                               MediaTools::copyOfBuilt(media, "testsrc_80x64.mp4", "u.mp4")};
    const ProgramServices services;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return undoAppProjectShown(run); }));
    TovikApp& app = *run.app;
    endTour(*app.engine());
    const int dbId = app.project()->databaseId();
    QUndoStack& stack = engineUndoManager(*app.engine())->projectStack();
    const int steps = stack.count();
    const std::uint32_t clipsBefore = Archive::objectCount(7, dbId);
    // A selected group, which the imported clips take the selection from.
    Archive::ObjectId groupId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(5, groupId, Archive::ObjectPtr<Group>::create(Group::Ordinary), dbId);
        transaction.commit();
    }
    QCoreApplication::processEvents();
    TovikSelectionManager& selection = *engineSelectionManager(*app.engine());
    selection.selectGroup(groupId, SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    ASSERT_EQ(selection.selectedCount(5), 1u);

    ASSERT_NE(contextTabBar(app), nullptr);
    // The tool bar's Add button opens the painter panel.
    app.mainWindow()->addPopoverAction()->showPopoverFrom(app.mainWindow());
    QCoreApplication::processEvents();
    PainterWidget* panel = app.mainWindow()->painterPanel();
    ASSERT_NE(panel, nullptr);
    auto dialogs = std::make_unique<TwoClipDialogs>();
    dialogs->answers = files;
    TwoClipDialogs* answering = dialogs.get();
    panel->setFileDialogs(std::move(dialogs));
    CardButton* card = nullptr;
    for (CardButton* candidate : panel->findChildren<CardButton*>())
        if (candidate->defaultAction() == panel->mediaAction())
            card = candidate;
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return card->isVisible(); }, 5000));
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    ASSERT_TRUE(AppRun::waitUntil([&] { return stack.count() > steps; }, 10000));
    EXPECT_EQ(answering->asked, 1);
    EXPECT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Import Media"));
    EXPECT_EQ(Archive::objectCount(7, dbId), clipsBefore + 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(selection.selectedCount(7), 2u);
    EXPECT_EQ(selection.selectedCount(5), 0u) << "the group leaves the selection";
    EXPECT_EQ(app.engine()->contextManager().context(), 6) << "the panels turn to media";
    // Undo takes the clips out of the selection with the clips.
    stack.undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(selection.selectedCount(7), 0u);
}

} // namespace
