#include "model/resource_keys.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    resourceKeysRegistrar(ResourceKeys::staticTypeCode(),
                          &Archive::newInstance<ResourceKeys, Archive::ObjectBase>);

} // namespace

QString ResourceKeys::nameFor(std::uint32_t key) const
{
    if (key == 0xFFFFFFFFu)
        return QString();
    const auto found = m_keys.find(key);
    return found == m_keys.end() ? QString() : found->second;
}

std::set<std::uint32_t> ResourceKeys::keysFor(const QString& name) const
{
    std::set<std::uint32_t> keys;
    for (const auto& entry : m_keys) {
        if (entry.second == name)
            keys.insert(entry.first);
    }
    return keys;
}

void ResourceKeys::streamOut(OutStream& out) const
{
    out << quint32(0);
    Archive::writeValue(out, m_keys);
}

void ResourceKeys::streamIn(InStream& in)
{
    quint32 skipped = 0;
    in >> skipped;
    Archive::StreamDetail::checkElement(in);
    Archive::readValue(in, m_keys);
}

ResourceKeys* ResourceKeys::clone() const
{
    auto* copy = new ResourceKeys(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
