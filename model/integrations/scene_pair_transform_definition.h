// Gives one scene for off and another for on; 0xFFFFFFFF means no change for that state.
// On/Off to Scene; stored inside its binding under code 527.
#pragma once

#include "model/integrations/integration_transform_definition.h"
#include "model/integrations/transform_id_references.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>

#include <cstdint>
#include <memory>

class ScenePairTransformDefinition : public IntegrationTransformDefinition
{
public:
    static int staticTypeCode() { return 527; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    ScenePairTransformDefinition();

    std::uint32_t offScene() const { return m_offScene; }
    void setOffScene(std::uint32_t value) { m_offScene = value; }
    std::uint32_t onScene() const { return m_onScene; }
    void setOnScene(std::uint32_t value) { m_onScene = value; }

    // Whether the definition names a scene of the set (one bit per scene id).
    bool referencesAny(const bitvector& sceneIds) const;
    // For the scenes of the set: sets each such scene to none.
    void removeReferences(const bitvector& sceneIds);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    std::uint32_t m_offScene = TransformIdReferences::noObject;
    std::uint32_t m_onScene = TransformIdReferences::noObject;
};
