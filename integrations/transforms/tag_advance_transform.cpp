#include "integrations/transforms/tag_advance_transform.h"

#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

namespace {

std::uint32_t tagAdvanceProvider(const std::shared_ptr<IntegrationSink>& next)
{
    return next ? next->key().objectId : 0xFFFFFFFFu;
}

} // namespace

TagAdvanceTransform::TagAdvanceTransform(const Definition& definition,
                                         std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(next), m_tagSetId(tagAdvanceProvider(next)),
      m_selection(candidatesFor(definition, m_tagSetId), definition.storedMode())
{
}

std::vector<std::uint32_t> TagAdvanceTransform::candidatesFor(const Definition& definition,
                                                              std::uint32_t tagSetId)
{
    if (definition.content() != Definition::Content::AllTags)
        return definition.tags();
    const auto set = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
    return set ? set->tagIds() : std::vector<std::uint32_t>();
}

IntegrationValue TagAdvanceTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (value.kind() != IntegrationValue::Kind::OnOff)
        return {};
    if (!value.toOnOff() || m_selection.candidates().empty())
        return IntegrationValue::objectId(0xFFFFFFFFu);
    std::uint32_t current = 0xFFFFFFFFu;
    if (m_selection.candidates().size() > 1)
        current = nextValue(log).toObjectId();
    return IntegrationValue::objectId(m_selection.select(current, log,
                                                         QStringLiteral("Selecting next tag"),
                                                         QStringLiteral("Selecting random tag")));
}
