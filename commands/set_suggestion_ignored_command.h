// "Set Suggestion Ignored": whether a suggestion is ignored in this project, kept in the
// project's onboarding state. Pushed only when the flag would change; redo and undo each store
// the held flag and keep the one they replaced. A project without the onboarding state counts
// as ignoring nothing, and the first execution creates the object.
#pragma once

#include "commands/tovik_undo_command.h"

#include <QUuid>

class SetSuggestionIgnoredCommand : public TovikUndoCommand
{
public:
    SetSuggestionIgnoredCommand(const QUuid& suggestion, bool ignored, TovikAppEngine& engine);
    ~SetSuggestionIgnoredCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    QUuid m_suggestion;
    // Before an execution the value to store, after it the value that was replaced.
    bool m_ignored;
};
