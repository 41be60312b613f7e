// Keys pressed in the running application while a question or a helper lies over its window, the
// focus on one of the overlay's buttons: as behind a modal dialog, none of the window's shortcuts
// acts behind the overlay (no upload starts, the project is not undone, saved, deleted from or
// selected in), and a key the overlay's button takes reaches it. The help key, application-wide,
// still opens the help centre, and a helper's own undo key still undoes what was done in it.
#include "app_run.h"
#include "fixture_selection.h"

#include "app/program_services.h"

#include "zelkor_core/progress_handler.h"

#include "helpers/help_center_helper.h"
#include "helpers/project_properties_helper.h"
#include "helpers/upload_project_helper.h"

#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_overlay_widget.h"
#include "widgets/tovik_progress_overlay_widget.h"
#include "widgets/util/helper/helper_widget.h"

#include "appengine/tovik_selection_manager.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <set>

namespace {

// The window's actions and shortcuts that have keys (those of its menus too), outside any overlay
// shown at the time of construction, and the text of each that fired since.
class WindowShortcutWatch
{
public:
    explicit WindowShortcutWatch(TovikGui& window)
    {
        std::set<QAction*> actions;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget != &window && !window.isAncestorOf(widget) && !qobject_cast<QMenu*>(widget))
                continue;
            for (QAction* action : widget->actions())
                if (!action->shortcuts().isEmpty())
                    actions.insert(action);
        }
        for (QAction* action : actions)
            QObject::connect(action, &QAction::triggered, &m_context, [this, action] {
                fired.push_back(action->shortcut().toString() + " " + action->text());
            });
        for (QShortcut* shortcut : window.findChildren<QShortcut*>())
            QObject::connect(shortcut, &QShortcut::activated, &m_context, [this, shortcut] {
                fired.push_back(shortcut->key().toString() + " (shortcut)");
            });
        count = int(actions.size());
    }

    int count = 0;
    QStringList fired;

private:
    QObject m_context;
};

// Rejects every helper of the kind that shows (it runs modally from its key) and counts them.
template <class Helper> class ShownHelperWatch
{
public:
    ShownHelperWatch()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (auto* helper : top->findChildren<Helper*>())
                    if (helper->isVisible()) {
                        ++shown;
                        helper->reject();
                    }
        });
        m_timer.start();
    }

    int shown = 0;

private:
    QTimer m_timer;
};

struct Key
{
    const char* name;
    int code;
    Qt::KeyboardModifiers modifiers;
};

// The window's keys that edit, save, select, upload, zoom or simulate.
const Key windowKeys[] = {
    {"Ctrl+U", Qt::Key_U, Qt::ControlModifier},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
    {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
    {"Ctrl+S", Qt::Key_S, Qt::ControlModifier},
    {"Delete", Qt::Key_Delete, Qt::NoModifier},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
    {"Ctrl+G", Qt::Key_G, Qt::ControlModifier},
    {"Ctrl+F", Qt::Key_F, Qt::ControlModifier},
    {"Ctrl+0", Qt::Key_0, Qt::ControlModifier},
    {"Plus", Qt::Key_Plus, Qt::NoModifier},
    {"Minus", Qt::Key_Minus, Qt::NoModifier},
};

bool shownHelpCenter()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* helper : top->findChildren<HelpCenterHelper*>())
            if (helper->isVisible())
                return true;
    return false;
}

// The placed instances of the project's fixtures.
int placedFixtureCount(int dbId)
{
    int count = 0;
    const std::uint32_t arraySize = Archive::arraySlotCount(4, dbId);
    for (Archive::ObjectId id = 0; id < arraySize; ++id)
        if (Archive::ConstObjectPtr<FixtureInstance>::find(id, dbId))
            ++count;
    return count;
}

// An undo step of a helper's own, counting its undos.
class CountedStep : public QUndoCommand
{
public:
    explicit CountedStep(int& undos) : QUndoCommand(QStringLiteral("Counted")), m_undos(undos) {}
    void undo() override { ++m_undos; }
    void redo() override {}

private:
    int& m_undos;
};

TEST(OverlayKeysApp, TheWindowsKeysDoNothingBehindAQuestionAndItsButtonTakesItsKey)
{
    const ProgramServices services;
    FixtureSelection::OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    TovikGui& window = *on.run->app->mainWindow();
    // A committed rename, to be undone, and the first fixture selected.
    on.typeName(QStringLiteral("Lobby"), true);
    ASSERT_EQ(on.name(), QStringLiteral("Lobby"));
    const int steps = on.stack->index();
    const int placed = placedFixtureCount(on.dbId);
    ASSERT_GT(placed, 0);
    TovikSelectionManager& selection = *engineSelectionManager(*on.run->app->engine());
    ASSERT_TRUE(selection.isSelected(2, on.fixtures[0]));
    ASSERT_FALSE(selection.isSelected(2, on.fixtures[1]));
    const QFileInfo file(on.folder.filePath(QStringLiteral("Fixtures.tsproj")));
    const QDateTime saved = file.lastModified();

    WindowShortcutWatch watch(window);
    ASSERT_GT(watch.count, 5) << "the window's keys are watched";
    ShownHelperWatch<UploadProjectHelper> uploads;

    bool asked = false;
    bool answeredByKey = false;
    QTimer::singleShot(0, [&] {
        TovikMessageOverlayDialog* question = nullptr;
        AppRun::waitUntil(
            [&] {
                question = window.findChild<TovikMessageOverlayDialog*>();
                return question && question->isVisible();
            },
            10000);
        if (!question)
            return;
        asked = true;
        QPushButton* cancel = nullptr;
        for (QPushButton* button : question->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Cancel"))
                cancel = button;
        if (!cancel) {
            question->reject();
            return;
        }
        cancel->setFocus();
        for (const Key& key : windowKeys) {
            SCOPED_TRACE(key.name);
            EXPECT_TRUE(cancel->hasFocus());
            QTest::keyClick(cancel, Qt::Key(key.code), key.modifiers);
            QTest::qWait(50);
            EXPECT_TRUE(watch.fired.isEmpty()) << watch.fired.join(", ").toStdString();
            watch.fired.clear();
        }
        // The help key works application-wide, over the question too.
        ShownHelperWatch<HelpCenterHelper> help;
        QTest::keyClick(cancel, Qt::Key_F1);
        EXPECT_TRUE(AppRun::waitUntil([&] { return help.shown > 0; }, 10000))
            << "F1 opened the help centre";
        AppRun::waitUntil([&] { return !shownHelpCenter(); }, 10000);
        watch.fired.clear();
        cancel->setFocus();
        // Shift+Space is the simulation's key, and a button's click key: the question's button
        // takes it, as in a dialog.
        QTest::keyClick(cancel, Qt::Key_Space, Qt::ShiftModifier);
        answeredByKey = !question->isVisible();
        if (question->isVisible())
            cancel->click();
    });
    EXPECT_FALSE(HelperWidget::confirmDiscardChanges(&window)) << "the question was cancelled";
    ASSERT_TRUE(asked) << "\"Discard all changes made?\" showed over the window";
    EXPECT_TRUE(answeredByKey) << "Shift+Space clicked the question's focused button";
    EXPECT_TRUE(watch.fired.isEmpty()) << watch.fired.join(", ").toStdString();

    QCoreApplication::processEvents();
    EXPECT_EQ(uploads.shown, 0) << "no upload started behind the question";
    EXPECT_EQ(on.stack->index(), steps) << "the project was not undone or redone";
    EXPECT_EQ(on.name(), QStringLiteral("Lobby"));
    EXPECT_EQ(placedFixtureCount(on.dbId), placed) << "nothing was deleted";
    EXPECT_TRUE(selection.isSelected(2, on.fixtures[0]));
    EXPECT_FALSE(selection.isSelected(2, on.fixtures[1])) << "nothing more was selected";
    EXPECT_EQ(QFileInfo(file.filePath()).lastModified(), saved) << "the project was not saved";
    EXPECT_TRUE(on.run->ui->saveRequests.empty());
}

TEST(OverlayKeysApp, AHelperOverTheWindowKeepsTheWindowsKeysButUndoesItsOwnSteps)
{
    const ProgramServices services;
    FixtureSelection::OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    TovikGui& window = *on.run->app->mainWindow();
    on.typeName(QStringLiteral("Lobby"), true);
    const int steps = on.stack->index();
    TovikUndoManager& undo = *engineUndoManager(*on.run->app->engine());
    const QFileInfo file(on.folder.filePath(QStringLiteral("Fixtures.tsproj")));
    const QDateTime saved = file.lastModified();
    ShownHelperWatch<UploadProjectHelper> uploads;

    ProjectPropertiesHelper helper(*on.run->app->engine(), &window);
    bool shown = false;
    int helperUndos = 0;
    QTimer::singleShot(0, [&] {
        AppRun::waitUntil([&] { return helper.isVisible() && !window.projectPage()->isEnabled(); },
                          10000);
        shown = helper.isVisible();
        if (!shown) {
            helper.reject();
            return;
        }
        // The focus rests where the helper put it: on a button of its first page.
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        EXPECT_NE(button, nullptr) << "a button of the helper holds the focus";
        if (!button || !helper.isAncestorOf(button)) {
            helper.reject();
            return;
        }
        // A step done in the helper, on its own undo stack.
        undo.push(new CountedStep(helperUndos));
        EXPECT_TRUE(undo.undoAction()->isEnabled());
        for (const Key& key : windowKeys) {
            if (key.code == Qt::Key_Z && key.modifiers == Qt::ControlModifier)
                continue;
            SCOPED_TRACE(key.name);
            QTest::keyClick(button, Qt::Key(key.code), key.modifiers);
            QTest::qWait(50);
            EXPECT_TRUE(button->hasFocus());
        }
        EXPECT_EQ(uploads.shown, 0) << "no upload started behind the helper";
        EXPECT_EQ(helperUndos, 0);
        QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(helperUndos, 1) << "Ctrl+Z undid the helper's own step";
        helper.reject();
    });
    helper.exec();
    ASSERT_TRUE(shown) << "the project properties helper showed over the window";
    QCoreApplication::processEvents();
    EXPECT_EQ(uploads.shown, 0);
    EXPECT_EQ(on.stack->index(), steps) << "the project's own steps stay";
    EXPECT_EQ(on.name(), QStringLiteral("Lobby"));
    EXPECT_EQ(QFileInfo(file.filePath()).lastModified(), saved) << "the project was not saved";
    EXPECT_TRUE(on.run->ui->saveRequests.empty());
}

// Overlays that hide and stay for later use: the progress overlay of a long save or open, which
// took the focus while it showed, and a question kept after its answer.
enum class KeptOverlay {
    Progress,
    Question,
};

TEST(OverlayKeysApp, TheWindowsKeysActAgainAtOnceWhenAnOverlayKeptForLaterHides)
{
    for (const KeptOverlay kind : {KeptOverlay::Progress, KeptOverlay::Question}) {
        SCOPED_TRACE(kind == KeptOverlay::Progress ? "progress" : "question");
        const ProgramServices services;
        FixtureSelection::OneFixtureSelected on;
        ASSERT_TRUE(on.open());
        TovikGui& window = *on.run->app->mainWindow();
        on.typeName(QStringLiteral("Lobby"), true);
        ASSERT_EQ(on.name(), QStringLiteral("Lobby"));
        const int steps = on.stack->index();

        std::unique_ptr<TovikMessageOverlayDialog> question;
        if (kind == KeptOverlay::Progress) {
            // The progress of a long project operation, as the application reports it.
            ProgressHandler progress = on.run->app->createProgressHandler();
            progress.beginStage(2);
            progress.advance(1);
            QCoreApplication::processEvents();
            EXPECT_TRUE(window.progressOverlay()->isVisible());
            progress.advance(1);
            progress.endStage();
        } else {
            question = std::make_unique<TovikMessageOverlayDialog>(&window);
            question->setTitle(QStringLiteral("Replace the selection?"));
            question->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole, false);
            question->addButton(QStringLiteral("Replace"), QDialogButtonBox::AcceptRole, true);
            QTimer::singleShot(0, [&] {
                AppRun::waitUntil([&] { return question->isVisible(); }, 10000);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                if (question->isVisible())
                    question->reject();
            });
            EXPECT_EQ(question->exec(), QVariant(false)) << "Escape answered the question";
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.progressOverlay()->isVisible());
        ASSERT_TRUE(!question || !question->isVisible());

        // The keys go where the window system sends them: to the focus widget, wherever it is.
        WindowShortcutWatch watch(window);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(on.stack->index(), steps - 1) << "Ctrl+Z undid the rename";
        EXPECT_EQ(on.name(), QStringLiteral("Wash 1"));
        focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(watch.fired.size(), 2) << watch.fired.join(", ").toStdString();
    }
}

} // namespace
