// Gives the tag at the position of the input number in its list; 0xFFFFFFFF assigns none.
// Number to Tag; stored inside its binding under code 622.
#pragma once

#include "model/integrations/integration_transform_definition.h"
#include "model/integrations/transform_id_references.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>

#include <cstdint>
#include <memory>
#include <vector>

class TagLookupTransformDefinition : public IntegrationTransformDefinition
{
public:
    static int staticTypeCode() { return 622; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    TagLookupTransformDefinition();

    const std::vector<std::uint32_t>& tags() const { return m_tags; }
    // Exactly count entries; new ones assign no tag, a shorter count drops the tail.
    void resize(std::uint32_t count);
    // Assigns the tag to a number inside the list; others change nothing.
    void setEntry(std::uint32_t position, std::uint32_t id);

    // Whether the definition names a tag of the set (one bit per tag id).
    bool referencesAny(const bitvector& tagIds) const;
    // For the tags of the set: removes them from the list; later entries move down one number.
    void removeReferences(const bitvector& tagIds);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    std::vector<std::uint32_t> m_tags;
};
