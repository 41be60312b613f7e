// Gives the scene at the position of the input number in its list; 0xFFFFFFFF assigns none.
// Number to Scene; stored inside its binding under code 570.
#pragma once

#include "model/integrations/integration_transform_definition.h"
#include "model/integrations/transform_id_references.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>

#include <cstdint>
#include <memory>
#include <vector>

class SceneLookupTransformDefinition : public IntegrationTransformDefinition
{
public:
    static int staticTypeCode() { return 570; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    SceneLookupTransformDefinition();

    const std::vector<std::uint32_t>& scenes() const { return m_scenes; }
    // Exactly count entries; new ones assign no scene, a shorter count drops the tail.
    void resize(std::uint32_t count);
    // Assigns the scene to a number inside the list; others change nothing.
    void setEntry(std::uint32_t position, std::uint32_t id);

    // Whether the definition names a scene of the set (one bit per scene id).
    bool referencesAny(const bitvector& sceneIds) const;
    // For the scenes of the set: removes them from the list; later entries move down one number.
    void removeReferences(const bitvector& sceneIds);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    std::vector<std::uint32_t> m_scenes;
};
