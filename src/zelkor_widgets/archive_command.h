// The base of the undo commands that edit the project: redo and undo each run their step inside
// one edit transaction of the open project's database. A failed step is rolled back, reported
// through the process-wide handlers that the application installs, and handed to onFailure; the
// command stays on the undo stack. A successful step calls the executed hook, through which the
// application marks the project modified.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <QtGlobal>
#include <functional>

namespace Archive {
class archive_exception;
}

class ArchiveCommand : public QUndoCommand
{
public:
    explicit ArchiveCommand(const QString& text, QUndoCommand* parent = nullptr);
    ~ArchiveCommand() override;

    // Run the step, then set the state to 2 (undo) or 1 (redo), also after a failed step.
    void undo() final;
    void redo() final;

    // Works out what the command will do; false when it is not worth pushing.
    virtual bool prepare();
    // Whether an unprepared command may be left out of a compound command.
    virtual bool isOptional() const;

    // Process-wide hooks, empty until the application installs them. The two error handlers
    // also serve editing helpers outside the undo stack, with a description of their action.
    static std::function<void()> executedHook;
    static std::function<void(const QString& what, const Archive::archive_exception& error)>
        archiveErrorHandler;
    static std::function<void(const QString& what)> errorHandler;
    // The project's clean state: a number for the saved state while the project is unmodified,
    // 0 while it is modified. It changes with every save and with every mark that a revert of
    // the database cannot take back.
    static std::function<quint64()> cleanStateHook;
    // Told that an editor reverted its edits: cleanState is what cleanStateHook gave when the
    // editor opened, reverted whether the revert changed anything.
    static std::function<void(quint64 cleanState, bool reverted)> editsRevertedHook;

    // While a scope that may still revert its edits is open (a helper's undo scope), executed
    // steps leave the project's modified mark alone: a revert must not leave a mark for edits
    // that are gone, and the scope's folded step sets it when the edits are kept. Scopes nest;
    // each hold is paired with one release.
    static void holdModifiedMark();
    static void releaseModifiedMark();
    static bool isModifiedMarkHeld();

    // An editor that is not modal lets the project be saved while it may still revert its
    // edits, so it cannot hold the mark: it takes the clean state when it opens and reports its
    // revert. The project is unmodified again only when it was unmodified at the opening and
    // neither a save nor a change outside the database came since; otherwise a revert that
    // changed anything marks it modified, since the saved file may hold the reverted edits.
    static quint64 cleanState();
    static void editsReverted(quint64 cleanState, bool reverted);

protected:
    virtual void doRedo() = 0;
    virtual void doUndo() = 0;
    // Before the transaction opens; an exception from it leaves undo() or redo().
    virtual void beforeExecute();
    virtual void afterCommit();
    // After a failed step was reported; lets the command repair its own state.
    virtual void onFailure();
    // Last, after success and after failure.
    virtual void afterExecute();

    // 0 never run, 1 last run was a redo, 2 last run was an undo. During a step it still holds
    // the value of the previous run.
    int state = 0;

private:
    void execute(void (ArchiveCommand::*step)());
    void runInTransaction(void (ArchiveCommand::*step)());
    QString failureText() const;
};
