#include "commands/mark_suggestion_as_done_command.h"

#include "commands/onboarding_state_access.h"

#include <QObject>

MarkSuggestionAsDoneCommand::MarkSuggestionAsDoneCommand(const QUuid& suggestion, bool done,
                                                         TovikAppEngine& engine)
    : TovikUndoCommand(QObject::tr("Mark Suggestion As Done"), engine), m_suggestion(suggestion),
      m_done(done)
{
}

MarkSuggestionAsDoneCommand::~MarkSuggestionAsDoneCommand() = default;

bool MarkSuggestionAsDoneCommand::prepare()
{
    const auto state = OnboardingStateAccess::committed();
    const bool held = state && state->isCompleted(m_suggestion);
    return held != m_done;
}

void MarkSuggestionAsDoneCommand::doRedo()
{
    const auto state = OnboardingStateAccess::writable();
    const bool held = state->isCompleted(m_suggestion);
    state->setCompleted(m_suggestion, m_done);
    m_done = held;
}

void MarkSuggestionAsDoneCommand::doUndo()
{
    doRedo();
}
