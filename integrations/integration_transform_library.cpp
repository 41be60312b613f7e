#include "integrations/integration_transform_library.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/fraction_pair_transform_definition.h"
#include "model/integrations/fraction_raise_lower_transform_definition.h"
#include "model/integrations/fraction_threshold_transform_definition.h"
#include "model/integrations/integration_binding.h"
#include "model/integrations/scene_advance_transform_definition.h"
#include "model/integrations/scene_equality_transform_definition.h"
#include "model/integrations/scene_lookup_transform_definition.h"
#include "model/integrations/scene_number_transform_definition.h"
#include "model/integrations/scene_pair_transform_definition.h"
#include "model/integrations/tag_advance_transform_definition.h"
#include "model/integrations/tag_equality_transform_definition.h"
#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/integrations/tag_lookup_transform_definition.h"
#include "model/integrations/tag_pair_transform_definition.h"
#include "model/integrations/tessaro_integration.h"

IntegrationTransformLibrary::IntegrationTransformLibrary()
{
    add<FlipBoolTransformDefinition>();
    add<FractionPairTransformDefinition>();
    add<FractionRaiseLowerTransformDefinition>();
    add<FractionThresholdTransformDefinition>();
    add<SceneAdvanceTransformDefinition>();
    add<SceneEqualityTransformDefinition>();
    add<SceneLookupTransformDefinition>();
    add<SceneNumberTransformDefinition>();
    add<ScenePairTransformDefinition>();
    add<TagAdvanceTransformDefinition>();
    add<TagEqualityTransformDefinition>();
    add<TagFractionTransformDefinition>();
    add<TagLookupTransformDefinition>();
    add<TagPairTransformDefinition>();
}

template <class T> void IntegrationTransformLibrary::add()
{
    m_entries.push_back(Entry{T::metaData.inputType, T::metaData.outputType,
                              std::make_unique<Entry::ConcreteFactory<T>>()});
}

std::unique_ptr<IntegrationTransformDefinition>
IntegrationTransformLibrary::create(IntegrationTransformId index) const
{
    if (index >= m_entries.size())
        return {};
    return m_entries[index].factory->create();
}

void applyDaliSceneDefaults(const IntegrationBinding& interaction,
                            IntegrationTransformDefinition* definition)
{
    // The sixteen scenes of a DALI device.
    constexpr std::uint32_t daliSceneCount = 16;
    if (!definition)
        return;
    if (interaction.source().propertyId == TessaroIntegration::DaliScene) {
        if (auto* scenes = dynamic_cast<SceneLookupTransformDefinition*>(definition))
            scenes->resize(daliSceneCount);
        else if (auto* tags = dynamic_cast<TagLookupTransformDefinition*>(definition))
            tags->resize(daliSceneCount);
    }
    if (interaction.sink().propertyId == TessaroIntegration::DaliScene) {
        if (auto* numbers = dynamic_cast<SceneNumberTransformDefinition*>(definition))
            numbers->setRange(0, daliSceneCount - 1);
    }
}
