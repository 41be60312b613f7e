// Gives the level assigned to the input tag.
// Tag to Level; stored inside its binding under code 585.
#pragma once

#include "model/integrations/integration_transform_definition.h"
#include "model/integrations/transform_id_references.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class TagFractionTransformDefinition : public IntegrationTransformDefinition
{
public:
    static int staticTypeCode() { return 585; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    TagFractionTransformDefinition();

    const std::map<std::uint32_t, double>& levels() const { return m_levels; }
    std::optional<double> level(std::uint32_t tagId) const;
    // Adds or replaces, with no range check.
    void setLevel(std::uint32_t tagId, double level);
    void clearLevel(std::uint32_t tagId);

    // Whether the definition names a tag of the set (one bit per tag id).
    bool referencesAny(const bitvector& tagIds) const;
    // For the tags of the set: removes their levels.
    void removeReferences(const bitvector& tagIds);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    std::map<std::uint32_t, double> m_levels;
};
