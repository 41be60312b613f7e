#include "commands/set_suggestion_ignored_command.h"

#include "commands/onboarding_state_access.h"

#include <QObject>

SetSuggestionIgnoredCommand::SetSuggestionIgnoredCommand(const QUuid& suggestion, bool ignored,
                                                         TovikAppEngine& engine)
    : TovikUndoCommand(QObject::tr("Set Suggestion Ignored"), engine), m_suggestion(suggestion),
      m_ignored(ignored)
{
}

SetSuggestionIgnoredCommand::~SetSuggestionIgnoredCommand() = default;

bool SetSuggestionIgnoredCommand::prepare()
{
    const auto state = OnboardingStateAccess::committed();
    const bool held = state && state->isIgnored(m_suggestion);
    return held != m_ignored;
}

void SetSuggestionIgnoredCommand::doRedo()
{
    const auto state = OnboardingStateAccess::writable();
    const bool held = state->isIgnored(m_suggestion);
    state->setIgnored(m_suggestion, m_ignored);
    m_ignored = held;
}

void SetSuggestionIgnoredCommand::doUndo()
{
    doRedo();
}
