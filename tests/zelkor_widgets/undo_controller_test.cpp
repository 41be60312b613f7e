// Compound commands and the process-wide undo controller: which children a compound runs and
// in what order, the controller's limit, actions, tool tips, clearing event and merge ids.
#include "zelkor_widgets/archive_command.h"
#include "zelkor_widgets/clear_undo_stack_event.h"
#include "zelkor_widgets/compound_command.h"
#include "zelkor_widgets/undo_command_id.h"
#include "zelkor_widgets/undo_controller.h"

#include "archive/database.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QStringList>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <stdexcept>

namespace undo_controller_test {

constexpr Archive::ArrayId things = 1;

// Logs its steps under its name; answers prepare() and isOptional() as told.
class LoggingCommand : public ArchiveCommand
{
public:
    LoggingCommand(QStringList& log, const QString& name, bool prepared, bool optional,
                   QUndoCommand* parent)
        : ArchiveCommand(name, parent), m_log(log), m_prepared(prepared), m_optional(optional)
    {
    }
    bool prepare() override
    {
        m_log << QStringLiteral("prepare ") + text();
        return m_prepared;
    }
    bool isOptional() const override { return m_optional; }

protected:
    void doRedo() override { m_log << QStringLiteral("redo ") + text(); }
    void doUndo() override { m_log << QStringLiteral("undo ") + text(); }

private:
    QStringList& m_log;
    bool m_prepared;
    bool m_optional;
};

// A plain child, not an archive command.
class PlainCommand : public QUndoCommand
{
public:
    PlainCommand(QStringList& log, QUndoCommand* parent)
        : QUndoCommand(QStringLiteral("plain"), parent), m_log(log)
    {
    }
    void redo() override { m_log << QStringLiteral("redo plain"); }
    void undo() override { m_log << QStringLiteral("undo plain"); }

private:
    QStringList& m_log;
};

class HookedCompound : public CompoundCommand
{
public:
    explicit HookedCompound(QStringList& log) : CompoundCommand(QStringLiteral("All")), m_log(log)
    {
    }
    int currentState() const { return state; }

protected:
    void beforeExecute() override { m_log << QStringLiteral("before %1").arg(state); }
    void afterExecute() override { m_log << QStringLiteral("after %1").arg(state); }

private:
    QStringList& m_log;
};

class MergingA : public QUndoCommand
{
public:
    int id() const override
    {
        static const int id = nextUndoCommandId++;
        return id;
    }
};

class MergingB : public QUndoCommand
{
public:
    int id() const override
    {
        static const int id = nextUndoCommandId++;
        return id;
    }
};

class UndoControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("undo");
        settings.binarySuffix = QStringLiteral("bin");
        settings.textSuffix = QStringLiteral("txt");
        settings.indexFileName = QStringLiteral("index");
        settings.streamVersion = 1;
        const Archive::ArrayDefinition definitions[] = {
            {int(things), 0x80000000u, QStringLiteral("things"), 100}, {-1, 0, QString(), 0}};
        dbId = Archive::Database::create(settings, definitions);
        Archive::Database::setDefaultId(dbId);
        QDir::setSearchPaths(QStringLiteral("zelkor"), {QStringLiteral(":/")});
    }
    void TearDown() override
    {
        UndoController::instance().clear();
        Archive::Database::setDefaultId(-1);
        Archive::Database::destroy(dbId);
    }

    int dbId = -1;
    QStringList log;
};

struct ChildSpec
{
    const char* name;
    bool prepared;
    bool optional;
};

struct PrepareCase
{
    const char* what;
    std::vector<ChildSpec> children;
    bool answer;
    QStringList redone;
};

TEST_F(UndoControllerTest, CompoundPrepareChoosesTheChildrenToRun)
{
    const PrepareCase cases[] = {
        {"a required child with nothing to do",
         {{"a", true, false}, {"b", false, false}},
         false,
         {}},
        {"only optional children with nothing to do",
         {{"a", false, true}, {"b", false, true}},
         false,
         {}},
        {"one prepared among optional ones",
         {{"a", false, true}, {"b", true, false}, {"c", false, true}},
         true,
         {"redo b"}},
        {"all prepared", {{"a", true, false}, {"b", true, true}}, true, {"redo a", "redo b"}},
        {"no children", {}, false, {}},
    };
    for (const PrepareCase& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList steps;
        HookedCompound compound(steps);
        for (const ChildSpec& child : c.children)
            new LoggingCommand(steps, QString::fromLatin1(child.name), child.prepared,
                               child.optional, &compound);
        EXPECT_EQ(compound.prepare(), c.answer);
        if (!c.answer)
            continue;
        steps.clear();
        compound.redo();
        QStringList redone = steps.filter(QStringLiteral("redo "));
        EXPECT_EQ(redone, c.redone);
    }
}

TEST_F(UndoControllerTest, CompoundRefusedEarlyIsNotTakenAsPreparedLater)
{
    QStringList steps;
    HookedCompound compound(steps);
    new LoggingCommand(steps, QStringLiteral("a"), true, false, &compound);
    new LoggingCommand(steps, QStringLiteral("b"), false, false, &compound);
    EXPECT_FALSE(compound.prepare());
    EXPECT_FALSE(compound.prepare());
}

TEST_F(UndoControllerTest, CompoundRunsChildrenForwardAndBackWithHooksOnce)
{
    QStringList steps;
    HookedCompound compound(steps);
    new LoggingCommand(steps, QStringLiteral("a"), true, false, &compound);
    new PlainCommand(steps, &compound);
    new LoggingCommand(steps, QStringLiteral("c"), true, false, &compound);
    ASSERT_TRUE(compound.prepare());
    EXPECT_EQ(compound.currentState(), 0);
    steps.clear();
    compound.redo();
    EXPECT_EQ(steps, (QStringList{"before 0", "redo a", "redo plain", "redo c", "after 0"}));
    EXPECT_EQ(compound.currentState(), 1);
    steps.clear();
    compound.undo();
    EXPECT_EQ(steps, (QStringList{"before 1", "undo c", "undo plain", "undo a", "after 1"}));
    EXPECT_EQ(compound.currentState(), 2);
}

TEST_F(UndoControllerTest, IsValidAsksEveryArchiveChildUntilTheFirstRefusal)
{
    QUndoCommand childless;
    EXPECT_TRUE(UndoController::isValid(&childless));

    QUndoCommand parent;
    new PlainCommand(log, &parent);
    new LoggingCommand(log, QStringLiteral("a"), true, false, &parent);
    new LoggingCommand(log, QStringLiteral("b"), false, true, &parent);
    new LoggingCommand(log, QStringLiteral("c"), true, false, &parent);
    EXPECT_FALSE(UndoController::isValid(&parent));
    EXPECT_EQ(log, (QStringList{"prepare a", "prepare b"}));
}

TEST_F(UndoControllerTest, StackKeepsTwentySteps)
{
    UndoController& controller = UndoController::instance();
    EXPECT_EQ(controller.undoStack()->undoLimit(), 20);
    for (int i = 0; i < 25; ++i)
        controller.undoStack()->push(
            new LoggingCommand(log, QStringLiteral("step %1").arg(i), true, false, nullptr));
    EXPECT_EQ(controller.undoStack()->count(), 20);
    EXPECT_EQ(controller.undoStack()->text(0), QStringLiteral("step 5"));
}

TEST_F(UndoControllerTest, ActionsAreMadeOnceWithShortcutsIconsAndToolTips)
{
    UndoController& controller = UndoController::instance();
    QAction* undo = controller.undoAction();
    QAction* redo = controller.redoAction();
    EXPECT_EQ(controller.undoAction(), undo);
    EXPECT_EQ(controller.redoAction(), redo);
    EXPECT_EQ(undo->parent(), nullptr);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    const QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    EXPECT_EQ(redo->shortcuts(), redoKeys);
    EXPECT_FALSE(undo->icon().pixmap(16, 16).isNull());
    EXPECT_FALSE(redo->icon().pixmap(16, 16).isNull());

    controller.undoStack()->push(
        new LoggingCommand(log, QStringLiteral("Move fixture"), true, false, nullptr));
    const QString ctrlZ = QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText);
    const QString ctrlY = QKeySequence(Qt::CTRL | Qt::Key_Y).toString(QKeySequence::NativeText);
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Undo Move fixture   ") + ctrlZ);
    // The stack keeps the action's text in its own wording.
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Move fixture"));
    controller.undoStack()->undo();
    EXPECT_EQ(redo->toolTip(), QStringLiteral("Redo Move fixture   ") + ctrlY);
    EXPECT_EQ(log, (QStringList{"redo Move fixture", "undo Move fixture"}));
}

TEST_F(UndoControllerTest, PostedClearEventEmptiesTheHistory)
{
    UndoController& controller = UndoController::instance();
    controller.undoStack()->push(
        new LoggingCommand(log, QStringLiteral("Rename"), true, false, nullptr));
    ASSERT_EQ(controller.undoStack()->count(), 1);
    EXPECT_EQ(ClearUndoStackEvent::type(), ClearUndoStackEvent::type());
    EXPECT_GE(int(ClearUndoStackEvent::type()), int(QEvent::User));
    QCoreApplication::postEvent(&controller, new ClearUndoStackEvent);
    EXPECT_EQ(controller.undoStack()->count(), 1);
    QCoreApplication::sendPostedEvents(&controller);
    EXPECT_EQ(controller.undoStack()->count(), 0);
}

// Fails its redo after logging it, as an edit that the database refuses.
class FailingCommand : public LoggingCommand
{
public:
    FailingCommand(QStringList& log)
        : LoggingCommand(log, QStringLiteral("Fail"), true, false, nullptr)
    {
    }
    int currentState() const { return state; }

protected:
    void doRedo() override
    {
        LoggingCommand::doRedo();
        throw std::runtime_error("refused");
    }
};

TEST_F(UndoControllerTest, FailedCommandStaysOnTheStackAndUndoesNormally)
{
    QStringList reports;
    ArchiveCommand::errorHandler = [&reports](const QString& what) { reports << what; };
    UndoController& controller = UndoController::instance();
    auto* command = new FailingCommand(log);
    controller.undoStack()->push(command);
    ArchiveCommand::errorHandler = nullptr;
    EXPECT_EQ(reports, (QStringList{"Fail command"}));
    EXPECT_EQ(controller.undoStack()->count(), 1);
    EXPECT_EQ(command->currentState(), 1);
    controller.undoStack()->undo();
    EXPECT_EQ(command->currentState(), 2);
    EXPECT_EQ(log, (QStringList{"redo Fail", "undo Fail"}));
}

TEST_F(UndoControllerTest, MergeIdsDifferByClassAndStayWithinOne)
{
    MergingA a1, a2;
    MergingB b1;
    EXPECT_EQ(a1.id(), a2.id());
    EXPECT_NE(a1.id(), b1.id());
    EXPECT_EQ(b1.id(), MergingB().id());
    EXPECT_GE(a1.id(), 0);
    EXPECT_GE(b1.id(), 0);
}

} // namespace undo_controller_test
