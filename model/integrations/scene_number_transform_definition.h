// Gives the number assigned to the input scene; numbers lie within [minimum, maximum].
// Scene to Number; stored inside its binding under code 572.
#pragma once

#include "model/integrations/integration_transform_definition.h"
#include "model/integrations/transform_id_references.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>

class SceneNumberTransformDefinition : public IntegrationTransformDefinition
{
public:
    static int staticTypeCode() { return 572; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    SceneNumberTransformDefinition();

    std::int32_t minimum() const { return m_minimum; }
    std::int32_t maximum() const { return m_maximum; }
    const std::map<std::uint32_t, std::int32_t>& numbers() const { return m_numbers; }
    std::optional<std::int32_t> number(std::uint32_t sceneId) const;
    // Adds or replaces the number when it lies within the range; otherwise nothing.
    void setNumber(std::uint32_t sceneId, std::int32_t number);
    void clearNumber(std::uint32_t sceneId);
    // Stores a new range (unless maximum < minimum or nothing changes) and drops the
    // numbers outside it.
    void setRange(std::int32_t minimum, std::int32_t maximum);

    // Whether the definition names a scene of the set (one bit per scene id).
    bool referencesAny(const bitvector& sceneIds) const;
    // For the scenes of the set: removes their numbers.
    void removeReferences(const bitvector& sceneIds);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    std::int32_t m_minimum = std::numeric_limits<std::int32_t>::min();
    std::int32_t m_maximum = std::numeric_limits<std::int32_t>::max();
    std::map<std::uint32_t, std::int32_t> m_numbers;
};
