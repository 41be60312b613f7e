#include "model/programming/particle_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    particleParamsRegistrar(ParticlePresetType,
                            &PresetParameterRecords::makeRecord<ParticleParams>);

const ParticleSystem& particleSystemOf(const PresetParameterRecord& record)
{
    return static_cast<const ParticleParams&>(record).system;
}

} // namespace

std::unique_ptr<PresetParameterRecord> ParticleParams::clone() const
{
    return std::make_unique<ParticleParams>(*this);
}

void ParticleParams::read(InStream& in)
{
    Archive::readValue(in, system);
}

void ParticleParams::write(OutStream& out) const
{
    Archive::writeValue(out, system);
}

bool ParticleParams::equals(const PresetParameterRecord& other) const
{
    return system == particleSystemOf(other);
}

void ParticleParams::mergeMixed(const PresetParameterRecord& other)
{
    system.mergeMixed(particleSystemOf(other));
}

void ParticleParams::applyDefined(const PresetParameterRecord& merged)
{
    system.applyDefined(particleSystemOf(merged));
}

bool ParticleParams::frameArrayDiffers(const PresetParameterRecord& other) const
{
    return system != particleSystemOf(other);
}
