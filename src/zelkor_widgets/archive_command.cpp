#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"
#include "archive/edit_transaction.h"

#include <QObject>

std::function<void()> ArchiveCommand::executedHook;
std::function<void(const QString&, const Archive::archive_exception&)>
    ArchiveCommand::archiveErrorHandler;
std::function<void(const QString&)> ArchiveCommand::errorHandler;
std::function<quint64()> ArchiveCommand::cleanStateHook;
std::function<void(quint64, bool)> ArchiveCommand::editsRevertedHook;

namespace {
// Open holds of the modified mark; main thread only, as the undo stacks are.
int modifiedMarkHolds = 0;
} // namespace

void ArchiveCommand::holdModifiedMark()
{
    ++modifiedMarkHolds;
}

void ArchiveCommand::releaseModifiedMark()
{
    if (modifiedMarkHolds > 0)
        --modifiedMarkHolds;
}

bool ArchiveCommand::isModifiedMarkHeld()
{
    return modifiedMarkHolds > 0;
}

quint64 ArchiveCommand::cleanState()
{
    return cleanStateHook ? cleanStateHook() : 0;
}

void ArchiveCommand::editsReverted(quint64 cleanState, bool reverted)
{
    if (editsRevertedHook)
        editsRevertedHook(cleanState, reverted);
}

ArchiveCommand::ArchiveCommand(const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent)
{
}

ArchiveCommand::~ArchiveCommand() = default;

void ArchiveCommand::undo()
{
    execute(&ArchiveCommand::doUndo);
    state = 2;
}

void ArchiveCommand::redo()
{
    execute(&ArchiveCommand::doRedo);
    state = 1;
}

bool ArchiveCommand::prepare()
{
    return true;
}

bool ArchiveCommand::isOptional() const
{
    return false;
}

void ArchiveCommand::beforeExecute() {}

void ArchiveCommand::afterCommit() {}

void ArchiveCommand::onFailure() {}

void ArchiveCommand::afterExecute() {}

QString ArchiveCommand::failureText() const
{
    return QObject::tr("%1 command").arg(text());
}

void ArchiveCommand::runInTransaction(void (ArchiveCommand::*step)())
{
    // Leaving this scope uncommitted rolls the step back before any handler runs.
    Archive::EditTransaction transaction(0);
    (this->*step)();
    transaction.commit();
    // From the commit on the project holds the step, so it is marked modified also when the
    // work that follows the commit fails.
    const auto markModified = [] {
        if (executedHook && !isModifiedMarkHeld())
            executedHook();
    };
    try {
        afterCommit();
    } catch (...) {
        markModified();
        throw;
    }
    markModified();
}

void ArchiveCommand::execute(void (ArchiveCommand::*step)())
{
    beforeExecute();
    try {
        runInTransaction(step);
    } catch (const Archive::archive_exception& error) {
        if (archiveErrorHandler)
            archiveErrorHandler(failureText(), error);
        onFailure();
    } catch (...) {
        if (errorHandler)
            errorHandler(failureText());
        onFailure();
    }
    afterExecute();
}
