#include "model/trigger.h"

#include "protocols/dali/dali_part103_texts.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QChar>
#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

const Archive::ModelFactoryRegistrar
    triggerRegistrar(Trigger::staticTypeCode(),
                     &Archive::newInstance<Trigger, Archive::ObjectBase>);

// Archive versions at which the trigger's layout changed.
constexpr quint16 lastVersionWithLeadingType = 99;
constexpr quint16 firstVersionWithTaggedUserId = 300;
constexpr quint16 firstVersionWithOptionFlag = 150;
constexpr quint16 lastVersionWithInvertedOptionFlag = 154;

bool isPlaybackGroupTriggerType(std::int32_t type)
{
    return (type >= TRIGGER_TIMELINE_START && type <= TRIGGER_TIMELINE_RELEASED) ||
           type == TRIGGER_SCENE_STARTED || type == TRIGGER_SCENE_RELEASED;
}

} // namespace

bool Trigger::isDaliTrigger(std::int32_t type)
{
    return (type >= TRIGGER_DALI_INPUT && type <= TRIGGER_DALI_BALLAST_ERRORS) ||
           (type >= TRIGGER_DALI2_BUTTON_EVENT && type <= TRIGGER_DALI2_ILLUMINANCE_EVENT);
}

bool Trigger::isWkrTrigger(std::int32_t type)
{
    return type >= TRIGGER_WKR_BUTTON && type <= TRIGGER_WKR_INACTIVITY;
}

bool Trigger::targetsRemoteDevice(std::int32_t type, const RDKey& device)
{
    if (isWkrTrigger(type))
        return device.deviceType != RDKey::controllerItself &&
               device.deviceType != RDKey::anyDevice;
    switch (type) {
    case TRIGGER_DIGITAL_INPUT:
    case TRIGGER_ANALOG_INPUT:
    case TRIGGER_SERIAL_INPUT:
    case TRIGGER_MIDI_INPUT:
        return device.deviceType != RDKey::controllerItself;
    case TRIGGER_AUDIO_INPUT:
    case TRIGGER_REMOTE_DEVICE_ONLINE:
    case TRIGGER_REMOTE_DEVICE_OFFLINE:
    case TRIGGER_HJU_BUTTON:
        return true;
    default:
        return false;
    }
}

bool Trigger::sameFamily(std::int32_t a, std::int32_t b)
{
    const auto within = [&](std::int32_t first, std::int32_t last) {
        return a >= first && a <= last && b >= first && b <= last;
    };
    return within(TRIGGER_TIMELINE_START, TRIGGER_TIMELINE_RELEASED) ||
           within(TRIGGER_SERIAL_INPUT, TRIGGER_ETHERNET_INPUT) ||
           within(TRIGGER_SCENE_STARTED, TRIGGER_SCENE_RELEASED);
}

QString Trigger::controllerSerialText(std::uint32_t serial)
{
    if (serial == 0)
        return QCoreApplication::translate("Trigger", "Any controller");
    return QCoreApplication::translate("Trigger", "Controller %1").arg(serial);
}

QString Trigger::dali2SourceText(std::int32_t scheme, std::uint8_t address, std::uint8_t instance)
{
    constexpr std::uint8_t any = 255;
    if (address == any && instance == any)
        return QCoreApplication::translate("Trigger", "Any source");
    const auto number = [](std::uint8_t value) {
        return value == any ? QCoreApplication::translate("Trigger", "any")
                            : QString::number(value);
    };
    // Schemes without a name give an empty one here.
    const QString name =
        scheme >= 0 && scheme <= 4 ? Dali::Part103::eventSchemeName(scheme) : QString();
    QString source = number(address);
    if (scheme == 2)
        source += QLatin1Char('/') + number(instance);
    return name + QLatin1Char(' ') + source;
}

bool Trigger::sameDali2Source(const TriggerData& a, const TriggerData& b)
{
    return a.sourceScheme == b.sourceScheme && a.sourceAddress == b.sourceAddress &&
           a.sourceInstance == b.sourceInstance;
}

void Trigger::setComment(const QString& comment)
{
    m_comment = comment;
    m_comment.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

int Trigger::insertId(Ids& ids, std::uint32_t id, int index)
{
    if (index < 0 || std::size_t(index) >= ids.size()) {
        ids.push_back(id);
        return int(ids.size()) - 1;
    }
    ids.insert(std::next(ids.begin(), index), id);
    return index;
}

int Trigger::removeId(Ids& ids, std::uint32_t id)
{
    const int index = indexOf(ids, id);
    if (index >= 0)
        ids.erase(std::next(ids.begin(), index));
    return index;
}

int Trigger::indexOf(const Ids& ids, std::uint32_t id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : int(std::distance(ids.begin(), found));
}

std::int32_t Trigger::daliInterfaceId() const
{
    return isDaliTrigger(m_data.type()) ? m_data.interface : -1;
}

void Trigger::setDaliInterfaceId(std::int32_t interfaceId)
{
    if (isDaliTrigger(m_data.type()))
        m_data.interface = interfaceId;
}

std::uint16_t Trigger::daliAddress() const
{
    const std::int32_t type = m_data.type();
    return type == TRIGGER_DALI_BALLAST_ERRORS || type == TRIGGER_DALI_INPUT ? m_data.address
                                                                             : 0xFFFF;
}

void Trigger::setDaliAddress(std::uint16_t address)
{
    const std::int32_t type = m_data.type();
    if (type == TRIGGER_DALI_BALLAST_ERRORS || type == TRIGGER_DALI_INPUT)
        m_data.address = address;
}

std::int32_t Trigger::playbackGroupId() const
{
    return isPlaybackGroupTriggerType(m_data.type()) ? std::int32_t(m_data.group) : -1;
}

void Trigger::setPlaybackGroupId(std::int32_t groupId)
{
    if (isPlaybackGroupTriggerType(m_data.type()))
        m_data.group = std::uint32_t(groupId);
}

std::uint16_t Trigger::ioModuleTemplateIndex() const
{
    return m_data.ioModuleData() ? m_data.ioModuleData()->typeId : IoMTriggerData::noType;
}

std::int32_t Trigger::ioModuleInstanceId() const
{
    return m_data.ioModuleData() ? std::int32_t(m_data.ioModuleData()->instanceId) : -1;
}

void Trigger::setIoModuleInstanceId(std::int32_t instanceId)
{
    if (m_data.ioModuleData())
        m_data.ioModuleData()->instanceId = std::uint32_t(instanceId);
}

void Trigger::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userObjectId);
    out << m_comment << static_cast<quint8>(m_option) << m_consumesEvent << m_enabled
        << m_optionFlag;
    Archive::writeValue(out, m_conditionIds);
    Archive::writeValue(out, m_actionIds);
    m_data.write(out);
}

void Trigger::readIdentity(InStream& in, UserObjectId& userId, QString& comment)
{
    if (in.version < firstVersionWithTaggedUserId) {
        QString name;
        quint32 number = 0;
        in >> name >> comment >> number;
        Archive::StreamDetail::checkElement(in);
        userId = UserObjectId(number, name);
        return;
    }
    Archive::readValue(in, userId);
    in >> comment;
    Archive::StreamDetail::checkElement(in);
}

void Trigger::streamIn(InStream& in)
{
    // Nothing changes unless the whole record was read.
    TriggerData data;
    if (in.version <= lastVersionWithLeadingType) {
        quint8 type = 0;
        in >> type;
        Archive::StreamDetail::checkElement(in);
        data.setType(type);
    }
    UserObjectId userId;
    QString comment;
    readIdentity(in, userId, comment);
    quint8 option = 0;
    bool consumes = true, enabled = true;
    in >> option >> consumes >> enabled;
    bool flag = true;
    if (in.version >= firstVersionWithOptionFlag) {
        in >> flag;
        if (in.version <= lastVersionWithInvertedOptionFlag)
            flag = !flag;
    }
    Archive::StreamDetail::checkElement(in);
    Ids conditionIds, actionIds;
    Archive::readValue(in, conditionIds);
    Archive::readValue(in, actionIds);
    data.read(in);
    m_userObjectId = userId;
    m_comment = comment;
    m_option = option;
    m_consumesEvent = consumes;
    m_enabled = enabled;
    m_optionFlag = flag;
    m_conditionIds = std::move(conditionIds);
    m_actionIds = std::move(actionIds);
    m_data = std::move(data);
}

Trigger* Trigger::clone() const
{
    auto* copy = new Trigger(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
