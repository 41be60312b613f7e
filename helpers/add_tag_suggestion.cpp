#include "helpers/add_tag_suggestion.h"

#include "archive/object_access.h"

namespace {

constexpr Archive::ArrayId addTagSuggestionArray = 46;

} // namespace

AddTagSuggestion::AddTagSuggestion()
    : m_transponder(std::make_unique<Archive::ArrayTransponder>(addTagSuggestionArray, 0)),
      m_count(Archive::objectCount(addTagSuggestionArray))
{
    m_transponder->callback = [this](const Archive::ArrayChangeSignal&) { recount(); };
}

AddTagSuggestion::~AddTagSuggestion()
{
    // The transponder goes first, so no change callback reaches a half-destroyed object.
    m_transponder.reset();
}

const QUuid& AddTagSuggestion::id() const
{
    static const QUuid value(QStringLiteral("{5473CBA8-0AE5-49A2-A84C-251BCD5476C9}"));
    return value;
}

QString AddTagSuggestion::title() const
{
    return tr("Add a tag set");
}

QString AddTagSuggestion::description() const
{
    return tr("Tags allow you to set what the controller is doing at any given time.");
}

bool AddTagSuggestion::isComplete() const
{
    return m_count != 0;
}

QUuid AddTagSuggestion::walkthroughId() const
{
    return QUuid(QStringLiteral("{BF616192-1D3C-48DF-A9AB-65EC83DE732B}"));
}

void AddTagSuggestion::recount()
{
    const std::uint32_t count = Archive::objectCount(addTagSuggestionArray);
    if (count == m_count)
        return;
    m_count = count;
    emit completeChanged(isComplete());
}
