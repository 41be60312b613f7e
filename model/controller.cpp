#include "model/controller.h"

#include "model/dmx_refresh_rate.h"
#include "model/edmx_pass_through_bus.h"
#include "model/legacy_pass_through_bus.h"
#include "model/legacy_streamed_data.h"

#include "protocols/device_types.h"

#include "archive/const_object_ptr.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_iterator.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

namespace {

const Archive::ModelFactoryRegistrar
    controllerRegistrar(Controller::staticTypeCode(),
                        &Archive::newInstance<Controller, Archive::ObjectBase>);

constexpr std::uint32_t noControllerLink = 0xFFFFFFFFu;
constexpr std::uint8_t noRefreshRate = 255;
constexpr std::uint16_t noModeNumber = 0xFFFF;
constexpr std::uint8_t brandColumnWithoutModel = 6;

// Kinds 1 to 5, 7 and 10: a refresh rate, an address and a mask.
bool controllerHasOutputSettings(HardwareType kind)
{
    return (kind >= 1 && kind <= 5) || kind == 7 || kind == 10;
}

// Kinds 1, 3, 7 and 10: the alternate IP address, VLAN tags, the shared words and flags, and
// GPIO inputs that survive a change of kind.
bool controllerHasAlternateIp(HardwareType kind)
{
    return kind == 1 || kind == 3 || kind == 7 || kind == 10;
}

bool controllerHasModePair(HardwareType kind)
{
    return kind >= 1 && kind <= 5;
}

// Kinds 2, 4 and 5: DHCP and the video group.
bool controllerHasVideoGroup(HardwareType kind)
{
    return kind == 2 || kind == 4 || kind == 5;
}

bool controllerIsVideoKind(HardwareType kind)
{
    return kind == 4 || kind == 5;
}

bool controllerIsGnlKind(HardwareType kind)
{
    return kind == 7 || kind == 10;
}

template <class T> T readControllerField(InStream& in)
{
    T value{};
    in >> value;
    return value;
}

} // namespace

struct Controller::CarriedSettings
{
    bool useAlternateIp = false;
    std::uint32_t ipAddress = 0;
    std::uint32_t subnetMask = 0;
    std::uint16_t sharedWordA = 0;
    std::uint16_t sharedWordB = 0;
    bool sharedFlagA = false;
    bool sharedFlagB = false;
    std::uint8_t modeByte = 0;
    std::uint16_t modeNumber = noModeNumber;
    bool videoFlag = false;
    std::uint16_t videoWidth = 1920;
    std::uint16_t videoHeight = 1080;
};

Controller::Controller() : m_passThroughBuses(passThroughBusLimit)
{
    m_deviceSlots.emplace(0, DeviceSlot());
}

std::uint32_t Controller::defaultCapacity(HardwareType kind)
{
    switch (kind) {
    case 1:
        return 1024;
    case 2:
        return 10240;
    case 3:
        return 512;
    case 4:
    case 5:
        return 256000;
    default:
        return 0;
    }
}

std::vector<std::uint32_t> Controller::capacityChoices(HardwareType kind)
{
    std::vector<std::uint32_t> universes;
    switch (kind) {
    case 2:
        universes = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
        break;
    case 4:
        universes = {50, 100, 250, 500, 1000, 1500};
        break;
    case 5:
        universes = {50, 100, 250, 500, 1000, 1500, 3000};
        break;
    default:
        break;
    }
    for (std::uint32_t& count : universes)
        count *= 512;
    return universes;
}

std::uint32_t Controller::largestCapacity(HardwareType kind)
{
    switch (kind) {
    case 1:
        return 2048;
    case 2:
        return 51200;
    case 3:
        return 512;
    case 4:
        return 768000;
    case 5:
        return 1536000;
    default:
        return 0;
    }
}

// ---- Kind changes -------------------------------------------------------------------------

Controller::CarriedSettings Controller::carriedSettings() const
{
    CarriedSettings carried;
    const KindRecord& r = m_record;
    if (controllerHasAlternateIp(m_kind)) {
        carried.useAlternateIp = r.useAlternateIp;
        carried.ipAddress = r.ipAddress;
        carried.subnetMask = r.subnetMask;
        carried.sharedWordA = r.sharedWordA;
        carried.sharedWordB = r.sharedWordB;
        carried.sharedFlagA = r.sharedFlagA;
        carried.sharedFlagB = r.sharedFlagB;
        if (m_kind == 1 || m_kind == 3) {
            carried.modeByte = r.modeByte;
            carried.modeNumber = r.modeNumber;
        }
    } else if (m_kind == 2) {
        carried.useAlternateIp = !r.dhcp;
        if (!r.dhcp) {
            carried.ipAddress = r.ipAddress;
            carried.subnetMask = r.subnetMask;
        }
        carried.modeByte = r.modeByte;
        carried.modeNumber = r.modeNumber;
        carried.videoFlag = r.videoFlag;
        carried.videoWidth = r.videoWidth;
        carried.videoHeight = r.videoHeight;
    }
    return carried;
}

void Controller::setKind(HardwareType kind)
{
    const HardwareType oldKind = m_kind;
    if (kind == oldKind)
        return;
    const CarriedSettings carried = carriedSettings();
    m_kind = kind;
    if (!controllerHasAlternateIp(oldKind))
        resetGpioInputs();
    fillKindRecord(oldKind, carried);
    if (controllerHasAlternateIp(oldKind) && !controllerHasAlternateIp(kind)) {
        for (auto& slot : m_deviceSlots)
            slot.second.vlanTag = 0;
    }
}

void Controller::fillKindRecord(HardwareType oldKind, const CarriedSettings& carried)
{
    const bool rebuilt = m_kind == 1 || m_kind == 2 || m_kind == 3 ||
                         (controllerIsVideoKind(m_kind) && !controllerIsVideoKind(oldKind)) ||
                         (controllerIsGnlKind(m_kind) && !controllerIsGnlKind(oldKind));
    if (!rebuilt) {
        if (m_kind == 4 && oldKind == 5) {
            m_record.videoE = 0;
            m_record.videoF = 0;
            m_record.videoG = 0;
        }
        return;
    }
    KindRecord r;
    r.dmxRefreshRate = std::uint8_t(DmxRefreshRate::Normal);
    r.videoFlag = carried.videoFlag;
    r.videoWidth = carried.videoWidth;
    r.videoHeight = carried.videoHeight;
    const auto takeNetwork = [&r, &carried] {
        r.useAlternateIp = carried.useAlternateIp;
        r.ipAddress = carried.ipAddress;
        r.subnetMask = carried.subnetMask;
    };
    const auto takeShared = [&r, &carried] {
        r.sharedWordA = carried.sharedWordA;
        r.sharedWordB = carried.sharedWordB;
        r.sharedFlagA = carried.sharedFlagA;
        r.sharedFlagB = carried.sharedFlagB;
    };
    const auto takeVideoDefaults = [&r, &carried] {
        if (carried.useAlternateIp) {
            r.ipAddress = carried.ipAddress;
            r.subnetMask = carried.subnetMask;
        }
        r.dhcp = !carried.useAlternateIp;
        r.videoC = 1;
        r.videoPercent = 100;
        r.modeByte = carried.modeByte;
        r.modeNumber = carried.modeNumber;
    };
    switch (m_kind) {
    case 1:
        takeNetwork();
        takeShared();
        r.modeByte = carried.modeByte;
        r.modeNumber = carried.modeNumber;
        r.kind1Count = 1;
        r.linkedControllerId = noControllerLink;
        m_capacity = 1024;
        break;
    case 2:
        takeVideoDefaults();
        r.serial2BaudRate = 38400;
        r.serial2DataBits = 8;
        r.serial2StopBits = 1;
        r.pixelMatrixId = noControllerLink;
        m_capacity = 10240;
        break;
    case 3:
        takeNetwork();
        takeShared();
        r.modeByte = carried.modeByte;
        r.modeNumber = carried.modeNumber;
        if (r.modeByte == 1) {
            r.modeByte = 0;
            r.modeNumber = noModeNumber;
        }
        r.panelByteA = 50;
        r.panelByteB = 25;
        r.panelWordA = 1;
        r.panelWordB = 3;
        r.panelFlagA = 1;
        r.panelFlagB = 1;
        r.daliInterfaceId = noControllerLink;
        r.panelObjectId = noControllerLink;
        m_capacity = 512;
        break;
    case 4:
    case 5:
        takeVideoDefaults();
        r.videoPatchId = noControllerLink;
        break;
    default: // 7 and 10
        takeNetwork();
        takeShared();
        r.daliInterfaceId = noControllerLink;
        m_capacity = 512;
        break;
    }
    m_record = r;
}

bool Controller::acceptsKind(HardwareType kind) const
{
    if (m_kind == 0)
        return true;
    if (kind == 0)
        return false;
    if (m_kind >= 1 && m_kind <= 3)
        return !controllerIsVideoKind(kind);
    if (controllerIsVideoKind(m_kind))
        return controllerIsVideoKind(kind);
    if (m_kind == 7)
        return kind == 10;
    return false;
}

void Controller::setCapacity(std::uint32_t capacity)
{
    m_capacity = capacity;
    if (m_kind == 1 && capacity == 512)
        m_record.dmxMirrored = true;
}

// ---- Device slots -------------------------------------------------------------------------

QString Controller::serialNumber(std::uint32_t slot) const
{
    const auto found = m_deviceSlots.find(slot);
    return found == m_deviceSlots.end() ? QString() : found->second.serialNumber;
}

void Controller::setSerialNumber(std::uint32_t slot, const QString& serialNumber)
{
    m_deviceSlots[slot].serialNumber = serialNumber;
}

std::uint16_t Controller::vlanTag(std::uint32_t slot) const
{
    if (!controllerHasAlternateIp(m_kind))
        return 0;
    const auto found = m_deviceSlots.find(slot);
    return found == m_deviceSlots.end() ? 0 : found->second.vlanTag;
}

void Controller::setVlanTag(std::uint32_t slot, std::uint16_t tag)
{
    if (controllerHasAlternateIp(m_kind))
        m_deviceSlots[slot].vlanTag = tag;
}

std::map<std::uint32_t, QString> Controller::serialNumbers() const
{
    std::map<std::uint32_t, QString> numbers;
    for (const auto& slot : m_deviceSlots)
        numbers.emplace(slot.first, slot.second.serialNumber);
    return numbers;
}

void Controller::applySerialNumbers(const std::map<std::uint32_t, QString>& serialNumbers)
{
    for (auto& slot : m_deviceSlots) {
        const auto found = serialNumbers.find(slot.first);
        slot.second.serialNumber = found == serialNumbers.end() ? QString() : found->second;
    }
}

void Controller::removeSlot(std::uint32_t slot)
{
    if (slot == 0)
        m_deviceSlots[0].serialNumber.clear();
    else
        m_deviceSlots.erase(slot);
}

void Controller::clearSlots()
{
    m_deviceSlots.clear();
    m_deviceSlots.emplace(0, DeviceSlot());
}

int Controller::slotOfSerial(HardwareType kind, const QString& serialNumber) const
{
    if (kind != m_kind)
        return -1;
    for (const auto& slot : m_deviceSlots) {
        if (slot.second.serialNumber == serialNumber)
            return int(slot.first);
    }
    return -1;
}

// ---- GPIO inputs and pass-through buses ---------------------------------------------------

GpioInput Controller::gpioInput(std::size_t index) const
{
    return index < gpioInputCount ? m_gpioInputs[index] : GpioInput{GpioInput::Analog, 0, 0};
}

bool Controller::acceptsGpioInput(std::size_t index) const
{
    return index < gpioInputCount && (m_kind != 7 || index < 2);
}

void Controller::setGpioInputType(std::size_t index, std::uint8_t type)
{
    if (acceptsGpioInput(index))
        m_gpioInputs[index].type = type;
}

void Controller::setGpioInputLow(std::size_t index, std::uint8_t low)
{
    if (acceptsGpioInput(index))
        m_gpioInputs[index].low = low;
}

void Controller::setGpioInputHigh(std::size_t index, std::uint8_t high)
{
    if (acceptsGpioInput(index))
        m_gpioInputs[index].high = high;
}

void Controller::resetGpioInputs()
{
    m_gpioInputs.fill(GpioInput{GpioInput::ContactClosure, 0, 50});
}

void Controller::addPassThroughBus(std::uint32_t busId)
{
    if (busId < passThroughBusLimit)
        m_passThroughBuses.set(busId);
}

void Controller::removePassThroughBus(std::uint32_t busId)
{
    if (busId < passThroughBusLimit)
        m_passThroughBuses.reset(busId);
}

bool Controller::hasPassThroughInput() const
{
    for (auto bit = m_passThroughBuses.find_first(); bit != PassThroughBuses::npos;
         bit = m_passThroughBuses.find_next(bit)) {
        const auto bus = Archive::ConstObjectPtr<EdmxPassThroughBus>::find(std::uint32_t(bit));
        if (bus && bus->inputProtocol() != EdmxPassThroughBus::NoInput)
            return true;
    }
    return false;
}

bool Controller::hasPassThroughBusNumber(std::uint32_t number) const
{
    for (auto bit = m_passThroughBuses.find_first(); bit != PassThroughBuses::npos;
         bit = m_passThroughBuses.find_next(bit)) {
        const auto bus = Archive::ConstObjectPtr<EdmxPassThroughBus>::find(std::uint32_t(bit));
        if (bus && bus->number() == number)
            return true;
    }
    return false;
}

// ---- Kind-record accessors ----------------------------------------------------------------

std::uint8_t Controller::dmxRefreshRate() const
{
    return controllerHasOutputSettings(m_kind) ? m_record.dmxRefreshRate : noRefreshRate;
}

void Controller::setDmxRefreshRate(std::uint8_t rate)
{
    if (controllerHasOutputSettings(m_kind))
        m_record.dmxRefreshRate = rate;
}

bool Controller::useAlternateIp() const
{
    return controllerHasAlternateIp(m_kind) && m_record.useAlternateIp;
}

void Controller::setUseAlternateIp(bool use)
{
    if (controllerHasAlternateIp(m_kind))
        m_record.useAlternateIp = use;
}

std::uint32_t Controller::ipAddress() const
{
    return controllerHasOutputSettings(m_kind) ? m_record.ipAddress : 0;
}

void Controller::setIpAddress(std::uint32_t address)
{
    if (controllerHasOutputSettings(m_kind))
        m_record.ipAddress = address;
}

std::uint32_t Controller::subnetMask() const
{
    return controllerHasOutputSettings(m_kind) ? m_record.subnetMask : 0;
}

void Controller::setSubnetMask(std::uint32_t mask)
{
    if (controllerHasOutputSettings(m_kind))
        m_record.subnetMask = mask;
}

bool Controller::isDmxMirrored() const
{
    if (m_kind == 1)
        return m_record.dmxMirrored && m_capacity == 512;
    return controllerIsGnlKind(m_kind) && m_record.dmxMirrored;
}

void Controller::setDmxMirrored(bool mirrored)
{
    if ((m_kind == 1 && m_capacity == 512) || controllerIsGnlKind(m_kind))
        m_record.dmxMirrored = mirrored;
}

std::uint32_t Controller::linkedControllerId() const
{
    return m_kind == 1 ? m_record.linkedControllerId : noControllerLink;
}

void Controller::setLinkedControllerId(std::uint32_t id)
{
    if (m_kind == 1)
        m_record.linkedControllerId = id;
}

std::uint32_t Controller::pixelMatrixId() const
{
    return m_kind == 2 ? m_record.pixelMatrixId : noControllerLink;
}

void Controller::setPixelMatrixId(std::uint32_t id)
{
    if (m_kind == 2)
        m_record.pixelMatrixId = id;
}

std::uint32_t Controller::daliInterfaceId() const
{
    return m_kind == 3 || m_kind == 7 ? m_record.daliInterfaceId : noControllerLink;
}

void Controller::setDaliInterfaceId(std::uint32_t id)
{
    if (m_kind == 3 || m_kind == 7)
        m_record.daliInterfaceId = id;
}

std::uint32_t Controller::videoPatchId() const
{
    return controllerIsVideoKind(m_kind) ? m_record.videoPatchId : noControllerLink;
}

void Controller::setVideoPatchId(std::uint32_t id)
{
    if (controllerIsVideoKind(m_kind))
        m_record.videoPatchId = id;
}

std::uint32_t Controller::panelObjectId() const
{
    return m_kind == 3 ? m_record.panelObjectId : noControllerLink;
}

void Controller::setPanelObjectId(std::uint32_t id)
{
    if (m_kind == 3)
        m_record.panelObjectId = id;
}

std::uint16_t Controller::sharedWordA() const
{
    return controllerHasAlternateIp(m_kind) ? m_record.sharedWordA : 0;
}

void Controller::setSharedWordA(std::uint16_t word)
{
    if (controllerHasAlternateIp(m_kind))
        m_record.sharedWordA = word;
}

std::uint16_t Controller::sharedWordB() const
{
    return controllerHasAlternateIp(m_kind) ? m_record.sharedWordB : 0;
}

void Controller::setSharedWordB(std::uint16_t word)
{
    if (controllerHasAlternateIp(m_kind))
        m_record.sharedWordB = word;
}

bool Controller::sharedFlagA() const
{
    return controllerHasAlternateIp(m_kind) && m_record.sharedFlagA;
}

void Controller::setSharedFlagA(bool flag)
{
    if (controllerHasAlternateIp(m_kind))
        m_record.sharedFlagA = flag;
}

bool Controller::sharedFlagB() const
{
    return controllerHasAlternateIp(m_kind) && m_record.sharedFlagB;
}

void Controller::setSharedFlagB(bool flag)
{
    if (controllerHasAlternateIp(m_kind))
        m_record.sharedFlagB = flag;
}

std::uint8_t Controller::modeByte() const
{
    return controllerHasModePair(m_kind) ? m_record.modeByte : 0;
}

void Controller::setModeByte(std::uint8_t mode)
{
    if (controllerHasModePair(m_kind))
        m_record.modeByte = mode;
}

std::uint16_t Controller::modeNumber() const
{
    return controllerHasModePair(m_kind) ? m_record.modeNumber : 0;
}

void Controller::setModeNumber(std::uint16_t number)
{
    if (controllerHasModePair(m_kind))
        m_record.modeNumber = number;
}

std::uint8_t Controller::kind1Byte() const
{
    return m_kind == 1 ? m_record.kind1Byte : 0;
}

void Controller::setKind1Byte(std::uint8_t value)
{
    if (m_kind == 1)
        m_record.kind1Byte = value;
}

std::uint32_t Controller::kind1Count() const
{
    return m_kind == 1 ? m_record.kind1Count : 1;
}

void Controller::setKind1Count(std::uint32_t count)
{
    if (m_kind == 1)
        m_record.kind1Count = count & 0xFFu;
}

bool Controller::kind2Flag() const
{
    return m_kind == 2 && m_record.kind2Flag;
}

void Controller::setKind2Flag(bool flag)
{
    if (m_kind == 2)
        m_record.kind2Flag = flag;
}

std::uint32_t Controller::serial2BaudRate() const
{
    return m_kind == 2 ? m_record.serial2BaudRate : 38400;
}

void Controller::setSerial2BaudRate(std::uint32_t rate)
{
    if (m_kind == 2)
        m_record.serial2BaudRate = rate;
}

std::uint8_t Controller::serial2DataBits() const
{
    return m_kind == 2 ? m_record.serial2DataBits : 8;
}

void Controller::setSerial2DataBits(std::uint8_t bits)
{
    if (m_kind == 2)
        m_record.serial2DataBits = bits;
}

std::uint8_t Controller::serial2StopBits() const
{
    return m_kind == 2 ? m_record.serial2StopBits : 1;
}

void Controller::setSerial2StopBits(std::uint8_t bits)
{
    if (m_kind == 2)
        m_record.serial2StopBits = bits;
}

std::uint32_t Controller::serial2Parity() const
{
    return m_kind == 2 ? m_record.serial2Parity : 0;
}

void Controller::setSerial2Parity(std::uint32_t parity)
{
    if (m_kind == 2)
        m_record.serial2Parity = parity & 0xFFu;
}

bool Controller::dhcp() const
{
    return controllerHasVideoGroup(m_kind) && m_record.dhcp;
}

void Controller::setDhcp(bool dhcp)
{
    if (controllerHasVideoGroup(m_kind))
        m_record.dhcp = dhcp;
}

bool Controller::kind45Flag() const
{
    return controllerIsVideoKind(m_kind) && m_record.kind45Flag;
}

void Controller::setKind45Flag(bool flag)
{
    if (controllerIsVideoKind(m_kind))
        m_record.kind45Flag = flag;
}

std::int32_t Controller::videoA() const
{
    return controllerHasVideoGroup(m_kind) ? m_record.videoA : 0;
}

void Controller::setVideoA(std::int32_t value)
{
    if (controllerHasVideoGroup(m_kind))
        m_record.videoA = value;
}

std::int32_t Controller::videoB() const
{
    return controllerHasVideoGroup(m_kind) ? m_record.videoB : 0;
}

void Controller::setVideoB(std::int32_t value)
{
    if (controllerHasVideoGroup(m_kind))
        m_record.videoB = value;
}

std::uint16_t Controller::videoC() const
{
    return controllerHasVideoGroup(m_kind) ? m_record.videoC : 1;
}

void Controller::setVideoC(std::uint16_t value)
{
    if (controllerHasVideoGroup(m_kind))
        m_record.videoC = value;
}

std::uint8_t Controller::videoD() const
{
    return controllerHasVideoGroup(m_kind) ? m_record.videoD : 0;
}

void Controller::setVideoD(std::uint8_t value)
{
    if (controllerHasVideoGroup(m_kind))
        m_record.videoD = value;
}

std::uint8_t Controller::videoPercent() const
{
    return controllerHasVideoGroup(m_kind) ? m_record.videoPercent : 0;
}

void Controller::setVideoPercent(std::uint8_t percent)
{
    if (controllerHasVideoGroup(m_kind))
        m_record.videoPercent = percent;
}

std::uint8_t Controller::videoE() const
{
    return controllerHasVideoGroup(m_kind) ? m_record.videoE : 0;
}

void Controller::setVideoE(std::uint8_t value)
{
    if (controllerHasVideoGroup(m_kind))
        m_record.videoE = value;
}

std::uint8_t Controller::videoF() const
{
    return controllerHasVideoGroup(m_kind) ? m_record.videoF : 0;
}

void Controller::setVideoF(std::uint8_t value)
{
    if (controllerHasVideoGroup(m_kind))
        m_record.videoF = value;
}

std::uint8_t Controller::videoG() const
{
    return controllerHasVideoGroup(m_kind) ? m_record.videoG : 0;
}

void Controller::setVideoG(std::uint8_t value)
{
    if (controllerHasVideoGroup(m_kind))
        m_record.videoG = value;
}

std::uint8_t Controller::panelByteA() const
{
    return m_kind == 3 ? m_record.panelByteA : 50;
}

void Controller::setPanelByteA(std::uint8_t value)
{
    if (m_kind == 3)
        m_record.panelByteA = value;
}

std::uint8_t Controller::panelByteB() const
{
    return m_kind == 3 ? m_record.panelByteB : 25;
}

void Controller::setPanelByteB(std::uint8_t value)
{
    if (m_kind == 3)
        m_record.panelByteB = value;
}

std::uint32_t Controller::panelWordA() const
{
    return m_kind == 3 ? m_record.panelWordA : 1;
}

void Controller::setPanelWordA(std::uint32_t value)
{
    if (m_kind == 3)
        m_record.panelWordA = value;
}

std::uint32_t Controller::panelWordB() const
{
    return m_kind == 3 ? m_record.panelWordB : 3;
}

void Controller::setPanelWordB(std::uint32_t value)
{
    if (m_kind == 3)
        m_record.panelWordB = value;
}

std::uint8_t Controller::panelFlagA() const
{
    return m_kind == 3 ? m_record.panelFlagA : 1;
}

void Controller::setPanelFlagA(std::uint8_t value)
{
    if (m_kind == 3)
        m_record.panelFlagA = value;
}

std::uint8_t Controller::panelFlagB() const
{
    return m_kind == 3 ? m_record.panelFlagB : 1;
}

void Controller::setPanelFlagB(std::uint8_t value)
{
    if (m_kind == 3)
        m_record.panelFlagB = value;
}

bool Controller::panelFlagC() const
{
    return m_kind == 3 && m_record.panelFlagC;
}

void Controller::setPanelFlagC(bool flag)
{
    if (m_kind == 3)
        m_record.panelFlagC = flag;
}

// ---- Limits -------------------------------------------------------------------------------

QSize Controller::screenSize() const
{
    return deviceScreenSize(m_kind);
}

std::uint32_t Controller::universePairLimit() const
{
    constexpr std::uint32_t mostPairs = 200;
    if (m_capacity == 0xFFFFFFFFu)
        return mostPairs;
    return std::min(mostPairs, 2 * (m_capacity / 512));
}

bool Controller::hasPlaybackFeatures() const
{
    if (m_kind == 1 || m_kind == 2)
        return true;
    return m_kind == 3 && m_record.panelFlagC;
}

std::uint32_t Controller::remoteDeviceLimit() const
{
    switch (m_kind) {
    case 1:
    case 3:
        return 64;
    case 2:
    case 4:
    case 5:
        return 100;
    default:
        return 0;
    }
}

std::uint32_t Controller::daliInterfaceLimit() const
{
    switch (m_kind) {
    case 1:
        if (m_capacity == 2048)
            return 64;
        return m_capacity == 1024 ? 32 : 16;
    case 3:
        return 16;
    case 2:
    case 4:
    case 5:
        return 100;
    default:
        return 0;
    }
}

// ---- Persisted form -----------------------------------------------------------------------

void Controller::streamOut(OutStream& out) const
{
    out << static_cast<quint8>(m_kind) << static_cast<quint32>(m_capacity);
    Archive::writeValue(out, m_userId);
    Archive::writeValue(out, m_deviceSlots);
    out << static_cast<quint32>(m_optionWord) << static_cast<quint32>(m_serialBaudRate)
        << static_cast<quint8>(m_serialDataBits) << static_cast<quint8>(m_serialStopBits)
        << static_cast<quint8>(m_serialParity) << static_cast<quint32>(m_serialAssignment);
    for (const GpioInput& input : m_gpioInputs)
        out << static_cast<quint8>(input.type) << static_cast<quint8>(input.low)
            << static_cast<quint8>(input.high);
    writeKindRecord(out);
    out << m_passThroughBuses;
    out << m_artnetUnicastOnly << m_artnetPollDisabled << m_artnetSync << m_kinetSync
        << static_cast<quint16>(m_reservedWord);
}

void Controller::writeKindRecord(OutStream& out) const
{
    const KindRecord& r = m_record;
    switch (m_kind) {
    case 1:
        out << quint8(r.dmxRefreshRate) << quint8(r.kind1Byte) << quint16(r.sharedWordA)
            << quint16(r.sharedWordB) << r.sharedFlagA << r.sharedFlagB << r.useAlternateIp
            << quint32(r.ipAddress) << quint32(r.subnetMask) << quint32(r.linkedControllerId)
            << quint8(r.modeByte) << quint16(r.modeNumber) << quint8(r.kind1Count) << r.dmxMirrored;
        break;
    case 2:
        out << quint8(r.dmxRefreshRate) << r.kind2Flag << quint32(r.serial2BaudRate)
            << quint8(r.serial2DataBits) << quint8(r.serial2StopBits) << quint8(r.serial2Parity)
            << quint32(r.ipAddress) << quint32(r.subnetMask) << r.dhcp << quint32(r.pixelMatrixId)
            << qint32(r.videoA) << qint32(r.videoB) << quint16(r.videoC) << quint8(r.videoD)
            << quint8(r.modeByte) << quint16(r.modeNumber) << quint8(r.videoPercent) << r.videoFlag
            << quint16(r.videoWidth) << quint16(r.videoHeight) << quint8(r.videoE)
            << quint8(r.videoF) << quint8(r.videoG);
        break;
    case 3:
        out << quint8(r.dmxRefreshRate) << r.useAlternateIp << quint32(r.ipAddress)
            << quint32(r.subnetMask) << quint8(r.modeByte) << quint16(r.modeNumber)
            << quint8(r.panelByteA) << quint8(r.panelByteB) << quint32(r.panelWordA)
            << quint32(r.panelWordB) << quint8(r.panelFlagA) << quint8(r.panelFlagB) << r.panelFlagC
            << quint32(r.daliInterfaceId) << quint16(r.sharedWordA) << quint16(r.sharedWordB)
            << r.sharedFlagA << r.sharedFlagB << quint32(r.panelObjectId);
        break;
    case 4:
    case 5:
        out << quint8(r.dmxRefreshRate) << quint32(r.ipAddress) << quint32(r.subnetMask) << r.dhcp
            << r.kind45Flag << qint32(r.videoA) << qint32(r.videoB) << quint16(r.videoC)
            << quint8(r.videoD) << quint8(r.modeByte) << quint16(r.modeNumber)
            << quint8(r.videoPercent) << quint8(r.videoE) << quint8(r.videoF) << quint8(r.videoG)
            << quint32(r.videoPatchId);
        break;
    case 7:
    case 10:
        out << quint8(r.dmxRefreshRate) << r.dmxMirrored << r.useAlternateIp << quint32(r.ipAddress)
            << quint32(r.subnetMask) << quint32(r.daliInterfaceId) << quint16(r.sharedWordA)
            << quint16(r.sharedWordB) << r.sharedFlagA << r.sharedFlagB;
        break;
    case 6:
    case 8:
    case 9:
        m_legacyKindRecord.write(out);
        break;
    default:
        break;
    }
}

void Controller::streamIn(InStream& in)
{
    const Archive::ObjectId ownId = id;
    *this = Controller();
    id = ownId;
    m_kind = readControllerField<quint8>(in);
    m_capacity = readControllerField<quint32>(in);
    Archive::StreamDetail::checkElement(in);
    std::uint32_t leadingWord = LegacyControllerKindRecord::noLeadingWord;
    readUserId(in, leadingWord);
    readDeviceSlots(in);
    readOptionWord(in);
    m_serialBaudRate = readControllerField<quint32>(in);
    m_serialDataBits = readControllerField<quint8>(in);
    m_serialStopBits = readControllerField<quint8>(in);
    m_serialParity = readControllerField<quint8>(in);
    m_serialAssignment = readControllerField<quint32>(in);
    for (GpioInput& input : m_gpioInputs) {
        input.type = readControllerField<quint8>(in);
        input.low = readControllerField<quint8>(in);
        input.high = readControllerField<quint8>(in);
    }
    Archive::StreamDetail::checkElement(in);
    readKindRecord(in, leadingWord);
    readPassThroughBuses(in);
    m_artnetUnicastOnly = readControllerField<bool>(in);
    if (in.version > 256)
        m_artnetPollDisabled = readControllerField<bool>(in);
    if (in.version > 77) {
        m_artnetSync = readControllerField<bool>(in);
        m_kinetSync = readControllerField<bool>(in);
    }
    if (in.version > 301)
        m_reservedWord = readControllerField<quint16>(in);
    Archive::StreamDetail::checkElement(in);
}

// Archives before version 135 stored the number as u16 and the name untagged; from 135 to 617
// a word came first, and the tagged block replaced the old pair at version 300.
void Controller::readUserId(InStream& in, std::uint32_t& leadingWord)
{
    const quint16 v = in.version;
    if (v >= 135 && v < 618)
        leadingWord = readControllerField<quint32>(in);
    if (v < 300) {
        const quint16 number = readControllerField<quint16>(in);
        const QString name = readControllerField<QString>(in);
        Archive::StreamDetail::checkElement(in);
        m_userId = UserObjectId(number, name);
    } else {
        Archive::readValue(in, m_userId);
    }
}

void Controller::readDeviceSlots(InStream& in)
{
    if (in.version < 138) {
        m_deviceSlots.clear();
        m_deviceSlots[0].serialNumber = readControllerField<QString>(in);
    } else if (in.version < 186) {
        std::map<std::uint32_t, QString> dropped;
        Archive::readValue(in, dropped);
        m_deviceSlots.clear();
    } else {
        Archive::readValue(in, m_deviceSlots);
    }
    Archive::StreamDetail::checkElement(in);
    m_deviceSlots.emplace(0, DeviceSlot());
}

// Archives before version 694 stored 255 for all options, and those before 714 lacked bit 8.
void Controller::readOptionWord(InStream& in)
{
    if (in.version <= 80)
        return;
    std::uint32_t word = readControllerField<quint32>(in);
    if (in.version < 694 && word == 255)
        word = 0xFFFF;
    if (in.version < 714)
        word |= 0x100;
    m_optionWord = word;
}

void Controller::readKindRecord(InStream& in, std::uint32_t leadingWord)
{
    switch (m_kind) {
    case 1:
        readKind1Record(in);
        break;
    case 2:
        readKind2Record(in);
        break;
    case 3:
        readKind3Record(in);
        break;
    case 4:
    case 5:
        readKind45Record(in);
        break;
    case 7:
    case 10:
        readKind710Record(in);
        break;
    case 6:
    case 8:
    case 9:
        readLegacyKindRecord(in, leadingWord);
        break;
    default:
        break;
    }
    Archive::StreamDetail::checkElement(in);
}

// The network words of archives before version 125: a dropped word before version 112 and from
// 120 to 124, and the VLAN tag of slot 0 from 153 to 185 (kinds 1 and 3).
void Controller::readOldNetworkWords(InStream& in, bool withVlanTag)
{
    const quint16 v = in.version;
    if (v < 112 || (v >= 120 && v <= 124))
        (void)readControllerField<quint32>(in);
    if (withVlanTag && v >= 153 && v <= 185)
        m_deviceSlots[0].vlanTag = readControllerField<quint16>(in);
}

void Controller::readKind1Record(InStream& in)
{
    const quint16 v = in.version;
    KindRecord& r = m_record;
    r.dmxRefreshRate = readControllerField<quint8>(in);
    r.kind1Byte = readControllerField<quint8>(in);
    if (v >= 104) {
        r.sharedWordA = readControllerField<quint16>(in);
        r.sharedWordB = readControllerField<quint16>(in);
    }
    r.sharedFlagA = readControllerField<bool>(in);
    r.sharedFlagB = v >= 126 ? readControllerField<bool>(in) : true;
    r.useAlternateIp = readControllerField<bool>(in);
    r.ipAddress = readControllerField<quint32>(in);
    r.subnetMask = readControllerField<quint32>(in);
    readOldNetworkWords(in, true);
    r.linkedControllerId = readControllerField<quint32>(in);
    if (v < 691) {
        LegacyPassThroughBus first;
        LegacyPassThroughBus second;
        first.inputProtocol = readControllerField<quint8>(in);
        first.inputUniverse = readControllerField<quint16>(in);
        second.inputProtocol = readControllerField<quint8>(in);
        second.inputUniverse = readControllerField<quint16>(in);
        first.option = second.option = readControllerField<quint16>(in);
        Archive::StreamDetail::checkElement(in);
        if (const auto legacy = LegacyStreamedData::fromStream(in)) {
            const std::uint32_t controllerId = LegacyStreamedData::objectIdOf(in);
            legacy->passThroughBuses[{controllerId, 1}] = first;
            legacy->passThroughBuses[{controllerId, 2}] = second;
        }
    }
    r.modeByte = readControllerField<quint8>(in);
    r.modeNumber = readControllerField<quint16>(in);
    r.kind1Count = readControllerField<quint8>(in);
    r.dmxMirrored = v >= 713 ? readControllerField<bool>(in) : m_capacity == 512;
}

void Controller::readKind2Record(InStream& in)
{
    const quint16 v = in.version;
    KindRecord& r = m_record;
    r.dmxRefreshRate = readControllerField<quint8>(in);
    r.kind2Flag = (v < 56 || v == 62) ? true : readControllerField<bool>(in);
    r.serial2BaudRate = readControllerField<quint32>(in);
    r.serial2DataBits = readControllerField<quint8>(in);
    r.serial2StopBits = readControllerField<quint8>(in);
    r.serial2Parity = readControllerField<quint8>(in);
    r.ipAddress = readControllerField<quint32>(in);
    r.subnetMask = readControllerField<quint32>(in);
    readOldNetworkWords(in, false);
    r.dhcp = readControllerField<bool>(in);
    r.pixelMatrixId = readControllerField<quint32>(in);
    r.videoA = readControllerField<qint32>(in);
    r.videoB = readControllerField<qint32>(in);
    r.videoC = readControllerField<quint16>(in);
    r.videoD = v >= 134 ? readControllerField<quint8>(in) : 0;
    r.modeByte = readControllerField<quint8>(in);
    r.modeNumber = readControllerField<quint16>(in);
    r.videoPercent = v >= 192 ? readControllerField<quint8>(in) : 100;
    if (v >= 69) {
        r.videoFlag = readControllerField<bool>(in);
        r.videoWidth = readControllerField<quint16>(in);
        r.videoHeight = readControllerField<quint16>(in);
    }
    if (v >= 483) {
        r.videoE = readControllerField<quint8>(in);
        r.videoF = readControllerField<quint8>(in);
        r.videoG = readControllerField<quint8>(in);
    }
}

void Controller::readKind3Record(InStream& in)
{
    const quint16 v = in.version;
    KindRecord& r = m_record;
    r.dmxRefreshRate = readControllerField<quint8>(in);
    r.useAlternateIp = readControllerField<bool>(in);
    r.ipAddress = readControllerField<quint32>(in);
    r.subnetMask = readControllerField<quint32>(in);
    readOldNetworkWords(in, true);
    r.modeByte = readControllerField<quint8>(in);
    r.modeNumber = readControllerField<quint16>(in);
    if (v < 691) {
        LegacyPassThroughBus bus;
        if (v >= 10) {
            bus.inputProtocol = readControllerField<quint8>(in);
            bus.inputUniverse = readControllerField<quint16>(in);
            bus.option = readControllerField<quint16>(in);
            Archive::StreamDetail::checkElement(in);
        }
        if (const auto legacy = LegacyStreamedData::fromStream(in))
            legacy->passThroughBuses[{LegacyStreamedData::objectIdOf(in), 1}] = bus;
    }
    r.panelByteA = readControllerField<quint8>(in);
    r.panelByteB = readControllerField<quint8>(in);
    r.panelWordA = readControllerField<quint32>(in);
    r.panelWordB = readControllerField<quint32>(in);
    r.panelFlagA = readControllerField<quint8>(in);
    r.panelFlagB = readControllerField<quint8>(in);
    r.panelFlagC = readControllerField<bool>(in);
    r.daliInterfaceId = readControllerField<quint32>(in);
    if (v >= 104) {
        r.sharedWordA = readControllerField<quint16>(in);
        r.sharedWordB = readControllerField<quint16>(in);
    }
    r.sharedFlagA = readControllerField<bool>(in);
    r.sharedFlagB = v >= 129 ? readControllerField<bool>(in) : true;
    r.panelObjectId = readControllerField<quint32>(in);
}

void Controller::readKind45Record(InStream& in)
{
    const quint16 v = in.version;
    KindRecord& r = m_record;
    r.dmxRefreshRate = 1;
    r.dhcp = true;
    r.modeNumber = noModeNumber;
    r.videoC = 1;
    r.videoPercent = 100;
    if (v >= 66) {
        r.dmxRefreshRate = readControllerField<quint8>(in);
        r.ipAddress = readControllerField<quint32>(in);
        r.subnetMask = readControllerField<quint32>(in);
    }
    readOldNetworkWords(in, false);
    if (v >= 66)
        r.dhcp = readControllerField<bool>(in);
    if (v >= 124) {
        r.kind45Flag = readControllerField<bool>(in);
        r.videoA = readControllerField<qint32>(in);
        r.videoB = readControllerField<qint32>(in);
        r.videoC = readControllerField<quint16>(in);
        r.videoD = readControllerField<quint8>(in);
    }
    if (v >= 66) {
        r.modeByte = readControllerField<quint8>(in);
        r.modeNumber = readControllerField<quint16>(in);
    }
    if (v >= 192)
        r.videoPercent = readControllerField<quint8>(in);
    if (v >= 582) {
        r.videoE = readControllerField<quint8>(in);
        r.videoF = readControllerField<quint8>(in);
        r.videoG = readControllerField<quint8>(in);
    }
    r.videoPatchId = readControllerField<quint32>(in);
    if (v >= 62 && v < 172)
        readLegacyAdjustments(in);
}

// The adjustments video controllers kept in their own record go to the upgrade, keyed by
// (controller id, key); a key read twice keeps its last record.
void Controller::readLegacyAdjustments(InStream& in)
{
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    const auto legacy = LegacyStreamedData::fromStream(in);
    const std::uint32_t controllerId = LegacyStreamedData::objectIdOf(in);
    for (quint32 i = 0; i < count; ++i) {
        const auto key = readControllerField<quint8>(in);
        LegacyAdjustmentRecord record;
        Archive::readValue(in, record);
        if (legacy)
            legacy->legacyAdjustments[{controllerId, key}] = record;
    }
    in.readClosingTag(Archive::Codes::Map);
}

void Controller::readKind710Record(InStream& in)
{
    KindRecord& r = m_record;
    r.dmxRefreshRate = readControllerField<quint8>(in);
    r.dmxMirrored = in.version >= 400 ? readControllerField<bool>(in) : false;
    r.useAlternateIp = readControllerField<bool>(in);
    r.ipAddress = readControllerField<quint32>(in);
    r.subnetMask = readControllerField<quint32>(in);
    r.daliInterfaceId = readControllerField<quint32>(in);
    if (in.version >= 366) {
        r.sharedWordA = readControllerField<quint16>(in);
        r.sharedWordB = readControllerField<quint16>(in);
        r.sharedFlagA = readControllerField<bool>(in);
        r.sharedFlagB = readControllerField<bool>(in);
    }
}

void Controller::readLegacyKindRecord(InStream& in, std::uint32_t leadingWord)
{
    m_legacyKindRecord.read(in);
    m_legacyKindRecord.leadingWord = leadingWord;
    if (const auto legacy = LegacyStreamedData::fromStream(in))
        legacy->controllerKindRecords[LegacyStreamedData::objectIdOf(in)] = m_legacyKindRecord;
}

// Buses lived inside the controller record from version 691 to 699 and are dropped there; from
// version 700 they are objects of their own and the controller keeps the set of their ids.
void Controller::readPassThroughBuses(InStream& in)
{
    const quint16 v = in.version;
    if (v <= 690)
        return;
    if (v >= 700) {
        in >> m_passThroughBuses;
        m_passThroughBuses.resize(passThroughBusLimit);
        return;
    }
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        (void)readControllerField<qint32>(in);
        in.readOpeningTag(EdmxPassThroughBus::staticTypeCode());
        EdmxPassThroughBus dropped;
        dropped.streamIn(in);
        in.readClosingTag(EdmxPassThroughBus::staticTypeCode());
        Archive::StreamDetail::checkElement(in);
    }
    in.readClosingTag(Archive::Codes::Map);
    if (v <= 696)
        (void)readControllerField<quint16>(in);
}

Controller* Controller::clone() const
{
    auto* copy = new Controller(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

// ---- Project-wide questions ---------------------------------------------------------------

bool anyVideoController(int dbId)
{
    Archive::ObjectIterator<Controller> controllers(dbId);
    while (controllers.next()) {
        if (controllerIsVideoKind(controllers.get()->kind()))
            return true;
    }
    return false;
}

QString controllerDisplayName(std::uint32_t controllerId, bool withNumber, int brandColumn,
                              bool* defaulted, int dbId)
{
    if (defaulted != nullptr)
        *defaulted = false;
    if (controllerId == Archive::INVALID_OBJECT)
        return QString();
    const auto controller = Archive::ConstObjectPtr<Controller>::find(controllerId, dbId);
    if (!controller)
        return QString();
    const QString number = QString::number(controller->userId().number());
    QString text = controller->userId().name();
    if (text.isEmpty()) {
        text = QCoreApplication::translate("Controller", "Controller") + QLatin1Char(' ') + number;
        if (defaulted != nullptr)
            *defaulted = true;
    }
    if (withNumber)
        text = number + QStringLiteral(": ") + text;
    if (brandColumn != brandColumnWithoutModel)
        text += QStringLiteral(" (") +
                deviceTypeName(controller->kind(), std::uint8_t(brandColumn), false) +
                QLatin1Char(')');
    return text;
}
