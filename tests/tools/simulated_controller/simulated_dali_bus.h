// A DALI line with scripted control gear and control devices behind it, answering forward frames
// as IEC 62386-102 (control gear), -103 (control devices) and -202 (emergency gear) describe.
// It reads the frames from the controller's 32-bit message word (bits 0-24 the frame, bits 25-26
// its size: 0 16 bits, 1 24 bits, 2 25 bits, 3 20 bits) with its own decoding, and gives every
// forward frame exactly one backward answer: a byte, none, or the collision status 4 when two or
// more devices answer at once. Scripts make frames go unanswered or let a stray answer come
// first. It knows what the tests need of a bus: the random-address and group queries, direct
// levels (kept per device), ENABLE DEVICE TYPE and START IDENTIFICATION; the eDALI sensor frames
// and the quiescent mode are taken without effect.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

class SimulatedDaliBus
{
public:
    static constexpr std::uint8_t collisionStatus = 4;

    struct Device
    {
        // 0-63, or none.
        std::optional<std::uint8_t> shortAddress;
        std::uint32_t randomAddress = 0xFFFFFF;
        // Groups 0-15 of control gear, instance groups 0-31 of control devices.
        std::uint32_t groups = 0;
        // A control device (24-bit frames) rather than control gear (16-bit frames).
        bool controlDevice = false;
        // Emergency gear: device type 1.
        bool emergency = false;
        // The last direct level; none before the first.
        std::optional<std::uint8_t> level;
        int identifications = 0;
    };

    // What comes back for a forward frame: the frame's word, the answer byte (the status when
    // nothing was answered) and whether an answer came.
    struct Answer
    {
        std::uint32_t word = 0;
        std::uint8_t value = 0;
        bool answered = false;
    };

    struct Script
    {
        // Indices (from 0, in the order the frames arrive) of frames that get no answer at all.
        std::set<long> silent;
        // Indices of frames whose answer is preceded by an answer to a frame never sent.
        std::set<long> strays;
    };

    // count control gear (or devices) at short addresses 0 to count-1, their random addresses
    // drawn from the seed.
    static std::vector<Device> scriptedGear(int count, std::uint32_t seed, bool controlDevices);

    SimulatedDaliBus() = default;
    explicit SimulatedDaliBus(std::vector<Device> devices, Script script = Script());

    // One forward frame in the controller's message word: its answers, in order (none when the
    // script silences it, two when a stray comes first).
    std::vector<Answer> forward(std::uint32_t word);
    // A direct level for the devices of an address kind (1 short, 2 group, 3 broadcast), as the
    // controller's queued commands set it.
    void setLevel(int addressKind, std::uint8_t address, std::uint8_t level);

    const std::vector<Device>& devices() const { return m_devices; }
    std::vector<Device>& devices() { return m_devices; }
    Script& script() { return m_script; }
    // Every forward frame word received, in order.
    const std::vector<std::uint32_t>& frames() const { return m_frames; }

private:
    struct Frame16
    {
        std::uint8_t address = 0;
        std::uint8_t opcode = 0;
    };
    std::optional<std::uint8_t> answerGear(const Frame16& frame, int& answering);
    std::optional<std::uint8_t> answerDevice(std::uint32_t frame, int& answering);
    bool gearAddressed(const Device& device, std::uint8_t addressByte) const;
    bool deviceAddressed(const Device& device, std::uint8_t addressByte) const;

    std::vector<Device> m_devices;
    Script m_script;
    std::vector<std::uint32_t> m_frames;
    // ENABLE DEVICE TYPE's type, kept over the application extended commands that follow it.
    std::optional<std::uint8_t> m_enabledDeviceType;
};
