#include "model/composition.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QString>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

const Archive::ModelFactoryRegistrar
    compositionRegistrar(Composition::staticTypeCode(),
                         &Archive::newInstance<Composition, Archive::ObjectBase>);

constexpr std::uint32_t compositionLastAddressable = 15;

// The first addressable instance of a target from the instance number on (upwards), or the last
// up to it (downwards); ContentTarget::noInstance when there is none.
std::uint32_t compositionInstanceFrom(const ContentTarget& target, std::uint32_t from, bool up)
{
    const auto& instances = target.instances;
    if (up) {
        if (from > compositionLastAddressable)
            return ContentTarget::noInstance;
        const auto it = instances.lower_bound(std::uint8_t(from));
        return it != instances.end() && it->first <= compositionLastAddressable
                   ? it->first
                   : ContentTarget::noInstance;
    }
    const auto it = instances.upper_bound(std::uint8_t(std::min(from, compositionLastAddressable)));
    return it == instances.begin() ? ContentTarget::noInstance : std::prev(it)->first;
}

} // namespace

std::uint8_t Composition::packAddress(std::uint32_t target, std::uint32_t instance)
{
    if (target > compositionLastAddressable || instance > compositionLastAddressable)
        return noAddress;
    return std::uint8_t(target * 16 + instance);
}

std::optional<ContentTarget> Composition::target(std::uint8_t number) const
{
    const auto it = m_targets.find(number);
    if (it == m_targets.end())
        return std::nullopt;
    return it->second;
}

ContentTarget* Composition::editTarget(std::uint8_t number)
{
    const auto it = m_targets.find(number);
    return it == m_targets.end() ? nullptr : &it->second;
}

bool Composition::insertTarget(std::uint8_t number, const ContentTarget& target)
{
    return m_targets.emplace(number, target).second;
}

std::uint8_t Composition::addInstance(std::uint8_t targetNumber, const QSize& size,
                                      const QPointF& position)
{
    if (targetNumber > compositionLastAddressable)
        return noAddress;
    auto it = m_targets.find(targetNumber);
    if (it == m_targets.end()) {
        ContentTarget target;
        target.size = size;
        it = m_targets.emplace(targetNumber, std::move(target)).first;
    }
    const int number = it->second.addInstance();
    if (number < 0)
        return noAddress;
    it->second.instances[std::uint8_t(number)].position = position;
    return packAddress(targetNumber, std::uint32_t(number));
}

void Composition::removeInstance(std::uint8_t address)
{
    const auto it = m_targets.find(targetOf(address));
    if (it == m_targets.end())
        return;
    it->second.removeInstance(instanceOf(address));
    if (it->second.instances.empty())
        m_targets.erase(it);
}

bool Composition::containsInstance(std::uint8_t address) const
{
    const auto it = m_targets.find(targetOf(address));
    return it != m_targets.end() && it->second.containsInstance(instanceOf(address));
}

std::uint8_t Composition::firstInstance() const
{
    for (const auto& [number, target] : m_targets) {
        const std::uint32_t instance = compositionInstanceFrom(target, 0, true);
        if (instance != ContentTarget::noInstance)
            return packAddress(number, instance);
    }
    return noAddress;
}

std::uint8_t Composition::lastInstance() const
{
    for (auto it = m_targets.rbegin(); it != m_targets.rend(); ++it) {
        const std::uint32_t instance =
            compositionInstanceFrom(it->second, compositionLastAddressable, false);
        if (instance != ContentTarget::noInstance)
            return packAddress(it->first, instance);
    }
    return noAddress;
}

std::uint8_t Composition::nextInstance(std::uint8_t address) const
{
    auto it = m_targets.find(targetOf(address));
    if (it == m_targets.end())
        return noAddress;
    std::uint32_t from = std::uint32_t(instanceOf(address)) + 1;
    for (; it != m_targets.end(); ++it, from = 0) {
        const std::uint32_t instance = compositionInstanceFrom(it->second, from, true);
        if (instance != ContentTarget::noInstance)
            return packAddress(it->first, instance);
    }
    return noAddress;
}

std::uint8_t Composition::previousInstance(std::uint8_t address) const
{
    const auto found = m_targets.find(targetOf(address));
    if (found == m_targets.end())
        return noAddress;
    const std::uint8_t own = instanceOf(address);
    if (own > 0) {
        const std::uint32_t instance = compositionInstanceFrom(found->second, own - 1u, false);
        if (instance != ContentTarget::noInstance)
            return packAddress(found->first, instance);
    }
    for (auto it = std::make_reverse_iterator(found); it != m_targets.rend(); ++it) {
        const std::uint32_t instance =
            compositionInstanceFrom(it->second, compositionLastAddressable, false);
        if (instance != ContentTarget::noInstance)
            return packAddress(it->first, instance);
    }
    return noAddress;
}

int Composition::instanceCount() const
{
    int count = 0;
    for (const auto& entry : m_targets)
        count += int(entry.second.instances.size());
    return count;
}

bool Composition::operator==(const Composition& other) const
{
    return m_userId == other.m_userId && m_controllerId == other.m_controllerId &&
           m_targets == other.m_targets;
}

void Composition::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    out << static_cast<quint32>(m_controllerId);
    Archive::writeValue(out, m_targets);
}

void Composition::streamIn(InStream& in)
{
    readVersionedUserId(in, 300, UserObjectId::NameThenNumber, m_userId);
    quint32 controller = 0;
    in >> controller;
    Archive::StreamDetail::checkElement(in);
    m_controllerId = controller;
    m_targets.clear();
    if (in.version < 62)
        return;
    // A target number read twice reads over the same target.
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        quint8 number = 0;
        in >> number;
        Archive::StreamDetail::checkElement(in);
        in.readOpeningTag(ContentTarget::staticTypeCode());
        m_targets[number].read(in);
        in.readClosingTag(ContentTarget::staticTypeCode());
    }
    in.readClosingTag(Archive::Codes::Map);
}

Composition* Composition::clone() const
{
    auto* copy = new Composition(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
