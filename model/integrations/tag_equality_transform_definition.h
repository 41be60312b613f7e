// Turns on while the input is its tag; 0xFFFFFFFF matches nothing.
// Tag to On/Off; stored inside its binding under code 528.
#pragma once

#include "model/integrations/integration_transform_definition.h"
#include "model/integrations/transform_id_references.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>

#include <cstdint>
#include <memory>

class TagEqualityTransformDefinition : public IntegrationTransformDefinition
{
public:
    static int staticTypeCode() { return 528; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    TagEqualityTransformDefinition();

    std::uint32_t tag() const { return m_tag; }
    void setTag(std::uint32_t value) { m_tag = value; }

    // Whether the definition names a tag of the set (one bit per tag id).
    bool referencesAny(const bitvector& tagIds) const;
    // For the tags of the set: sets the tag to none.
    void removeReferences(const bitvector& tagIds);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    std::uint32_t m_tag = TransformIdReferences::noObject;
};
