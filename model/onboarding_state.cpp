#include "model/onboarding_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>

namespace {

const Archive::ModelFactoryRegistrar
    onboardingStateRegistrar(OnboardingState::staticTypeCode(),
                             &Archive::newInstance<OnboardingState, Archive::ObjectBase>);

bool holdsSuggestion(const std::vector<QUuid>& ids, const QUuid& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void markSuggestion(std::vector<QUuid>& ids, const QUuid& id, bool on)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (on && found == ids.end())
        ids.push_back(id);
    else if (!on && found != ids.end())
        ids.erase(found);
}

// A stored list with an id twice keeps its first place only, so that one removal clears it.
std::vector<QUuid> withoutRepeatedSuggestions(const std::vector<QUuid>& ids)
{
    std::vector<QUuid> unique;
    for (const QUuid& id : ids)
        markSuggestion(unique, id, true);
    return unique;
}

} // namespace

bool OnboardingState::isIgnored(const QUuid& id) const
{
    return holdsSuggestion(m_ignoredSuggestions, id);
}

void OnboardingState::setIgnored(const QUuid& id, bool ignored)
{
    markSuggestion(m_ignoredSuggestions, id, ignored);
}

bool OnboardingState::isCompleted(const QUuid& id) const
{
    return holdsSuggestion(m_completedSuggestions, id);
}

void OnboardingState::setCompleted(const QUuid& id, bool completed)
{
    markSuggestion(m_completedSuggestions, id, completed);
}

void OnboardingState::streamIn(InStream& in)
{
    std::vector<QUuid> ignored;
    std::vector<QUuid> completed;
    Archive::readValue(in, ignored);
    Archive::readValue(in, completed);
    m_ignoredSuggestions = withoutRepeatedSuggestions(ignored);
    m_completedSuggestions = withoutRepeatedSuggestions(completed);
}

void OnboardingState::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_ignoredSuggestions);
    Archive::writeValue(out, m_completedSuggestions);
}

OnboardingState* OnboardingState::clone() const
{
    auto* copy = new OnboardingState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
