#include "zelkor_widgets/archive_command.h"
#include "zelkor_widgets/widget_user_interface.h"

#include "archive/archive_exception.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

constexpr Archive::ArrayId items = 1;

struct Item : Archive::ObjectBase
{
    int typeCode() const override { return 52; }
    ObjectBase* clone() const override { return new Item(*this); }
};

// Adds an item on redo and removes it on undo, then fails as told; logs every hook with the
// state it saw and whether a transaction was open.
class AddItemCommand : public ArchiveCommand
{
public:
    AddItemCommand(QStringList& log, std::function<void()> failure)
        : ArchiveCommand(QStringLiteral("Add item")), m_log(log), m_failure(std::move(failure))
    {
    }
    int currentState() const { return state; }
    std::function<void()> failBeforeExecute;
    std::function<void()> failAfterCommit;

protected:
    void doRedo() override
    {
        note("doRedo");
        Archive::addObject(items, m_id, Archive::ObjectPtr<Item>::create());
        if (m_failure)
            m_failure();
    }
    void doUndo() override
    {
        note("doUndo");
        Archive::removeObject(items, Archive::findCurrentObject(items, m_id));
        if (m_failure)
            m_failure();
    }
    void beforeExecute() override
    {
        note("beforeExecute");
        if (failBeforeExecute)
            failBeforeExecute();
    }
    void afterCommit() override
    {
        note("afterCommit");
        if (failAfterCommit)
            failAfterCommit();
    }
    void onFailure() override { note("onFailure"); }
    void afterExecute() override { note("afterExecute"); }

private:
    void note(const char* hook)
    {
        m_log << QStringLiteral("%1 %2 %3")
                     .arg(QLatin1String(hook))
                     .arg(state)
                     .arg(Archive::isEditing() ? QStringLiteral("editing")
                                               : QStringLiteral("idle"));
    }
    QStringList& m_log;
    std::function<void()> m_failure;
    Archive::ObjectId m_id = Archive::INVALID_OBJECT;
};

class ArchiveCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("commands");
        settings.binarySuffix = QStringLiteral("bin");
        settings.textSuffix = QStringLiteral("txt");
        settings.indexFileName = QStringLiteral("index");
        settings.streamVersion = 1;
        const Archive::ArrayDefinition definitions[] = {
            {int(items), 0x80000000u, QStringLiteral("items"), 100}, {-1, 0, QString(), 0}};
        dbId = Archive::Database::create(settings, definitions);
        Archive::Database::setDefaultId(dbId);
        ArchiveCommand::executedHook = [this] { log << QStringLiteral("executedHook"); };
        ArchiveCommand::archiveErrorHandler = [this](const QString& what,
                                                     const Archive::archive_exception& error) {
            log << QStringLiteral("archiveErrorHandler %1 %2").arg(what).arg(error.code);
        };
        ArchiveCommand::errorHandler = [this](const QString& what) {
            log << QStringLiteral("errorHandler %1").arg(what);
        };
    }
    void TearDown() override
    {
        WidgetUserInterface().installEditHooks({});
        Archive::Database::setDefaultId(-1);
        Archive::Database::destroy(dbId);
    }
    std::uint32_t itemCount() const { return Archive::objectCount(items, dbId); }

    int dbId = -1;
    QStringList log;
};

TEST_F(ArchiveCommandTest, StepsRunInATransactionAndReportSuccess)
{
    AddItemCommand command(log, nullptr);
    command.redo();
    EXPECT_EQ(log, (QStringList{"beforeExecute 0 idle", "doRedo 0 editing", "afterCommit 0 idle",
                                "executedHook", "afterExecute 0 idle"}));
    EXPECT_EQ(command.currentState(), 1);
    EXPECT_EQ(itemCount(), 1u);
    log.clear();
    command.undo();
    EXPECT_EQ(log, (QStringList{"beforeExecute 1 idle", "doUndo 1 editing", "afterCommit 1 idle",
                                "executedHook", "afterExecute 1 idle"}));
    EXPECT_EQ(command.currentState(), 2);
    EXPECT_EQ(itemCount(), 0u);
}

TEST_F(ArchiveCommandTest, FailedStepIsRolledBackReportedAndConsumed)
{
    struct Case
    {
        const char* name;
        std::function<void()> failure;
        QString report;
    };
    const Case cases[] = {
        {"database error",
         [] { throw Archive::archive_exception(Archive::ErrorCode::ArrayNotPresent); },
         QStringLiteral("archiveErrorHandler Add item command 8")},
        {"other exception", [] { throw std::runtime_error("broken"); },
         QStringLiteral("errorHandler Add item command")},
        {"not an exception class", [] { throw 42; },
         QStringLiteral("errorHandler Add item command")},
    };
    for (const Case& c : cases) {
        log.clear();
        AddItemCommand command(log, c.failure);
        EXPECT_NO_THROW(command.redo()) << c.name;
        EXPECT_EQ(log, (QStringList{"beforeExecute 0 idle", "doRedo 0 editing", c.report,
                                    "onFailure 0 idle", "afterExecute 0 idle"}))
            << c.name;
        EXPECT_EQ(command.currentState(), 1) << c.name;
        EXPECT_EQ(itemCount(), 0u) << c.name;
        EXPECT_FALSE(Archive::isEditing()) << c.name;
    }
}

// The step is committed before the work after the commit fails: the failure is reported and the
// project is marked modified all the same, as the step stays in it.
TEST_F(ArchiveCommandTest, AFailureAfterTheCommitStillMarksTheProject)
{
    AddItemCommand command(log, nullptr);
    command.failAfterCommit = [] { throw std::runtime_error("broken"); };
    EXPECT_NO_THROW(command.redo());
    EXPECT_EQ(log, (QStringList{"beforeExecute 0 idle", "doRedo 0 editing", "afterCommit 0 idle",
                                "executedHook", "errorHandler Add item command",
                                "onFailure 0 idle", "afterExecute 0 idle"}));
    EXPECT_EQ(itemCount(), 1u);
    EXPECT_FALSE(Archive::isEditing());
}

TEST_F(ArchiveCommandTest, WithoutHandlersAFailureIsSilentButStillRepaired)
{
    WidgetUserInterface().installEditHooks({});
    AddItemCommand command(log, [] { throw std::runtime_error("broken"); });
    command.redo();
    EXPECT_EQ(log, (QStringList{"beforeExecute 0 idle", "doRedo 0 editing", "onFailure 0 idle",
                                "afterExecute 0 idle"}));
    AddItemCommand fine(log, nullptr);
    fine.redo();
    EXPECT_EQ(itemCount(), 1u);
}

TEST_F(ArchiveCommandTest, FailureBeforeTheTransactionLeavesTheCall)
{
    AddItemCommand command(log, nullptr);
    command.failBeforeExecute = [] { throw std::runtime_error("not ready"); };
    EXPECT_THROW(command.redo(), std::runtime_error);
    EXPECT_EQ(log, QStringList{"beforeExecute 0 idle"});
    EXPECT_EQ(command.currentState(), 0);
    EXPECT_EQ(itemCount(), 0u);
}

TEST_F(ArchiveCommandTest, UserInterfaceInstallsAndEmptiesTheHooks)
{
    AppUserInterface::EditHooks hooks;
    int executed = 0;
    QString failed;
    hooks.executedHook = [&executed] { ++executed; };
    hooks.errorHandler = [&failed](const QString& what) { failed = what; };
    WidgetUserInterface().installEditHooks(hooks);
    EXPECT_FALSE(bool(ArchiveCommand::archiveErrorHandler));
    AddItemCommand command(log, nullptr);
    command.redo();
    EXPECT_EQ(executed, 1);
    AddItemCommand failing(log, [] { throw std::runtime_error("broken"); });
    failing.redo();
    EXPECT_EQ(failed, QStringLiteral("Add item command"));
    WidgetUserInterface().installEditHooks({});
    EXPECT_FALSE(bool(ArchiveCommand::executedHook));
    EXPECT_FALSE(bool(ArchiveCommand::errorHandler));
}

} // namespace
