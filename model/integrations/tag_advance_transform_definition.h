// Advances the sink's tag set to the next tag, in order or at random, over every tag of the set or
// the tags of its list. On/Off to Tag; stored inside its binding under code 551.
#pragma once

#include "model/integrations/integration_transform_definition.h"
#include "model/integrations/transform_id_references.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>

#include <cstdint>
#include <memory>
#include <vector>

class TagAdvanceTransformDefinition : public IntegrationTransformDefinition
{
public:
    enum class Content : std::uint8_t { AllTags = 0, Custom = 1 };
    enum class Mode : std::uint8_t { Sequential = 0, Random = 1 };

    static int staticTypeCode() { return 551; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    TagAdvanceTransformDefinition();

    const std::vector<std::uint32_t>& tags() const { return m_tags; }
    void setTags(const std::vector<std::uint32_t>& ids) { m_tags = ids; }
    // Any stored value other than 0 acts as Custom; the stored byte is kept.
    Content content() const { return m_content == 0 ? Content::AllTags : Content::Custom; }
    std::uint8_t storedContent() const { return m_content; }
    void setContent(Content value) { m_content = static_cast<std::uint8_t>(value); }
    Mode mode() const { return Mode(m_mode); }
    std::uint8_t storedMode() const { return m_mode; }
    void setMode(Mode value) { m_mode = static_cast<std::uint8_t>(value); }

    // Whether the definition names a tag of the set (one bit per tag id).
    bool referencesAny(const bitvector& tagIds) const;
    // For the tags of the set: removes them from the list; the others keep their order.
    void removeReferences(const bitvector& tagIds);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    std::vector<std::uint32_t> m_tags;
    std::uint8_t m_content = static_cast<std::uint8_t>(Content::AllTags);
    std::uint8_t m_mode = static_cast<std::uint8_t>(Mode::Sequential);
};

Q_DECLARE_METATYPE(TagAdvanceTransformDefinition::Content)
Q_DECLARE_METATYPE(TagAdvanceTransformDefinition::Mode)
