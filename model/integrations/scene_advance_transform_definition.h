// Advances the sink's space to the next scene, in order or at random, over every scene of the
// space, every scene but the Off scene, or the scenes of its list. On/Off to Scene; stored inside
// its binding under code 552.
#pragma once

#include "model/integrations/integration_transform_definition.h"
#include "model/integrations/transform_id_references.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>

#include <cstdint>
#include <memory>
#include <vector>

class SceneAdvanceTransformDefinition : public IntegrationTransformDefinition
{
public:
    enum class Content : std::uint8_t { AllScenes = 0, AllScenesExceptOff = 1, Custom = 2 };
    enum class Mode : std::uint8_t { Sequential = 0, Random = 1 };

    static int staticTypeCode() { return 552; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    SceneAdvanceTransformDefinition();

    const std::vector<std::uint32_t>& scenes() const { return m_scenes; }
    void setScenes(const std::vector<std::uint32_t>& ids) { m_scenes = ids; }
    Content content() const { return Content(m_content); }
    std::uint8_t storedContent() const { return m_content; }
    void setContent(Content value) { m_content = static_cast<std::uint8_t>(value); }
    Mode mode() const { return Mode(m_mode); }
    std::uint8_t storedMode() const { return m_mode; }
    void setMode(Mode value) { m_mode = static_cast<std::uint8_t>(value); }

    // Whether the definition names a scene of the set (one bit per scene id).
    bool referencesAny(const bitvector& sceneIds) const;
    // For the scenes of the set: removes them from the list; the others keep their order.
    void removeReferences(const bitvector& sceneIds);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    std::vector<std::uint32_t> m_scenes;
    std::uint8_t m_content = static_cast<std::uint8_t>(Content::AllScenes);
    std::uint8_t m_mode = static_cast<std::uint8_t>(Mode::Sequential);
};

Q_DECLARE_METATYPE(SceneAdvanceTransformDefinition::Content)
Q_DECLARE_METATYPE(SceneAdvanceTransformDefinition::Mode)
