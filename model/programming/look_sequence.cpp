#include "model/programming/look_sequence.h"

#include "archive/model_factory_registrar.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar lookSequenceRegistrar(LookSequence::staticTypeCode(),
                                                           &Archive::newInstance<LookSequence>);

} // namespace

const LookSequence::Values* LookSequence::find(std::uint32_t key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

void LookSequence::append(std::uint32_t key, std::uint32_t value)
{
    m_entries[key].push_back(value);
}

void LookSequence::closeLoops()
{
    for (auto& entry : m_entries) {
        if (!entry.second.empty())
            entry.second.push_back(entry.second.front());
    }
}

void LookSequence::write(OutStream& out) const
{
    Archive::writeValue(out, m_entries);
}

void LookSequence::read(InStream& in)
{
    Archive::readValue(in, m_entries);
}
