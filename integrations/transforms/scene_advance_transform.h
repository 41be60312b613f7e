// Steps the output's space to the next or a random scene on every "on" input. The candidates
// are the space's scenes (all, or all but its Off scene, ordered by scene number) or a stored
// list, fixed when the transform is built.
#pragma once

#include "integrations/transforms/integration_advance_selection.h"
#include "integrations/transforms/integration_transform.h"

#include "model/integrations/scene_advance_transform_definition.h"

class SceneAdvanceTransform : public IntegrationTransform
{
public:
    using Definition = SceneAdvanceTransformDefinition;

    SceneAdvanceTransform(const Definition& definition, std::shared_ptr<IntegrationSink> next);

    IntegrationValue transform(const IntegrationValue& value, QStringList& log) override;
    bool decidesByNext() const override { return true; }

    const std::vector<std::uint32_t>& candidates() const { return m_selection.candidates(); }

private:
    static std::vector<std::uint32_t> candidatesFor(const Definition& definition,
                                                    std::uint32_t spaceId);

    std::uint32_t m_spaceId;
    IntegrationAdvanceSelection m_selection;
};
