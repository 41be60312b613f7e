#include "model/io_m_type_tracker.h"

#include "model/io_module.h"

#include "archive/const_object_ptr.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QUuid>

namespace {

const Archive::ModelFactoryRegistrar
    ioMTypeTrackerRegistrar(IoMTypeTracker::staticTypeCode(),
                            &Archive::newInstance<IoMTypeTracker, Archive::ObjectBase>);

constexpr quint16 lastVersionWithModuleUuidMap = 121;

} // namespace

void IoMTypeTracker::initialise(std::uint32_t triggers, std::uint32_t conditions,
                                std::uint32_t actions)
{
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {
        {16, triggers}, {17, conditions}, {18, actions}};
    for (const auto& size : sizes) {
        if (m_freeIds.count(size.first) == 0) {
            Bits bits(size.second);
            bits.set();
            m_freeIds.emplace(size.first, std::move(bits));
        }
    }
}

std::uint16_t IoMTypeTracker::allocateId(std::uint32_t kind, std::int32_t moduleId)
{
    const auto found = m_freeIds.find(kind);
    if (found == m_freeIds.end())
        return noTypeId;
    Bits& bits = found->second;
    const std::size_t first = bits.find_first();
    // Ids are 16-bit; 0xFFFF itself means "none".
    if (first == Bits::npos || first >= noTypeId)
        return noTypeId;
    const auto id = static_cast<std::uint16_t>(first);
    m_typeOwners[IoMTypeKey(kind, id)] = std::uint32_t(moduleId);
    bits.reset(first);
    return id;
}

void IoMTypeTracker::registerModule(std::int32_t moduleId, int dbId)
{
    const auto module = Archive::findCurrentObject<IoModule>(Archive::ObjectId(moduleId), dbId);
    if (!module)
        return;
    for (const auto& entry : module->templateIndices()) {
        const IoMTypeKey& key = entry.first;
        m_typeOwners[key] = std::uint32_t(moduleId);
        Bits& bits = m_freeIds[key.kind];
        if (key.id < bits.size())
            bits.reset(key.id);
    }
}

void IoMTypeTracker::releaseModule(std::int32_t moduleId, int dbId)
{
    const auto module = Archive::findObject<IoModule>(Archive::ObjectId(moduleId), dbId);
    if (!module)
        return;
    for (const auto& entry : module->templateIndices()) {
        const IoMTypeKey& key = entry.first;
        m_typeOwners.erase(key);
        Bits& bits = m_freeIds[key.kind];
        if (key.id < bits.size())
            bits.set(key.id);
    }
}

std::int32_t IoMTypeTracker::ownerOf(const IoMTypeKey& key) const
{
    const auto found = m_typeOwners.find(key);
    return found == m_typeOwners.end() ? -1 : std::int32_t(found->second);
}

void IoMTypeTracker::streamIn(InStream& in)
{
    Archive::readValue(in, m_typeOwners);
    if (in.version <= lastVersionWithModuleUuidMap) {
        std::map<QUuid, quint32> discarded;
        Archive::readValue(in, discarded);
    }
    Archive::readValue(in, m_freeIds);
}

void IoMTypeTracker::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_typeOwners);
    Archive::writeValue(out, m_freeIds);
}

IoMTypeTracker* IoMTypeTracker::clone() const
{
    auto* copy = new IoMTypeTracker(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
