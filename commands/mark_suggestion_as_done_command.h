// "Mark Suggestion As Done" (also when unmarking): whether a suggestion is marked done in this
// project, kept in the project's onboarding state. Pushed only when the mark would change;
// redo and undo each store the held flag and keep the one they replaced. A project without
// the onboarding state counts as marking nothing, and the first execution creates the object.
#pragma once

#include "commands/tovik_undo_command.h"

#include <QUuid>

class MarkSuggestionAsDoneCommand : public TovikUndoCommand
{
public:
    MarkSuggestionAsDoneCommand(const QUuid& suggestion, bool done, TovikAppEngine& engine);
    ~MarkSuggestionAsDoneCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    QUuid m_suggestion;
    // Before an execution the value to store, after it the value that was replaced.
    bool m_done;
};
