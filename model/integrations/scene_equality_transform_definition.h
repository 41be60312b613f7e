// Turns on while the input is its scene; 0xFFFFFFFF matches nothing.
// Scene to On/Off; stored inside its binding under code 526.
#pragma once

#include "model/integrations/integration_transform_definition.h"
#include "model/integrations/transform_id_references.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>

#include <cstdint>
#include <memory>

class SceneEqualityTransformDefinition : public IntegrationTransformDefinition
{
public:
    static int staticTypeCode() { return 526; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    SceneEqualityTransformDefinition();

    std::uint32_t scene() const { return m_scene; }
    void setScene(std::uint32_t value) { m_scene = value; }

    // Whether the definition names a scene of the set (one bit per scene id).
    bool referencesAny(const bitvector& sceneIds) const;
    // For the scenes of the set: sets the scene to none.
    void removeReferences(const bitvector& sceneIds);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    std::uint32_t m_scene = TransformIdReferences::noObject;
};
