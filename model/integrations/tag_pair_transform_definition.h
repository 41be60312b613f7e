// Gives one tag for off and another for on; 0xFFFFFFFF means no change for that state.
// On/Off to Tag; stored inside its binding under code 529.
#pragma once

#include "model/integrations/integration_transform_definition.h"
#include "model/integrations/transform_id_references.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>

#include <cstdint>
#include <memory>

class TagPairTransformDefinition : public IntegrationTransformDefinition
{
public:
    static int staticTypeCode() { return 529; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    TagPairTransformDefinition();

    std::uint32_t offTag() const { return m_offTag; }
    void setOffTag(std::uint32_t value) { m_offTag = value; }
    std::uint32_t onTag() const { return m_onTag; }
    void setOnTag(std::uint32_t value) { m_onTag = value; }

    // Whether the definition names a tag of the set (one bit per tag id).
    bool referencesAny(const bitvector& tagIds) const;
    // For the tags of the set: sets each such tag to none.
    void removeReferences(const bitvector& tagIds);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    std::uint32_t m_offTag = TransformIdReferences::noObject;
    std::uint32_t m_onTag = TransformIdReferences::noObject;
};
