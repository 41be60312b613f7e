#include "model/dali_interface.h"

#include "model/legacy_dali_patch_entry.h"
#include "model/legacy_streamed_data.h"

#include "protocols/dali_addressing.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <vector>

namespace {

const Archive::ModelFactoryRegistrar
    daliInterfaceRegistrar(DaliInterface::staticTypeCode(),
                           &Archive::newInstance<DaliInterface, Archive::ObjectBase>);

constexpr quint16 firstInterfaceVersionWithTaggedUserId = 300;
constexpr quint16 lastInterfaceVersionWithPatchList = 363;
constexpr quint16 lastInterfaceVersionWithPlainPatchList = 165;
constexpr quint16 lastInterfaceVersionWithOneGroupMap = 610;
constexpr int vectorTag = 6;
constexpr std::uint32_t controlDeviceGroupCount = 32;
constexpr int groupAddressType = 2;

int groupLimit(std::uint8_t frameType)
{
    return Dali::addressCount(frameType, groupAddressType);
}

} // namespace

DaliInterface::DaliInterface()
{
    Groups& instanceGroups = m_groups[controlDeviceFrame];
    for (std::uint32_t number = 0; number < controlDeviceGroupCount; ++number)
        instanceGroups[number] = DaliGroup();
}

const DaliInterface::Groups& DaliInterface::groups(std::uint8_t frameType) const
{
    static const Groups none;
    const auto found = m_groups.find(frameType);
    return found == m_groups.end() ? none : found->second;
}

bool DaliInterface::hasGroup(std::uint8_t frameType, std::uint32_t number) const
{
    const Groups& ofType = groups(frameType);
    return ofType.find(number) != ofType.end();
}

void DaliInterface::setGroup(std::uint8_t frameType, std::uint32_t number, const DaliGroup& group)
{
    m_groups[frameType][number] = group;
}

bool DaliInterface::canCreateGroup(std::uint8_t frameType, int number) const
{
    if (frameType == controlDeviceFrame)
        return false;
    const int limit = groupLimit(frameType);
    if (groupCount(frameType) >= limit)
        return false;
    if (number == -1)
        return true;
    if (number < 0 || number >= limit)
        return false;
    return !hasGroup(frameType, std::uint32_t(number));
}

int DaliInterface::createGroup(std::uint8_t frameType, int number)
{
    if (!canCreateGroup(frameType, number))
        return -1;
    Groups& ofType = m_groups[frameType];
    if (number == -1) {
        std::uint32_t free = 0;
        for (const auto& entry : ofType) {
            if (entry.first != free)
                break;
            ++free;
        }
        number = int(free);
    }
    ofType[std::uint32_t(number)] = DaliGroup();
    return number;
}

int DaliInterface::groupCount(std::uint8_t frameType) const
{
    return int(groups(frameType).size());
}

DaliGroup DaliInterface::takeGroup(std::uint8_t frameType, std::uint32_t number)
{
    const auto ofType = m_groups.find(frameType);
    if (ofType == m_groups.end())
        return DaliGroup();
    const auto found = ofType->second.find(number);
    if (found == ofType->second.end())
        return DaliGroup();
    DaliGroup taken = found->second;
    ofType->second.erase(found);
    return taken;
}

const DaliTestSchedule& DaliInterface::testSchedule(int kind) const
{
    return m_testSettings.testSchedule(kind);
}

void DaliInterface::setTestSchedule(int kind, const DaliTestSchedule& schedule)
{
    m_testSettings.setTestSchedule(kind, schedule);
}

const DaliDeviceInstances&
DaliInterface::deviceInstances(const Dali::Part103::Address& address) const
{
    static const DaliDeviceInstances none;
    const auto found = m_devices.find(address.value());
    return found == m_devices.end() ? none : found->second;
}

DaliDeviceInstances& DaliInterface::deviceAt(const Dali::Part103::Address& address)
{
    return m_devices[address.value()];
}

void DaliInterface::setDeviceInstances(const Dali::Part103::Address& address,
                                       const DaliDeviceInstances& instances)
{
    deviceAt(address) = instances;
}

QString DaliInterface::deviceDescription(const Dali::Part103::Address& address) const
{
    const auto found = m_devices.find(address.value());
    return found == m_devices.end() ? QString() : found->second.description();
}

bool DaliInterface::hasApplicationController(const Dali::Part103::Address& address) const
{
    return (deviceInstances(address).flags() & DaliDeviceInstances::applicationControllerFlag) != 0;
}

std::uint8_t DaliInterface::instanceCount(const Dali::Part103::Address& address) const
{
    return deviceInstances(address).instanceCount();
}

void DaliInterface::setInstanceCount(const Dali::Part103::Address& address, std::uint8_t count)
{
    deviceAt(address).reset(count);
}

DaliInstanceInfo DaliInterface::instance(const Dali::Part103::Address& address,
                                         std::uint16_t instance) const
{
    return deviceInstances(address).instance(std::uint8_t(instance >> 8));
}

void DaliInterface::setInstanceType(const Dali::Part103::Address& address, std::uint16_t instance,
                                    std::uint8_t type)
{
    deviceAt(address).setInstanceType(std::uint8_t(instance >> 8), type);
}

void DaliInterface::setInstanceEnabled(const Dali::Part103::Address& address,
                                       std::uint16_t instance, bool enabled)
{
    deviceAt(address).setInstanceEnabled(instance, enabled);
}

void DaliInterface::setInstancePrimaryGroup(const Dali::Part103::Address& address,
                                            std::uint16_t instance, std::uint16_t group)
{
    deviceAt(address).setInstancePrimaryGroup(instance, group);
}

void DaliInterface::setInstanceEventScheme(const Dali::Part103::Address& address,
                                           std::uint16_t instance, std::int32_t scheme)
{
    deviceAt(address).setInstanceEventScheme(instance, scheme);
}

void DaliInterface::setInstanceEventPriority(const Dali::Part103::Address& address,
                                             std::uint16_t instance, std::uint8_t priority)
{
    deviceAt(address).setInstanceEventPriority(instance, priority);
}

void DaliInterface::setInstanceEventFilter(const Dali::Part103::Address& address,
                                           std::uint16_t instance, std::uint16_t filterType,
                                           std::uint32_t filter)
{
    deviceAt(address).setInstanceEventFilter(instance, filterType, filter);
}

bool DaliInterface::moveDeviceInstances(const Dali::Part103::Address& from,
                                        const Dali::Part103::Address& to)
{
    const auto source = m_devices.find(from.value());
    if (source == m_devices.end())
        return false;
    if (from.value() == to.value())
        return true;
    const auto target = m_devices.find(to.value());
    if (target == m_devices.end()) {
        m_devices[to.value()] = std::move(source->second);
        m_devices.erase(from.value());
    } else {
        std::swap(source->second, target->second);
    }
    return true;
}

void DaliInterface::readLegacyPatchList(InStream& in)
{
    std::vector<LegacyDaliPatchEntry> entries;
    in.readOpeningTag(vectorTag);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        LegacyDaliPatchEntry entry;
        if (in.version > lastInterfaceVersionWithPlainPatchList) {
            in.readOpeningTag(LegacyDaliPatchEntry::staticTypeCode());
            entry.streamIn(in);
            in.readClosingTag(LegacyDaliPatchEntry::staticTypeCode());
        } else {
            quint32 fixtureId = 0;
            in >> fixtureId;
            Archive::StreamDetail::checkElement(in);
            entry = LegacyDaliPatchEntry(fixtureId, 1);
        }
        entries.push_back(entry);
    }
    in.readClosingTag(vectorTag);
    if (const std::shared_ptr<LegacyStreamedData> legacy = LegacyStreamedData::fromStream(in))
        legacy->daliPatchLists[LegacyStreamedData::objectIdOf(in)] = std::move(entries);
}

void DaliInterface::readGroupMaps(InStream& in)
{
    quint8 frameTypes = 0;
    in >> frameTypes;
    Archive::StreamDetail::checkElement(in);
    for (quint8 i = 0; i < frameTypes; ++i) {
        quint8 frameType = 0;
        in >> frameType;
        Archive::StreamDetail::checkElement(in);
        Groups read;
        Archive::readValue(in, read);
        m_groups[frameType] = std::move(read);
    }
}

void DaliInterface::streamIn(InStream& in)
{
    if (in.version < firstInterfaceVersionWithTaggedUserId) {
        quint32 number = 0;
        QString name;
        in >> number >> name;
        Archive::StreamDetail::checkElement(in);
        m_userObjectId = UserObjectId(number, name);
    } else {
        Archive::readValue(in, m_userObjectId);
    }
    if (in.version <= lastInterfaceVersionWithPatchList)
        readLegacyPatchList(in);
    if (in.version > lastInterfaceVersionWithOneGroupMap) {
        readGroupMaps(in);
        DevicesByAddress devices;
        Archive::readValue(in, devices);
        m_devices = std::move(devices);
    } else {
        Groups controlGear;
        Archive::readValue(in, controlGear);
        m_groups[controlGearFrame] = std::move(controlGear);
    }
    bool flag = false;
    in >> flag;
    Archive::StreamDetail::checkElement(in);
    m_interfaceFlag = flag;
    Archive::readValue(in, m_testSettings);
}

void DaliInterface::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userObjectId);
    out << static_cast<quint8>(m_groups.size());
    for (const auto& [frameType, groups] : m_groups) {
        out << static_cast<quint8>(frameType);
        Archive::writeValue(out, groups);
    }
    Archive::writeValue(out, m_devices);
    out << m_interfaceFlag;
    Archive::writeValue(out, m_testSettings);
}

DaliInterface* DaliInterface::clone() const
{
    auto* copy = new DaliInterface(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
