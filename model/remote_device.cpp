#include "model/remote_device.h"

#include "protocols/device_types.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QChar>
#include <QtEndian>

#include <algorithm>

namespace {

const Archive::ModelFactoryRegistrar
    remoteDeviceRegistrar(RemoteDevice::staticTypeCode(),
                          &Archive::newInstance<RemoteDevice, Archive::ObjectBase>);

// The first archive versions with the name, the serial number map, the I/O unit words, the
// first and the last two I/O flags, the DMX node port settings and the hold-last-look flag.
constexpr quint16 remoteDeviceNameVersion = 300;
constexpr quint16 remoteDeviceSerialMapVersion = 138;
constexpr quint16 remoteDeviceIoWordsVersion = 104;
constexpr quint16 remoteDeviceIoFlag1Version = 93;
constexpr quint16 remoteDeviceIoFlags34Version = 126;
constexpr quint16 remoteDevicePortModeVersion = 269;
constexpr quint16 remoteDeviceHoldLastLookVersion = 394;

bool remoteDeviceIsIoUnit(std::uint8_t type)
{
    return type >= 101 && type <= 103;
}

// MUV 80 and MUV 44: the two words and the first flag.
bool remoteDeviceHasIoWords(std::uint8_t type)
{
    return type == 101 || type == 102;
}

bool remoteDeviceIsButtonPanel(std::uint8_t type)
{
    return type == 104 || type == 107;
}

bool remoteDeviceIsDmxNode(std::uint8_t type)
{
    return type == 109 || type == 110 || type == 114;
}

bool remoteDeviceIsGnvScreen(std::uint8_t type)
{
    return type >= 111 && type <= 113;
}

bool remoteDeviceIsWkqPanel(std::uint8_t type)
{
    return type >= 116 && type <= 118;
}

constexpr std::uint8_t remoteDeviceMuvA = 105;
constexpr std::uint8_t muvAAudioInput = 1;
constexpr std::uint8_t muvATimecodeInput = 2;

} // namespace

RemoteDevice::RemoteDevice()
{
    m_serialNumbers.emplace(0, QString());
}

RemoteDevice::RemoteDevice(const RDKey& key) : m_key(key)
{
    m_serialNumbers.emplace(0, QString());
    applyTypeDefaults();
}

void RemoteDevice::applyTypeDefaults()
{
    TypeRecord& r = m_record;
    const std::uint8_t type = deviceType();
    if (remoteDeviceIsIoUnit(type)) {
        r.ioMode = 1;
        r.ioWord = 0x00960000u;
        r.ioByte1 = 8;
        r.ioByte2 = 1;
        r.ioByte3 = 0;
        const std::size_t inputs = static_cast<std::size_t>(DeviceTypes::inputCount(type));
        for (std::size_t i = 0; i < ioChannelCount; ++i)
            r.channels[i] = i < inputs ? IoChannel{2, 0, 50} : IoChannel{1, 0, 0};
    } else if (remoteDeviceIsButtonPanel(type)) {
        r.panelMode = 0;
        r.wordA = 500;
        r.wordB = 200;
        for (std::size_t i = 0; i < buttonCount(); ++i)
            r.buttons[i] = ButtonEntry{0, 255};
    } else if (type == remoteDeviceMuvA) {
        r.inputMode = muvAAudioInput;
        r.audioBandCount = 5;
        r.audioSetting2 = 255;
        r.audioSetting3 = 5;
        r.audioFlag = 1;
    } else if (remoteDeviceIsGnvScreen(type)) {
        r.stationId = noId;
    } else if (remoteDeviceIsWkqPanel(type)) {
        r.storedIpAddress = noIpAddress;
        r.panelByte1 = 50;
        r.panelByte2 = 25;
        r.panelWord1 = 1;
        r.panelWord2 = 3;
        r.panelFlag1 = 1;
        r.panelFlag2 = 1;
    }
    r.daliInterfaceIds.fill(noId);
}

std::uint8_t RemoteDevice::maxDeviceNumberForType(std::uint8_t deviceType)
{
    if (remoteDeviceIsGnvScreen(deviceType) || remoteDeviceIsWkqPanel(deviceType))
        return 0;
    if (deviceType == 114 || deviceType == 115)
        return 4;
    return 15;
}

void RemoteDevice::setTouchPanelType(std::uint8_t deviceType)
{
    if (isWkqPanel() && remoteDeviceIsWkqPanel(deviceType))
        m_key.deviceType = deviceType;
}

void RemoteDevice::setName(const QString& name)
{
    m_name = QString(name).replace(QChar(0x0A), QChar(0x20));
}

// ---- Serial numbers -------------------------------------------------------------------------

QString RemoteDevice::serialNumber(std::uint32_t index) const
{
    const auto it = m_serialNumbers.find(index);
    return it != m_serialNumbers.end() ? it->second : QString();
}

void RemoteDevice::setSerialNumber(const QString& serialNumber, std::uint32_t index)
{
    m_serialNumbers[index] = serialNumber;
}

void RemoteDevice::clearSerialNumber(std::uint32_t index)
{
    if (index == 0)
        m_serialNumbers[0].clear();
    else
        m_serialNumbers.erase(index);
}

void RemoteDevice::resetSerialNumbers()
{
    m_serialNumbers.clear();
    m_serialNumbers.emplace(0, QString());
}

bool RemoteDevice::usesSerialNumberAddressing() const
{
    return isTouchDevice() || deviceNumber() > maxDeviceNumberForType(deviceType());
}

// ---- Type questions -------------------------------------------------------------------------

bool RemoteDevice::isIoUnit() const
{
    return remoteDeviceIsIoUnit(deviceType());
}

bool RemoteDevice::isButtonPanel() const
{
    return remoteDeviceIsButtonPanel(deviceType());
}

bool RemoteDevice::isMuvA() const
{
    return deviceType() == remoteDeviceMuvA;
}

bool RemoteDevice::isDmxNode() const
{
    return remoteDeviceIsDmxNode(deviceType());
}

bool RemoteDevice::isGnvScreen() const
{
    return remoteDeviceIsGnvScreen(deviceType());
}

bool RemoteDevice::isWkqPanel() const
{
    return remoteDeviceIsWkqPanel(deviceType());
}

bool RemoteDevice::isTouchDevice() const
{
    return isGnvScreen() || isWkqPanel();
}

bool RemoteDevice::hasIoWords() const
{
    return remoteDeviceHasIoWords(deviceType());
}

// ---- I/O units ------------------------------------------------------------------------------

std::uint8_t RemoteDevice::ioMode() const
{
    return isIoUnit() ? m_record.ioMode : 0;
}

void RemoteDevice::setIoMode(std::uint8_t mode)
{
    if (isIoUnit())
        m_record.ioMode = mode;
}

std::uint32_t RemoteDevice::ioWord() const
{
    return isIoUnit() ? m_record.ioWord : 0;
}

void RemoteDevice::setIoWord(std::uint32_t word)
{
    if (isIoUnit())
        m_record.ioWord = word;
}

std::uint8_t RemoteDevice::ioByte1() const
{
    return isIoUnit() ? m_record.ioByte1 : 0;
}

void RemoteDevice::setIoByte1(std::uint8_t value)
{
    if (isIoUnit())
        m_record.ioByte1 = value;
}

std::uint8_t RemoteDevice::ioByte2() const
{
    return isIoUnit() ? m_record.ioByte2 : 0;
}

void RemoteDevice::setIoByte2(std::uint8_t value)
{
    if (isIoUnit())
        m_record.ioByte2 = value;
}

std::uint8_t RemoteDevice::ioByte3() const
{
    return isIoUnit() ? m_record.ioByte3 : 0;
}

void RemoteDevice::setIoByte3(std::uint8_t value)
{
    if (isIoUnit())
        m_record.ioByte3 = value;
}

RemoteDevice::IoChannel RemoteDevice::ioChannel(std::size_t index) const
{
    return isIoUnit() && index < ioChannelCount ? m_record.channels[index] : IoChannel();
}

void RemoteDevice::setIoChannel(std::size_t index, const IoChannel& channel)
{
    if (isIoUnit() && index < ioChannelCount)
        m_record.channels[index] = channel;
}

bool RemoteDevice::hasInput(std::uint32_t index) const
{
    return hasIoWords() &&
           index < static_cast<std::uint32_t>(DeviceTypes::inputCount(deviceType()));
}

bool RemoteDevice::ioFlag1() const
{
    return hasIoWords() && m_record.ioFlag1;
}

void RemoteDevice::setIoFlag1(bool flag)
{
    if (hasIoWords())
        m_record.ioFlag1 = flag;
}

bool RemoteDevice::ioFlag2() const
{
    return isIoUnit() && m_record.ioFlag2;
}

void RemoteDevice::setIoFlag2(bool flag)
{
    if (isIoUnit())
        m_record.ioFlag2 = flag;
}

bool RemoteDevice::ioFlag3() const
{
    return isIoUnit() && m_record.ioFlag3;
}

void RemoteDevice::setIoFlag3(bool flag)
{
    if (isIoUnit())
        m_record.ioFlag3 = flag;
}

bool RemoteDevice::ioFlag4() const
{
    return isIoUnit() && m_record.ioFlag4;
}

void RemoteDevice::setIoFlag4(bool flag)
{
    if (isIoUnit())
        m_record.ioFlag4 = flag;
}

std::uint16_t RemoteDevice::wordA() const
{
    return hasIoWords() || isButtonPanel() ? m_record.wordA : 0;
}

void RemoteDevice::setWordA(std::uint16_t word)
{
    if (hasIoWords() || isButtonPanel())
        m_record.wordA = word;
}

std::uint16_t RemoteDevice::wordB() const
{
    return hasIoWords() || isButtonPanel() ? m_record.wordB : 0;
}

void RemoteDevice::setWordB(std::uint16_t word)
{
    if (hasIoWords() || isButtonPanel())
        m_record.wordB = word;
}

// ---- Button panels --------------------------------------------------------------------------

std::uint8_t RemoteDevice::panelMode() const
{
    return isButtonPanel() ? m_record.panelMode : 0;
}

void RemoteDevice::setPanelMode(std::uint8_t mode)
{
    if (isButtonPanel())
        m_record.panelMode = mode;
}

std::size_t RemoteDevice::buttonCount() const
{
    return static_cast<std::size_t>(DeviceTypes::buttonCount(deviceType()));
}

RemoteDevice::ButtonEntry RemoteDevice::buttonEntry(std::uint32_t index) const
{
    return index < buttonCount() ? m_record.buttons[index] : ButtonEntry();
}

void RemoteDevice::setButtonEntry(std::uint32_t index, const ButtonEntry& entry)
{
    if (index < buttonCount())
        m_record.buttons[index] = entry;
}

// ---- MUV A ----------------------------------------------------------------------------------

std::uint8_t RemoteDevice::inputMode() const
{
    return isMuvA() ? m_record.inputMode : 0;
}

void RemoteDevice::setInputMode(std::uint8_t mode)
{
    if (isMuvA())
        m_record.inputMode = mode;
}

std::uint8_t RemoteDevice::audioBandCount() const
{
    return isMuvA() ? m_record.audioBandCount : 0;
}

void RemoteDevice::setAudioBandCount(std::uint8_t count)
{
    if (isMuvA())
        m_record.audioBandCount = count;
}

std::uint8_t RemoteDevice::audioSetting2() const
{
    return isMuvA() ? m_record.audioSetting2 : 0;
}

void RemoteDevice::setAudioSetting2(std::uint8_t value)
{
    if (isMuvA())
        m_record.audioSetting2 = value;
}

std::uint8_t RemoteDevice::audioSetting3() const
{
    return isMuvA() ? m_record.audioSetting3 : 0;
}

void RemoteDevice::setAudioSetting3(std::uint8_t value)
{
    if (isMuvA())
        m_record.audioSetting3 = value;
}

bool RemoteDevice::audioFlag() const
{
    return isMuvA() && m_record.audioFlag != 0;
}

void RemoteDevice::setAudioFlag(bool flag)
{
    if (isMuvA())
        m_record.audioFlag = flag ? 1 : 0;
}

std::uint8_t RemoteDevice::inputBus() const
{
    return isMuvA() ? m_record.inputBus : 0;
}

void RemoteDevice::setInputBus(std::uint8_t bus)
{
    if (isMuvA())
        m_record.inputBus = bus;
}

std::uint8_t RemoteDevice::timecodeBus() const
{
    return isMuvA() ? m_record.timecodeBus : 0;
}

void RemoteDevice::setTimecodeBus(std::uint8_t bus)
{
    if (isMuvA())
        m_record.timecodeBus = bus;
}

// ---- DALI units -----------------------------------------------------------------------------

std::size_t RemoteDevice::daliInterfaceCount() const
{
    return static_cast<std::size_t>(DeviceTypes::daliBusCount(deviceType()));
}

std::uint32_t RemoteDevice::daliInterfaceId(std::uint32_t index) const
{
    return index < daliInterfaceCount() ? m_record.daliInterfaceIds[index] : noId;
}

void RemoteDevice::setDaliInterfaceId(std::uint32_t index, std::uint32_t id)
{
    if (index < daliInterfaceCount())
        m_record.daliInterfaceIds[index] = id;
}

bool RemoteDevice::usesDaliInterface(std::uint32_t id) const
{
    if (id == noId)
        return false;
    const auto begin = m_record.daliInterfaceIds.begin();
    return std::find(begin, begin + daliInterfaceCount(), id) != begin + daliInterfaceCount();
}

// ---- Ethernet-DMX nodes ---------------------------------------------------------------------

std::uint8_t RemoteDevice::portMode() const
{
    return isDmxNode() ? m_record.portMode : 0;
}

void RemoteDevice::setPortMode(std::uint8_t mode)
{
    if (isDmxNode())
        m_record.portMode = mode;
}

std::uint8_t RemoteDevice::sdiFormat() const
{
    return isDmxNode() ? m_record.sdiFormat : 0;
}

void RemoteDevice::setSdiFormat(std::uint8_t format)
{
    if (isDmxNode())
        m_record.sdiFormat = format;
}

QString RemoteDevice::sdiFormatText() const
{
    return sdiFormat() == ultraDmxFormat ? QStringLiteral("UltraDMX") : QStringLiteral("SDI");
}

bool RemoteDevice::getFqwHoldLastLookEnabled() const
{
    return isDmxNode() && m_record.fqwHoldLastLookEnabled != 0;
}

void RemoteDevice::setFqwHoldLastLookEnabled(bool enabled)
{
    if (isDmxNode())
        m_record.fqwHoldLastLookEnabled = enabled ? 1 : 0;
}

// ---- Touch screens and touch panels ---------------------------------------------------------

std::uint32_t RemoteDevice::stationId() const
{
    return isGnvScreen() ? m_record.stationId : noId;
}

void RemoteDevice::setStationId(std::uint32_t stationId)
{
    if (isGnvScreen())
        m_record.stationId = stationId;
}

std::uint8_t RemoteDevice::panelByte1() const
{
    return isWkqPanel() ? m_record.panelByte1 : 0;
}

void RemoteDevice::setPanelByte1(std::uint8_t value)
{
    if (isWkqPanel())
        m_record.panelByte1 = value;
}

std::uint8_t RemoteDevice::panelByte2() const
{
    return isWkqPanel() ? m_record.panelByte2 : 0;
}

void RemoteDevice::setPanelByte2(std::uint8_t value)
{
    if (isWkqPanel())
        m_record.panelByte2 = value;
}

std::uint32_t RemoteDevice::panelWord1() const
{
    return isWkqPanel() ? m_record.panelWord1 : 0;
}

void RemoteDevice::setPanelWord1(std::uint32_t value)
{
    if (isWkqPanel())
        m_record.panelWord1 = value;
}

std::uint32_t RemoteDevice::panelWord2() const
{
    return isWkqPanel() ? m_record.panelWord2 : 0;
}

void RemoteDevice::setPanelWord2(std::uint32_t value)
{
    if (isWkqPanel())
        m_record.panelWord2 = value;
}

bool RemoteDevice::panelFlag1() const
{
    return isWkqPanel() && m_record.panelFlag1 != 0;
}

void RemoteDevice::setPanelFlag1(bool flag)
{
    if (isWkqPanel())
        m_record.panelFlag1 = flag ? 1 : 0;
}

bool RemoteDevice::panelFlag2() const
{
    return isWkqPanel() && m_record.panelFlag2 != 0;
}

void RemoteDevice::setPanelFlag2(bool flag)
{
    if (isWkqPanel())
        m_record.panelFlag2 = flag ? 1 : 0;
}

std::uint32_t RemoteDevice::ipAddress() const
{
    return isWkqPanel() ? qbswap<quint32>(m_record.storedIpAddress) : noIpAddress;
}

void RemoteDevice::setIpAddress(std::uint32_t address)
{
    if (isWkqPanel())
        m_record.storedIpAddress = qbswap<quint32>(address);
}

bool RemoteDevice::hasIpAddress() const
{
    return isWkqPanel() && m_record.storedIpAddress != noIpAddress;
}

QSize RemoteDevice::screenSize() const
{
    return deviceScreenSize(deviceType());
}

// ---- Streams --------------------------------------------------------------------------------

void RemoteDevice::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_key);
    out << m_name << static_cast<quint32>(m_controllerId);
    Archive::writeValue(out, m_serialNumbers);
    writeTypeRecord(out);
}

void RemoteDevice::writeTypeRecord(OutStream& out) const
{
    const TypeRecord& r = m_record;
    const std::uint8_t type = deviceType();
    if (remoteDeviceIsIoUnit(type)) {
        out << r.ioMode << r.ioWord << r.ioByte1 << r.ioByte2 << r.ioByte3;
        for (const IoChannel& channel : r.channels)
            out << channel.channelType << channel.lowThreshold << channel.highThreshold;
        if (hasIoWords())
            out << r.wordA << r.wordB << r.ioFlag1;
        out << r.ioFlag2 << r.ioFlag3 << r.ioFlag4;
    } else if (remoteDeviceIsButtonPanel(type)) {
        out << r.panelMode << r.wordA << r.wordB;
        for (std::size_t i = 0; i < buttonCount(); ++i)
            out << r.buttons[i].byte1 << r.buttons[i].byte2;
    } else if (type == remoteDeviceMuvA) {
        out << r.inputMode;
        if (r.inputMode == muvATimecodeInput)
            out << r.audioBandCount << r.inputBus;
        else if (r.inputMode == muvAAudioInput)
            out << r.inputBus << r.audioBandCount << r.audioSetting2 << r.audioSetting3
                << r.audioFlag;
        out << r.timecodeBus;
    } else if (remoteDeviceIsDmxNode(type)) {
        out << r.portMode << r.sdiFormat << r.fqwHoldLastLookEnabled;
    } else if (remoteDeviceIsGnvScreen(type)) {
        out << r.stationId;
    } else if (remoteDeviceIsWkqPanel(type)) {
        out << r.storedIpAddress << r.panelByte1 << r.panelByte2 << r.panelWord1 << r.panelWord2
            << r.panelFlag1 << r.panelFlag2;
    } else {
        // The DALI units; nothing for the other types.
        for (std::size_t i = 0; i < daliInterfaceCount(); ++i)
            out << r.daliInterfaceIds[i];
    }
}

void RemoteDevice::streamIn(InStream& in)
{
    RDKey key;
    Archive::readValue(in, key);
    QString name;
    if (in.version >= remoteDeviceNameVersion)
        in >> name;
    quint32 controllerId = noId;
    in >> controllerId;
    Archive::StreamDetail::checkElement(in);
    m_key = key;
    setName(name);
    m_controllerId = controllerId;
    readSerialNumbers(in);
    m_record = TypeRecord();
    readTypeRecord(in);
    Archive::StreamDetail::checkElement(in);
}

// Archives up to version 137 held the device's own serial number alone.
void RemoteDevice::readSerialNumbers(InStream& in)
{
    if (in.version >= remoteDeviceSerialMapVersion) {
        Archive::readValue(in, m_serialNumbers);
    } else {
        QString serialNumber;
        in >> serialNumber;
        m_serialNumbers.clear();
        m_serialNumbers.emplace(0, serialNumber);
    }
    Archive::StreamDetail::checkElement(in);
    m_serialNumbers.emplace(0, QString());
}

void RemoteDevice::readTypeRecord(InStream& in)
{
    TypeRecord& r = m_record;
    const std::uint8_t type = deviceType();
    if (remoteDeviceIsIoUnit(type)) {
        readIoRecord(in);
    } else if (remoteDeviceIsButtonPanel(type)) {
        in >> r.panelMode >> r.wordA >> r.wordB;
        for (std::size_t i = 0; i < buttonCount(); ++i)
            in >> r.buttons[i].byte1 >> r.buttons[i].byte2;
    } else if (type == remoteDeviceMuvA) {
        readMuvARecord(in);
    } else if (remoteDeviceIsDmxNode(type)) {
        readDmxNodeRecord(in);
    } else if (remoteDeviceIsGnvScreen(type)) {
        in >> r.stationId;
    } else if (remoteDeviceIsWkqPanel(type)) {
        in >> r.storedIpAddress >> r.panelByte1 >> r.panelByte2 >> r.panelWord1 >> r.panelWord2 >>
            r.panelFlag1 >> r.panelFlag2;
    } else {
        for (std::size_t i = 0; i < daliInterfaceCount(); ++i)
            in >> r.daliInterfaceIds[i];
    }
}

void RemoteDevice::readIoRecord(InStream& in)
{
    TypeRecord& r = m_record;
    in >> r.ioMode >> r.ioWord >> r.ioByte1 >> r.ioByte2 >> r.ioByte3;
    for (IoChannel& channel : r.channels)
        in >> channel.channelType >> channel.lowThreshold >> channel.highThreshold;
    if (hasIoWords()) {
        if (in.version >= remoteDeviceIoWordsVersion)
            in >> r.wordA >> r.wordB;
        r.ioFlag1 = true;
        if (in.version >= remoteDeviceIoFlag1Version)
            in >> r.ioFlag1;
    }
    in >> r.ioFlag2;
    r.ioFlag3 = true;
    r.ioFlag4 = true;
    if (in.version >= remoteDeviceIoFlags34Version)
        in >> r.ioFlag3 >> r.ioFlag4;
}

// Mode 1 (audio) keeps the bus, the band count and three audio settings, mode 2 (timecode) the
// band count and the bus; every mode keeps its timecode bus.
void RemoteDevice::readMuvARecord(InStream& in)
{
    TypeRecord& r = m_record;
    in >> r.inputMode;
    if (r.inputMode == muvATimecodeInput) {
        in >> r.audioBandCount >> r.inputBus;
    } else if (r.inputMode == muvAAudioInput) {
        in >> r.inputBus >> r.audioBandCount >> r.audioSetting2 >> r.audioSetting3 >> r.audioFlag;
    }
    in >> r.timecodeBus;
}

void RemoteDevice::readDmxNodeRecord(InStream& in)
{
    TypeRecord& r = m_record;
    if (in.version >= remoteDevicePortModeVersion)
        in >> r.portMode >> r.sdiFormat;
    if (in.version >= remoteDeviceHoldLastLookVersion)
        in >> r.fqwHoldLastLookEnabled;
}

RemoteDevice* RemoteDevice::clone() const
{
    auto* copy = new RemoteDevice(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
