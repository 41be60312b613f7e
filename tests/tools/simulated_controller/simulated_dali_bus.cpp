#include "simulated_dali_bus.h"

#include <random>
#include <utility>

namespace {

constexpr std::uint32_t frameMask = 0x1FFFFFF;
constexpr int sizeShift = 25;
constexpr std::uint32_t size16 = 0;
constexpr std::uint32_t size24 = 1;

// IEC 62386-102: the first bytes of the special commands, ENABLE DEVICE TYPE among them, and
// the queries and application extended commands this bus knows.
constexpr std::uint8_t firstSpecialByte = 0xA0;
constexpr std::uint8_t lastSpecialByte = 0xFB;
constexpr std::uint8_t enableDeviceTypeByte = 0xC1;
constexpr std::uint8_t queryGroupsLow = 192;
constexpr std::uint8_t queryGroupsHigh = 193;
constexpr std::uint8_t queryRandomHigh = 194;
constexpr std::uint8_t queryRandomLow = 196;
constexpr std::uint8_t firstExtendedCommand = 224;
constexpr std::uint8_t startIdentification = 240;
constexpr std::uint8_t maskLevel = 255;
constexpr std::uint8_t emergencyDeviceType = 1;
constexpr std::uint8_t ordinaryDeviceType = 0;

// IEC 62386-103: the device itself as instance byte, and the device queries.
constexpr std::uint8_t deviceInstance = 0xFE;
constexpr std::uint8_t deviceQueryRandomHigh = 0x39;
constexpr std::uint8_t deviceQueryRandomLow = 0x3B;
constexpr std::uint8_t deviceQueryGroupsFirst = 0x41;
constexpr std::uint8_t deviceQueryGroupsLast = 0x44;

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
        device.randomAddress = std::uint32_t(random()) & 0xFFFFFF;
        device.controlDevice = controlDevices;
        devices.push_back(device);
    }
    return devices;
}

SimulatedDaliBus::SimulatedDaliBus(std::vector<Device> devices, Script script)
    : m_devices(std::move(devices)), m_script(std::move(script))
{
}

std::vector<SimulatedDaliBus::Answer> SimulatedDaliBus::forward(std::uint32_t word)
{
    const long index = long(m_frames.size());
    m_frames.push_back(word);
    const std::uint32_t frame = word & frameMask;
    const std::uint32_t size = (word >> sizeShift) & 3;
    int answering = 0;
    std::optional<std::uint8_t> value;
    if (size == size16)
        value = answerGear(Frame16{std::uint8_t(frame >> 8), std::uint8_t(frame)}, answering);
    else if (size == size24)
        value = answerDevice(frame & 0xFFFFFF, answering);
    // The eDALI sensor frames (25 bits) reach no scripted device.

    std::vector<Answer> answers;
    if (m_script.silent.count(index))
        return answers;
    if (m_script.strays.count(index))
        answers.push_back(Answer{word ^ 0xFFFF, 0x55, true});
    if (answering >= 2)
        answers.push_back(Answer{word, collisionStatus, false});
    else if (answering == 1)
        answers.push_back(Answer{word, *value, true});
    else
        answers.push_back(Answer{word, 0, false});
    return answers;
}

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

std::optional<std::uint8_t> SimulatedDaliBus::answerGear(const Frame16& frame, int& answering)
{
    if (frame.address >= firstSpecialByte && frame.address <= lastSpecialByte) {
        // ENABLE DEVICE TYPE selects the gear that takes the next application extended
        // commands; the other special commands leave that choice alone.
        if (frame.address == enableDeviceTypeByte)
            m_enabledDeviceType = frame.opcode;
        return std::nullopt;
    }
    const bool directLevel = (frame.address & 1) == 0;
    const bool extended = !directLevel && frame.opcode >= firstExtendedCommand;
    std::optional<std::uint8_t> value;
    for (Device& device : m_devices) {
        if (!gearAddressed(device, frame.address))
            continue;
        if (directLevel) {
            if (frame.opcode != maskLevel)
                device.level = frame.opcode;
            continue;
        }
        if (extended) {
            const std::uint8_t type = device.emergency ? emergencyDeviceType : ordinaryDeviceType;
            if (m_enabledDeviceType == type && type == emergencyDeviceType &&
                frame.opcode == startIdentification)
                ++device.identifications;
            continue;
        }
        std::optional<std::uint8_t> answer;
        if (frame.opcode == queryGroupsLow)
            answer = std::uint8_t(device.groups);
        else if (frame.opcode == queryGroupsHigh)
            answer = std::uint8_t(device.groups >> 8);
        else if (frame.opcode >= queryRandomHigh && frame.opcode <= queryRandomLow)
            answer = randomAddressByte(device, frame.opcode - queryRandomHigh);
        if (answer) {
            ++answering;
            value = answer;
        }
    }
    // Any command but an application extended one ends the device type's selection.
    if (!extended)
        m_enabledDeviceType.reset();
    return value;
}

std::optional<std::uint8_t> SimulatedDaliBus::answerDevice(std::uint32_t frame, int& answering)
{
    const auto addressByte = std::uint8_t(frame >> 16);
    const auto instance = std::uint8_t(frame >> 8);
    const auto opcode = std::uint8_t(frame);
    if (instance != deviceInstance)
        return std::nullopt;
    std::optional<std::uint8_t> value;
    for (const Device& device : m_devices) {
        if (!deviceAddressed(device, addressByte))
            continue;
        std::optional<std::uint8_t> answer;
        if (opcode >= deviceQueryRandomHigh && opcode <= deviceQueryRandomLow)
            answer = randomAddressByte(device, opcode - deviceQueryRandomHigh);
        else if (opcode >= deviceQueryGroupsFirst && opcode <= deviceQueryGroupsLast)
            answer = std::uint8_t(device.groups >> (8 * (opcode - deviceQueryGroupsFirst)));
        // START and STOP QUIESCENT MODE and the other commands change nothing scripted.
        if (answer) {
            ++answering;
            value = answer;
        }
    }
    return value;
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
