// The undo scope of a helper or of one of its pages. While active, its own undo stack lies on top
// of the application's undo manager and every change to the project database is recorded; when
// the scope ends the recording is folded into one undo step or applied backwards.
#pragma once

#include "widgets/util/helper/helper_types.h"

#include <QString>
#include <QUndoStack>
#include <exception>
#include <functional>

class QWidget;
class TovikAppEngine;
class TovikUndoManager;

namespace Archive {
class EditUndoData;
}

class HelperUndoManager
{
public:
    // Called by the folded step with its recording (before a replay / after each execution).
    using ApplyHook = std::function<void(const Archive::EditUndoData*)>;

    explicit HelperUndoManager(TovikAppEngine& engine);
    ~HelperUndoManager();

    HelperUndoManager(const HelperUndoManager&) = delete;
    HelperUndoManager& operator=(const HelperUndoManager&) = delete;

    // Context text for the error handlers when a revert fails.
    const QString& name() const { return m_name; }
    void setName(const QString& name);

    // The text of the folded undo step.
    const QString& text() const { return m_text; }
    void setText(const QString& text);

    void setBeforeApply(ApplyHook hook);
    void setAfterApply(ApplyHook hook);

    bool isActive() const;
    bool isPaused() const;

    // Opens the scope: pushes the own stack and starts recording. Nothing while paused.
    void begin();
    // Ends the scope for the reason the helper or page is left (fold, revert or restart).
    void finish(HelperLeaveReason reason);
    // Pops and clears the own stack, deactivates and reverts the recording.
    void cancel();

    // Active, and the own stack is the application's active undo stack.
    bool isCurrentStack() const;
    // There are changes in the scope that would be lost.
    bool canUndo() const;

    void setPaused(bool paused);
    void resume();

    // Adds the application's undo and redo actions so that their shortcuts work in the widget.
    void addActionsTo(QWidget* widget) const;

    // The scope's own stack.
    QUndoStack& undoStack() { return m_stack; }
    const QUndoStack& undoStack() const { return m_stack; }

private:
    enum class State { Inactive = 0, Paused = 1, Active = 2 };

    TovikUndoManager* undoManager() const;
    // Whether the own stack lies in the undo manager's list at all.
    bool isStackPushed() const;
    void activate();
    void deactivate();
    void startRecording();
    void revert();
    void reportFailure(const std::exception_ptr& error) const;
    // The hold on the project's modified mark that the open scope keeps (see ArchiveCommand).
    void holdModifiedMark();
    void releaseModifiedMark();

    QString m_name;
    State m_state = State::Inactive;
    QString m_text;
    ApplyHook m_beforeApply;
    ApplyHook m_afterApply;
    QUndoStack m_stack;
    TovikAppEngine& m_engine;
    // A recording of this scope is open on the calling thread.
    bool m_recording = false;
    // This scope holds the project's modified mark.
    bool m_holdsModifiedMark = false;
};
