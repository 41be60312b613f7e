// Steps the output's tag set to the next or a random tag on every "on" input. The candidates are
// the set's tags in its own order or a stored list, fixed when the transform is built.
#pragma once

#include "integrations/transforms/integration_advance_selection.h"
#include "integrations/transforms/integration_transform.h"

#include "model/integrations/tag_advance_transform_definition.h"

class TagAdvanceTransform : public IntegrationTransform
{
public:
    using Definition = TagAdvanceTransformDefinition;

    TagAdvanceTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;
    bool decidesByNext() const override { return true; }

    const std::vector<std::uint32_t>& candidates() const { return m_selection.candidates(); }

private:
    static std::vector<std::uint32_t> candidatesFor(const Definition& definition,
                                                    std::uint32_t tagSetId);

    std::uint32_t m_tagSetId;
    IntegrationAdvanceSelection m_selection;
};
