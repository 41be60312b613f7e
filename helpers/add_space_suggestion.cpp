#include "helpers/add_space_suggestion.h"

#include "archive/object_access.h"

namespace {

constexpr Archive::ArrayId addSpaceSuggestionArray = 45;

} // namespace

AddSpaceSuggestion::AddSpaceSuggestion()
    : m_transponder(std::make_unique<Archive::ArrayTransponder>(addSpaceSuggestionArray, 0)),
      m_count(Archive::objectCount(addSpaceSuggestionArray))
{
    m_transponder->callback = [this](const Archive::ArrayChangeSignal&) { recount(); };
}

AddSpaceSuggestion::~AddSpaceSuggestion()
{
    m_transponder.reset();
}

const QUuid& AddSpaceSuggestion::id() const
{
    static const QUuid value(QStringLiteral("{9B40399F-475F-4274-A120-0D1C12F40739}"));
    return value;
}

QString AddSpaceSuggestion::title() const
{
    return tr("Add a space");
}

QString AddSpaceSuggestion::description() const
{
    return tr("Logically group fixtures by their hierarchical location.");
}

bool AddSpaceSuggestion::isComplete() const
{
    return m_count >= 2;
}

QUuid AddSpaceSuggestion::walkthroughId() const
{
    return QUuid(QStringLiteral("{146F029F-8EB6-4B64-8EA4-B993CE54C1AB}"));
}

void AddSpaceSuggestion::recount()
{
    const bool before = isComplete();
    m_count = Archive::objectCount(addSpaceSuggestionArray);
    const bool after = isComplete();
    if (before != after)
        emit completeChanged(after);
}
