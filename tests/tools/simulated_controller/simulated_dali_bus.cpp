#include "simulated_dali_bus.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr std::uint32_t frameMask = 0x1FFFFFF;
constexpr int sizeShift = 25;
constexpr std::uint32_t size16 = 0;
constexpr std::uint32_t size24 = 1;
constexpr std::uint32_t searchMask = 0xFFFFFF;
constexpr std::uint8_t yes = 0xFF;

// IEC 62386-102: the first bytes of the special commands, and the standard commands.
constexpr std::uint8_t firstSpecialByte = 0xA0;
constexpr std::uint8_t lastSpecialByte = 0xFB;
constexpr std::uint8_t terminateByte = 0xA1;
constexpr std::uint8_t dtr0Byte = 0xA3;
constexpr std::uint8_t initialiseByte = 0xA5;
constexpr std::uint8_t randomiseByte = 0xA7;
constexpr std::uint8_t compareByte = 0xA9;
constexpr std::uint8_t withdrawByte = 0xAB;
constexpr std::uint8_t searchHighByte = 0xB1;
constexpr std::uint8_t searchMiddleByte = 0xB3;
constexpr std::uint8_t searchLowByte = 0xB5;
constexpr std::uint8_t programByte = 0xB7;
constexpr std::uint8_t verifyByte = 0xB9;
constexpr std::uint8_t queryShortAddressByte = 0xBB;
constexpr std::uint8_t enableDeviceTypeByte = 0xC1;
constexpr std::uint8_t dtr1Byte = 0xC3;
constexpr std::uint8_t dtr2Byte = 0xC5;
constexpr std::uint8_t firstConfigurationCommand = 32;
constexpr std::uint8_t lastConfigurationCommand = 129;
constexpr std::uint8_t storeMaxLevel = 42;
constexpr std::uint8_t storeMinLevel = 43;
constexpr std::uint8_t storeFailureLevel = 44;
constexpr std::uint8_t storePowerOnLevel = 45;
constexpr std::uint8_t storeFadeTime = 46;
constexpr std::uint8_t storeFadeRate = 47;
constexpr std::uint8_t storeScene = 64;
constexpr std::uint8_t removeFromScene = 80;
constexpr std::uint8_t addToGroup = 96;
constexpr std::uint8_t removeFromGroup = 112;
constexpr std::uint8_t storeShortAddress = 128;
constexpr std::uint8_t queryGroupsLow = 192;
constexpr std::uint8_t queryGroupsHigh = 193;
constexpr std::uint8_t queryRandomHigh = 194;
constexpr std::uint8_t queryRandomLow = 196;
constexpr std::uint8_t firstExtendedCommand = 224;
constexpr std::uint8_t storeProlongTime = 239;
constexpr std::uint8_t startIdentification = 240;
constexpr std::uint8_t maximumLevelLimit = 254;
constexpr std::uint8_t fadeLimit = 15;
constexpr std::uint8_t emergencyDeviceType = 1;
constexpr std::uint8_t ordinaryDeviceType = 0;

// IEC 62386-103: the special commands after 0xC1, the device itself as instance byte, the
// device and instance commands.
constexpr std::uint8_t deviceSpecialByte = 0xC1;
constexpr std::uint8_t dtr1Dtr0Byte = 0xC7;
constexpr std::uint8_t dtr2Dtr1Byte = 0xC9;
constexpr std::uint8_t specialTerminate = 0x00;
constexpr std::uint8_t specialInitialise = 0x01;
constexpr std::uint8_t specialRandomise = 0x02;
constexpr std::uint8_t specialCompare = 0x03;
constexpr std::uint8_t specialWithdraw = 0x04;
constexpr std::uint8_t specialSearchHigh = 0x05;
constexpr std::uint8_t specialSearchMiddle = 0x06;
constexpr std::uint8_t specialSearchLow = 0x07;
constexpr std::uint8_t specialProgram = 0x08;
constexpr std::uint8_t specialVerify = 0x09;
constexpr std::uint8_t specialQueryShortAddress = 0x0A;
constexpr std::uint8_t specialDtr0 = 0x30;
constexpr std::uint8_t specialDtr1 = 0x31;
constexpr std::uint8_t specialDtr2 = 0x32;
constexpr std::uint8_t unaddressedSelection = 0x7F;
constexpr std::uint8_t deviceInstance = 0xFE;
constexpr std::uint8_t instanceNumberLimit = 32;
constexpr std::uint8_t setShortAddress = 0x14;
constexpr std::uint8_t addToDeviceGroupsLow = 0x19;
constexpr std::uint8_t addToDeviceGroupsHigh = 0x1A;
constexpr std::uint8_t removeFromDeviceGroupsLow = 0x1B;
constexpr std::uint8_t removeFromDeviceGroupsHigh = 0x1C;
constexpr std::uint8_t firstDeviceConfiguration = 0x00;
constexpr std::uint8_t lastDeviceConfiguration = 0x2F;
constexpr std::uint8_t queryInstanceCount = 0x35;
constexpr std::uint8_t deviceQueryRandomHigh = 0x39;
constexpr std::uint8_t deviceQueryRandomLow = 0x3B;
constexpr std::uint8_t deviceQueryGroupsFirst = 0x41;
constexpr std::uint8_t deviceQueryGroupsLast = 0x44;
constexpr std::uint8_t queryCapabilities = 0x46;
constexpr std::uint8_t setEventPriority = 0x61;
constexpr std::uint8_t enableInstance = 0x62;
constexpr std::uint8_t disableInstance = 0x63;
constexpr std::uint8_t setPrimaryInstanceGroup = 0x64;
constexpr std::uint8_t setEventScheme = 0x67;
constexpr std::uint8_t setEventFilter = 0x68;
constexpr std::uint8_t firstInstanceConfiguration = 0x60;
constexpr std::uint8_t lastInstanceConfiguration = 0x7F;
constexpr std::uint8_t queryInstanceType = 0x80;
constexpr std::uint8_t queryEventPriority = 0x84;
constexpr std::uint8_t queryInstanceEnabled = 0x86;
constexpr std::uint8_t queryPrimaryInstanceGroup = 0x88;
constexpr std::uint8_t queryEventScheme = 0x8B;
constexpr std::uint8_t queryEventFilterLow = 0x90;
constexpr std::uint8_t queryEventFilterHigh = 0x92;
constexpr std::uint8_t groupLimit = 32;
constexpr std::uint8_t lastEventScheme = 4;
constexpr std::uint8_t lowestEventPriority = 2;
constexpr std::uint8_t highestEventPriority = 5;

std::uint8_t randomAddressByte(const SimulatedDaliBus::Device& device, int fromHigh)
{
    return std::uint8_t(device.randomAddress >> (16 - 8 * fromHigh));
}

} // namespace

std::vector<SimulatedDaliBus::Device> SimulatedDaliBus::scriptedGear(int count, std::uint32_t seed,
                                                                     bool controlDevices)
{
    std::mt19937 random(seed);
    std::vector<Device> devices;
    for (int i = 0; i < count && i < 64; ++i) {
        Device device;
        device.shortAddress = std::uint8_t(i);
        device.randomAddress = std::uint32_t(random()) & searchMask;
        device.controlDevice = controlDevices;
        devices.push_back(device);
    }
    return devices;
}

std::vector<SimulatedDaliBus::Device> SimulatedDaliBus::unaddressedGear(int count,
                                                                        bool controlDevices)
{
    std::vector<Device> devices(std::size_t(std::max(0, count)));
    for (Device& device : devices)
        device.controlDevice = controlDevices;
    return devices;
}

std::vector<SimulatedDaliBus::Device>
SimulatedDaliBus::scriptedDevices(int count, int instances, std::uint32_t seed, int firstAddress)
{
    std::vector<Device> devices = scriptedGear(std::min(count, 64 - firstAddress), seed, true);
    for (Device& device : devices) {
        device.shortAddress = std::uint8_t(*device.shortAddress + firstAddress);
        for (int i = 0; i < instances && i < instanceNumberLimit; ++i) {
            Instance instance;
            instance.type = std::uint8_t(1 + i % 8);
            device.instances.push_back(instance);
        }
    }
    return devices;
}

SimulatedDaliBus::SimulatedDaliBus(std::vector<Device> devices)
    : SimulatedDaliBus(std::move(devices), Script())
{
}

SimulatedDaliBus::SimulatedDaliBus(std::vector<Device> devices, Script script, std::uint32_t seed)
    : m_devices(std::move(devices)), m_script(std::move(script)), m_random(seed)
{
}

std::vector<const SimulatedDaliBus::Device*> SimulatedDaliBus::devicesAt(std::uint8_t address) const
{
    std::vector<const Device*> found;
    for (const Device& device : m_devices) {
        if (device.shortAddress && *device.shortAddress == address)
            found.push_back(&device);
    }
    return found;
}

std::vector<SimulatedDaliBus::Answer> SimulatedDaliBus::forward(std::uint32_t word)
{
    const long index = long(m_frames.size());
    m_frames.push_back(word);
    const std::uint32_t frame = word & frameMask;
    const std::uint32_t size = (word >> sizeShift) & 3;
    const std::uint32_t key = word & ((3u << sizeShift) | frameMask);
    const bool repeated = m_previousFrame && *m_previousFrame == key && !m_previousPaired;
    m_paired = false;
    Reply reply;
    if (size == size16)
        answerGear(std::uint8_t(frame >> 8), std::uint8_t(frame), repeated, reply);
    else if (size == size24)
        answerDevice(frame & 0xFFFFFF, repeated, reply);
    // The eDALI sensor frames (25 bits) reach no scripted device.
    m_previousFrame = key;
    m_previousPaired = m_paired;

    std::vector<Answer> answers;
    if (m_script.silent.count(index) || (m_script.silentFrom >= 0 && index >= m_script.silentFrom))
        return answers;
    if (m_script.strays.count(index))
        answers.push_back(Answer{word ^ 0xFFFF, 0x55, true});
    const bool collision = m_script.collideAlways ||
                           (reply.count >= 2 && (reply.differ || m_script.sameAnswersCollide));
    if (collision)
        answers.push_back(Answer{word, collisionStatus, false});
    else if (reply.count >= 1)
        answers.push_back(Answer{word, reply.value, true});
    else
        answers.push_back(Answer{word, 0, false});
    return answers;
}

// ---- Control gear ----

bool SimulatedDaliBus::gearAddressed(const Device& device, std::uint8_t addressByte) const
{
    if (device.controlDevice)
        return false;
    if (addressByte >= 0xFE)
        return true;
    if (addressByte >= 0xFC)
        return !device.shortAddress;
    if ((addressByte & 0x80) == 0)
        return device.shortAddress && *device.shortAddress == (addressByte >> 1);
    if ((addressByte & 0xE0) == 0x80)
        return (device.groups >> ((addressByte >> 1) & 0x0F)) & 1;
    return false;
}

void SimulatedDaliBus::answerGear(std::uint8_t address, std::uint8_t opcode, bool repeated,
                                  Reply& reply)
{
    if (address >= firstSpecialByte && address <= lastSpecialByte) {
        // The special commands leave ENABLE DEVICE TYPE's choice alone, but for itself.
        gearSpecial(address, opcode, repeated, reply);
        return;
    }
    const bool directLevel = (address & 1) == 0;
    const bool extended = !directLevel && opcode >= firstExtendedCommand;
    for (Device& device : m_devices) {
        if (!gearAddressed(device, address))
            continue;
        if (directLevel) {
            if (opcode != mask)
                device.level = opcode;
            continue;
        }
        gearCommand(device, opcode, repeated, reply);
    }
    // Any command but an application extended one ends the device type's selection.
    if (!extended)
        m_enabledDeviceType.reset();
}

void SimulatedDaliBus::gearCommand(Device& device, std::uint8_t opcode, bool repeated, Reply& reply)
{
    const std::uint8_t dtr0 = m_gearSearch.dtr0;
    if (opcode >= firstExtendedCommand) {
        const std::uint8_t type = device.emergency ? emergencyDeviceType : ordinaryDeviceType;
        if (m_enabledDeviceType != type || type != emergencyDeviceType)
            return;
        if (opcode == startIdentification)
            ++device.identifications;
        else if (opcode == storeProlongTime && repeated) {
            device.prolongTime = dtr0;
            m_paired = true;
        }
        return;
    }
    if (opcode >= firstConfigurationCommand && opcode <= lastConfigurationCommand) {
        if (!repeated)
            return;
        m_paired = true;
        if (opcode == storeMaxLevel)
            device.maximumLevel = std::max(device.minimumLevel, std::min(dtr0, maximumLevelLimit));
        else if (opcode == storeMinLevel)
            device.minimumLevel = std::min(std::max(dtr0, physicalMinimum), device.maximumLevel);
        else if (opcode == storeFailureLevel)
            device.failureLevel = dtr0;
        else if (opcode == storePowerOnLevel)
            device.powerOnLevel = dtr0;
        else if (opcode == storeFadeTime)
            device.fadeTime = std::min(dtr0, fadeLimit);
        else if (opcode == storeFadeRate)
            device.fadeRate = dtr0 == 0 ? 1 : std::min(dtr0, fadeLimit);
        else if (opcode >= storeScene && opcode < removeFromScene)
            device.scenes[std::size_t(opcode - storeScene)] = dtr0;
        else if (opcode >= removeFromScene && opcode < addToGroup)
            device.scenes[std::size_t(opcode - removeFromScene)] = mask;
        else if (opcode >= addToGroup && opcode < removeFromGroup)
            device.groups |= 1u << (opcode - addToGroup);
        else if (opcode >= removeFromGroup && opcode < storeShortAddress)
            device.groups &= ~(1u << (opcode - removeFromGroup));
        else if (opcode == storeShortAddress) {
            if (dtr0 == mask)
                device.shortAddress.reset();
            else if ((dtr0 & 0x81) == 1)
                device.shortAddress = std::uint8_t(dtr0 >> 1);
        }
        return;
    }
    if (opcode == queryGroupsLow)
        reply.add(std::uint8_t(device.groups));
    else if (opcode == queryGroupsHigh)
        reply.add(std::uint8_t(device.groups >> 8));
    else if (opcode >= queryRandomHigh && opcode <= queryRandomLow)
        reply.add(randomAddressByte(device, opcode - queryRandomHigh));
}

void SimulatedDaliBus::gearSpecial(std::uint8_t first, std::uint8_t data, bool repeated,
                                   Reply& reply)
{
    switch (first) {
    case terminateByte:
        for (Device& device : m_devices) {
            if (!device.controlDevice)
                device.initialised = device.withdrawn = false;
        }
        break;
    case dtr0Byte:
        m_gearSearch.dtr0 = data;
        break;
    case dtr1Byte:
        m_gearSearch.dtr1 = data;
        break;
    case dtr2Byte:
        m_gearSearch.dtr2 = data;
        break;
    case enableDeviceTypeByte:
        m_enabledDeviceType = data;
        break;
    case initialiseByte:
        if (!repeated)
            break;
        m_paired = true;
        if (data == 0x00)
            initialise(false, std::nullopt, true);
        else if (data == mask)
            initialise(false, std::nullopt, false);
        else if ((data & 0x81) == 1)
            initialise(false, std::uint8_t(data >> 1), false);
        break;
    case randomiseByte:
        if (repeated) {
            m_paired = true;
            randomise(false);
        }
        break;
    case searchHighByte:
        searchByte(m_gearSearch, 16, data);
        break;
    case searchMiddleByte:
        searchByte(m_gearSearch, 8, data);
        break;
    case searchLowByte:
        searchByte(m_gearSearch, 0, data);
        break;
    default:
        for (Device& device : m_devices) {
            if (device.controlDevice)
                continue;
            if (first == compareByte) {
                if (device.comparesForever || (device.initialised && !device.withdrawn &&
                                               device.randomAddress <= m_gearSearch.address))
                    reply.add(yes);
            } else if (first == withdrawByte) {
                if (selected(device, m_gearSearch))
                    device.withdrawn = true;
            } else if (first == programByte) {
                if (!selected(device, m_gearSearch))
                    continue;
                if (data == mask)
                    program(device, std::nullopt);
                else if ((data & 0x81) == 1)
                    program(device, std::uint8_t(data >> 1));
            } else if (first == verifyByte) {
                if (device.initialised && device.shortAddress &&
                    std::uint8_t((*device.shortAddress << 1) | 1) == data)
                    reply.add(yes);
            } else if (first == queryShortAddressByte) {
                if (!selected(device, m_gearSearch))
                    continue;
                if (device.shortAddressAnswer)
                    reply.add(*device.shortAddressAnswer);
                else
                    reply.add(device.shortAddress ? std::uint8_t((*device.shortAddress << 1) | 1)
                                                  : mask);
            }
        }
        break;
    }
}

// ---- The search on both kinds ----

void SimulatedDaliBus::initialise(bool controlDevices, const std::optional<std::uint8_t>& selection,
                                  bool all)
{
    for (Device& device : m_devices) {
        if (device.controlDevice != controlDevices)
            continue;
        const bool chosen = all || (selection ? device.shortAddress == selection
                                              : !device.shortAddress.has_value());
        if (chosen) {
            device.initialised = true;
            device.withdrawn = false;
        }
    }
}

void SimulatedDaliBus::randomise(bool controlDevices)
{
    for (Device& device : m_devices) {
        if (device.controlDevice == controlDevices && device.initialised)
            device.randomAddress = std::uint32_t(m_random()) & searchMask;
    }
    for (Device& device : m_devices) {
        if (device.controlDevice == controlDevices && device.initialised && device.randomTwinOf &&
            *device.randomTwinOf < m_devices.size())
            device.randomAddress = m_devices[*device.randomTwinOf].randomAddress;
    }
}

void SimulatedDaliBus::searchByte(Search& search, int shift, std::uint8_t value)
{
    search.address = (search.address & ~(0xFFu << shift)) | (std::uint32_t(value) << shift);
}

bool SimulatedDaliBus::selected(const Device& device, const Search& search) const
{
    return device.initialised && device.randomAddress == search.address;
}

void SimulatedDaliBus::program(Device& device, std::optional<std::uint8_t> address)
{
    if (device.ignoresProgramming)
        return;
    if (address && device.programsAs)
        address = device.programsAs;
    device.shortAddress = address;
}

// ---- Control devices ----

bool SimulatedDaliBus::deviceAddressed(const Device& device, std::uint8_t addressByte) const
{
    if (!device.controlDevice || (addressByte & 1) == 0)
        return false;
    if (addressByte == 0xFF)
        return true;
    if (addressByte == 0xFD)
        return !device.shortAddress;
    if ((addressByte & 0x80) == 0)
        return device.shortAddress && *device.shortAddress == (addressByte >> 1);
    if ((addressByte & 0xC0) == 0x80)
        return (device.groups >> ((addressByte >> 1) & 0x1F)) & 1;
    return false;
}

void SimulatedDaliBus::answerDevice(std::uint32_t frame, bool repeated, Reply& reply)
{
    const auto addressByte = std::uint8_t(frame >> 16);
    const auto instance = std::uint8_t(frame >> 8);
    const auto opcode = std::uint8_t(frame);
    if (addressByte == deviceSpecialByte) {
        deviceSpecial(instance, opcode, repeated, reply);
        return;
    }
    if (addressByte == dtr1Dtr0Byte) {
        m_deviceSearch.dtr1 = instance;
        m_deviceSearch.dtr0 = opcode;
        return;
    }
    if (addressByte == dtr2Dtr1Byte) {
        m_deviceSearch.dtr2 = instance;
        m_deviceSearch.dtr1 = opcode;
        return;
    }
    for (Device& device : m_devices) {
        if (!deviceAddressed(device, addressByte))
            continue;
        if (instance == deviceInstance)
            deviceCommand(device, opcode, repeated, reply);
        else if (instance < instanceNumberLimit && instance < device.instances.size())
            instanceCommand(device.instances[instance], opcode, repeated, reply);
    }
}

void SimulatedDaliBus::deviceSpecial(std::uint8_t opcode, std::uint8_t data, bool repeated,
                                     Reply& reply)
{
    switch (opcode) {
    case specialTerminate:
        for (Device& device : m_devices) {
            if (device.controlDevice)
                device.initialised = device.withdrawn = false;
        }
        return;
    case specialInitialise:
        if (!repeated)
            return;
        m_paired = true;
        if (data == mask)
            initialise(true, std::nullopt, true);
        else if (data == unaddressedSelection)
            initialise(true, std::nullopt, false);
        else if (data < 64)
            initialise(true, data, false);
        return;
    case specialRandomise:
        if (repeated) {
            m_paired = true;
            randomise(true);
        }
        return;
    case specialSearchHigh:
        searchByte(m_deviceSearch, 16, data);
        return;
    case specialSearchMiddle:
        searchByte(m_deviceSearch, 8, data);
        return;
    case specialSearchLow:
        searchByte(m_deviceSearch, 0, data);
        return;
    case specialDtr0:
        m_deviceSearch.dtr0 = data;
        return;
    case specialDtr1:
        m_deviceSearch.dtr1 = data;
        return;
    case specialDtr2:
        m_deviceSearch.dtr2 = data;
        return;
    default:
        break;
    }
    for (Device& device : m_devices) {
        if (!device.controlDevice)
            continue;
        if (opcode == specialCompare) {
            if (device.comparesForever || (device.initialised && !device.withdrawn &&
                                           device.randomAddress <= m_deviceSearch.address))
                reply.add(yes);
        } else if (opcode == specialWithdraw) {
            if (selected(device, m_deviceSearch))
                device.withdrawn = true;
        } else if (opcode == specialProgram) {
            if (!selected(device, m_deviceSearch))
                continue;
            if (data == mask)
                program(device, std::nullopt);
            else if (data < 64)
                program(device, data);
        } else if (opcode == specialVerify) {
            if (device.initialised && device.shortAddress == data)
                reply.add(yes);
        } else if (opcode == specialQueryShortAddress) {
            if (!selected(device, m_deviceSearch))
                continue;
            if (device.shortAddressAnswer)
                reply.add(*device.shortAddressAnswer);
            else
                reply.add(device.shortAddress ? *device.shortAddress : mask);
        }
    }
}

void SimulatedDaliBus::deviceCommand(Device& device, std::uint8_t opcode, bool repeated,
                                     Reply& reply)
{
    if (opcode >= firstDeviceConfiguration && opcode <= lastDeviceConfiguration) {
        if (!repeated)
            return;
        m_paired = true;
        const std::uint8_t dtr0 = m_deviceSearch.dtr0;
        const std::uint32_t bits = std::uint32_t(m_deviceSearch.dtr2) << 8 | m_deviceSearch.dtr1;
        if (opcode == setShortAddress) {
            if (dtr0 == mask)
                device.shortAddress.reset();
            else if (dtr0 < 64)
                device.shortAddress = dtr0;
        } else if (opcode == addToDeviceGroupsLow) {
            device.groups |= bits;
        } else if (opcode == addToDeviceGroupsHigh) {
            device.groups |= bits << 16;
        } else if (opcode == removeFromDeviceGroupsLow) {
            device.groups &= ~bits;
        } else if (opcode == removeFromDeviceGroupsHigh) {
            device.groups &= ~(bits << 16);
        }
        // START and STOP QUIESCENT MODE and the other commands change nothing scripted.
        return;
    }
    if (opcode >= deviceQueryRandomHigh && opcode <= deviceQueryRandomLow)
        reply.add(randomAddressByte(device, opcode - deviceQueryRandomHigh));
    else if (opcode >= deviceQueryGroupsFirst && opcode <= deviceQueryGroupsLast)
        reply.add(std::uint8_t(device.groups >> (8 * (opcode - deviceQueryGroupsFirst))));
    else if (opcode == queryCapabilities)
        reply.add(std::uint8_t((device.applicationController ? 1 : 0) |
                               (device.instances.empty() ? 0 : 2)));
    else if (opcode == queryInstanceCount)
        reply.add(std::uint8_t(device.instances.size()));
}

void SimulatedDaliBus::instanceCommand(Instance& instance, std::uint8_t opcode, bool repeated,
                                       Reply& reply)
{
    if (opcode >= firstInstanceConfiguration && opcode <= lastInstanceConfiguration) {
        if (!repeated)
            return;
        m_paired = true;
        const std::uint8_t dtr0 = m_deviceSearch.dtr0;
        if (opcode == setEventPriority) {
            if (dtr0 >= lowestEventPriority && dtr0 <= highestEventPriority)
                instance.eventPriority = dtr0;
        } else if (opcode == enableInstance) {
            instance.enabled = true;
        } else if (opcode == disableInstance) {
            instance.enabled = false;
        } else if (opcode == setPrimaryInstanceGroup) {
            if (dtr0 < groupLimit || dtr0 == mask)
                instance.primaryGroup = dtr0;
        } else if (opcode == setEventScheme) {
            if (dtr0 <= lastEventScheme)
                instance.eventScheme = dtr0;
        } else if (opcode == setEventFilter) {
            instance.eventFilter = std::uint32_t(m_deviceSearch.dtr2) << 16 |
                                   std::uint32_t(m_deviceSearch.dtr1) << 8 | dtr0;
        }
        return;
    }
    if (opcode == queryInstanceType)
        reply.add(instance.type);
    else if (opcode == queryEventPriority)
        reply.add(instance.eventPriority);
    else if (opcode == queryInstanceEnabled) {
        if (instance.enabled)
            reply.add(yes);
    } else if (opcode == queryPrimaryInstanceGroup)
        reply.add(instance.primaryGroup);
    else if (opcode == queryEventScheme)
        reply.add(instance.eventScheme);
    else if (opcode >= queryEventFilterLow && opcode <= queryEventFilterHigh)
        reply.add(std::uint8_t(instance.eventFilter >> (8 * (opcode - queryEventFilterLow))));
}

void SimulatedDaliBus::setLevel(int addressKind, std::uint8_t address, std::uint8_t level)
{
    for (Device& device : m_devices) {
        if (device.controlDevice)
            continue;
        const bool addressed =
            (addressKind == 1 && device.shortAddress && *device.shortAddress == address) ||
            (addressKind == 2 && address < 16 && ((device.groups >> address) & 1)) ||
            addressKind == 3;
        if (addressed)
            device.level = level;
    }
}

std::string SimulatedDaliBus::stateText(const Device& device)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%d %06x %08x",
                  device.shortAddress ? *device.shortAddress : -1, unsigned(device.randomAddress),
                  unsigned(device.groups));
    std::string text = buffer;
    if (!device.controlDevice) {
        std::snprintf(buffer, sizeof buffer, " %u %u %u %u %u %u %u", device.minimumLevel,
                      device.maximumLevel, device.powerOnLevel, device.failureLevel,
                      device.fadeTime, device.fadeRate, device.prolongTime);
        text += buffer;
        for (const std::uint8_t scene : device.scenes) {
            std::snprintf(buffer, sizeof buffer, " %u", scene);
            text += buffer;
        }
        return text;
    }
    for (const Instance& instance : device.instances) {
        std::snprintf(buffer, sizeof buffer, " %u:%d:%u:%u:%u:%06x", instance.type,
                      instance.enabled ? 1 : 0, instance.primaryGroup, instance.eventScheme,
                      instance.eventPriority, unsigned(instance.eventFilter));
        text += buffer;
    }
    return text;
}
