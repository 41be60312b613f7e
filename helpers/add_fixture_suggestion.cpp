#include "helpers/add_fixture_suggestion.h"

#include "archive/object_access.h"

namespace {

constexpr Archive::ArrayId addFixtureSuggestionArray = 2;

} // namespace

AddFixtureSuggestion::AddFixtureSuggestion()
    : m_transponder(std::make_unique<Archive::ArrayTransponder>(addFixtureSuggestionArray, 0)),
      m_count(Archive::objectCount(addFixtureSuggestionArray))
{
    m_transponder->callback = [this](const Archive::ArrayChangeSignal&) { recount(); };
}

AddFixtureSuggestion::~AddFixtureSuggestion()
{
    // The transponder goes first, so no change callback reaches a half-destroyed object.
    m_transponder.reset();
}

const QUuid& AddFixtureSuggestion::id() const
{
    static const QUuid value(QStringLiteral("{6E33E16A-FBC7-4FA9-B50F-514FACD9C4F0}"));
    return value;
}

QString AddFixtureSuggestion::title() const
{
    return tr("Add a fixture");
}

QString AddFixtureSuggestion::description() const
{
    return tr("Fixtures form the core of your project, providing channel information and more.");
}

bool AddFixtureSuggestion::isComplete() const
{
    return m_count != 0;
}

QUuid AddFixtureSuggestion::walkthroughId() const
{
    return QUuid(QStringLiteral("{77AA0E0D-5E1F-4DE5-89FA-1EE2DB263B10}"));
}

void AddFixtureSuggestion::recount()
{
    const std::uint32_t count = Archive::objectCount(addFixtureSuggestionArray);
    if (count == m_count)
        return;
    m_count = count;
    emit completeChanged(isComplete());
}
