// The parameter record of the preset type "Particle": the element's `ParticleSystem`, streamed
// in its own block (273) right after the value's type and template id.
#pragma once

#include "model/programming/particle_system.h"
#include "model/programming/preset_parameter_record.h"

class ParticleParams : public PresetParameterRecord
{
public:
    std::unique_ptr<PresetParameterRecord> clone() const override;
    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool equals(const PresetParameterRecord& other) const override;
    void mergeMixed(const PresetParameterRecord& other) override;
    void applyDefined(const PresetParameterRecord& merged) override;
    // Every member shapes the rendered frames.
    bool frameArrayDiffers(const PresetParameterRecord& other) const override;

    ParticleSystem system;
};
