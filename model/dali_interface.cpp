#include "model/dali_interface.h"

#include "model/legacy_dali_patch_entry.h"
#include "model/legacy_streamed_data.h"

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
