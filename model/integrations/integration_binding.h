// One interaction of the installation: a source endpoint (the user texts say input) connected
// to a sink endpoint (output), optionally through a transform definition that converts the
// source's values into the sink's type. Kept in typed array 53; the interactions helper edits
// the bindings, and the interaction engine runs only those without problems.
//
// Stored as the source key and the sink key (block 521 each), then the transform in its
// polymorphic slot (its class's block, or block 18 for none), with no version gate.
#pragma once

#include "model/integrations/integration_property_key.h"
#include "model/integrations/integration_transform_definition.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>
#include <memory>

class IntegrationBinding : public Archive::ObjectBase
{
public:
    // Why a binding cannot run; no flag means it can.
    enum Problem : std::uint32_t {
        NoInput = 1,             // the source key is not complete
        NoOutput = 2,            // the sink key is not complete
        MissingProperties = 4,   // no transform, and the two value types differ
        InvalidProperties = 8,   // a transform whose input or output type does not fit
        SameInputAndOutput = 16, // the source key equals the sink key
        OutputIgnoresInput = 32  // no transform, Tag or Scene types, different providers
    };
    using Problems = std::uint32_t;

    static int staticTypeCode() { return 522; }

    const IntegrationPropertyKey& source() const { return m_source; }
    const IntegrationPropertyKey& sink() const { return m_sink; }
    // Store the key; a key that is not complete also drops the transform.
    void setSource(const IntegrationPropertyKey& key);
    void setSink(const IntegrationPropertyKey& key);

    // Null when values pass unchanged. The definition is shared with the binding's clones and
    // is never changed in place.
    const std::shared_ptr<const IntegrationTransformDefinition>& transform() const
    {
        return m_transform;
    }
    void setTransform(std::shared_ptr<const IntegrationTransformDefinition> transform)
    {
        m_transform = std::move(transform);
    }

    // The flags of Problem that hold; 0 when the binding can run.
    Problems problems() const;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    // Copies both keys and shares the transform definition.
    IntegrationBinding* clone() const override;

private:
    IntegrationPropertyKey m_source;
    IntegrationPropertyKey m_sink;
    std::shared_ptr<const IntegrationTransformDefinition> m_transform;
};

template <> inline Archive::ArrayId getArrayIdForType<IntegrationBinding>()
{
    return 53;
}
