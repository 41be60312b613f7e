// A DALI line with scripted control gear and control devices behind it, answering forward frames
// as IEC 62386-102 (control gear), -103 (control devices) and -202 (emergency gear) describe.
// It reads the frames from the controller's 32-bit message word (bits 0-24 the frame, bits 25-26
// its size: 0 16 bits, 1 24 bits, 2 25 bits, 3 20 bits) with its own decoding, and gives every
// forward frame exactly one backward answer: a byte, none, or the collision status 4 when
// devices answer different bytes at once (the same byte from several devices arrives as one
// clean answer unless the script lets identical answers collide too).
//
// The gear and devices follow the random-address search (INITIALISE, RANDOMISE from the bus's
// seed, the search address, COMPARE, WITHDRAW, PROGRAM, VERIFY and QUERY SHORT ADDRESS,
// TERMINATE), the data transfer registers and the configuration commands, which take effect
// only when the same frame arrives twice in a row: the levels, fade time and rate, scenes,
// groups and short address of control gear, the prolong time of emergency gear after ENABLE
// DEVICE TYPE 1, the short address, device groups and instance settings of control devices.
// They answer the random-address, group, capability, instance-count and instance queries,
// keep the last direct level and count START IDENTIFICATION; the eDALI sensor frames and the
// quiescent mode are taken without effect. Scripts make frames go unanswered, let a stray
// answer come first, silence the line from a frame on or let every frame collide; a device may
// keep a wrong address, ignore programming, answer COMPARE forever, draw the same random
// address as another one or answer QUERY SHORT ADDRESS with a byte of its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

class SimulatedDaliBus
{
public:
    static constexpr std::uint8_t collisionStatus = 4;
    static constexpr std::uint8_t mask = 0xFF;
    static constexpr std::uint8_t physicalMinimum = 1;

    // One instance (input) of a control device.
    struct Instance
    {
        std::uint8_t type = 1;
        bool enabled = true;
        std::uint8_t primaryGroup = 255;
        std::uint8_t eventScheme = 0;
        std::uint8_t eventPriority = 4;
        std::uint32_t eventFilter = 0;
    };

    struct Device
    {
        Device() { scenes.fill(mask); }

        // 0-63, or none.
        std::optional<std::uint8_t> shortAddress;
        std::uint32_t randomAddress = 0xFFFFFF;
        // Groups 0-15 of control gear, device groups 0-31 of control devices.
        std::uint32_t groups = 0;
        // A control device (24-bit frames) rather than control gear (16-bit frames).
        bool controlDevice = false;
        // Emergency gear: device type 1.
        bool emergency = false;
        // The last direct level; none before the first.
        std::optional<std::uint8_t> level;
        int identifications = 0;

        // The settings of control gear (IEC 62386-102 reset values).
        std::uint8_t minimumLevel = physicalMinimum;
        std::uint8_t maximumLevel = 254;
        std::uint8_t powerOnLevel = 254;
        std::uint8_t failureLevel = 254;
        std::uint8_t fadeTime = 0;
        std::uint8_t fadeRate = 7;
        std::uint8_t prolongTime = 0;
        std::array<std::uint8_t, 16> scenes{};

        // A control device: its application controller (capabilities bit 0) and instances.
        bool applicationController = false;
        std::vector<Instance> instances;

        // Faults: PROGRAM SHORT ADDRESS stores this address instead of the one sent; it is
        // not taken at all; COMPARE is answered yes whatever the search address; RANDOMISE
        // gives the random address of that device (by index); QUERY SHORT ADDRESS is
        // answered with this byte.
        std::optional<std::uint8_t> programsAs;
        bool ignoresProgramming = false;
        bool comparesForever = false;
        std::optional<std::size_t> randomTwinOf;
        std::optional<std::uint8_t> shortAddressAnswer;

        // The random-address search: INITIALISE taken, withdrawn from COMPARE.
        bool initialised = false;
        bool withdrawn = false;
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
        // From this index on no frame gets an answer; -1 never.
        long silentFrom = -1;
        // Every frame is answered by the collision status.
        bool collideAlways = false;
        // Several devices answering the same byte collide as well.
        bool sameAnswersCollide = false;
    };

    // count control gear (or devices) at short addresses 0 to count-1, their random addresses
    // drawn from the seed.
    static std::vector<Device> scriptedGear(int count, std::uint32_t seed, bool controlDevices);
    // count gear (or devices) without a short address, at the reset random address.
    static std::vector<Device> unaddressedGear(int count, bool controlDevices);
    // count control devices at short addresses from the first given, each with that many
    // instances (types 1, 2, 3, ...), their random addresses drawn from the seed.
    static std::vector<Device> scriptedDevices(int count, int instances, std::uint32_t seed,
                                               int firstAddress = 0);

    SimulatedDaliBus() = default;
    // RANDOMISE draws from the seed.
    explicit SimulatedDaliBus(std::vector<Device> devices);
    SimulatedDaliBus(std::vector<Device> devices, Script script, std::uint32_t seed = 1);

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
    // The devices, in order, that hold a short address.
    std::vector<const Device*> devicesAt(std::uint8_t shortAddress) const;

    // One line describing what a device holds: its short address (-1 none), random address,
    // groups, gear levels and scenes or instances.
    static std::string stateText(const Device& device);

private:
    struct Reply
    {
        int count = 0;
        bool differ = false;
        std::uint8_t value = 0;
        void add(std::uint8_t answer)
        {
            if (count > 0 && answer != value)
                differ = true;
            value = answer;
            ++count;
        }
    };
    // The search state of one kind of device (control gear or control devices).
    struct Search
    {
        std::uint32_t address = 0xFFFFFF;
        std::uint8_t dtr0 = 0;
        std::uint8_t dtr1 = 0;
        std::uint8_t dtr2 = 0;
    };

    void answerGear(std::uint8_t address, std::uint8_t opcode, bool repeated, Reply& reply);
    void gearSpecial(std::uint8_t first, std::uint8_t data, bool repeated, Reply& reply);
    void gearCommand(Device& device, std::uint8_t opcode, bool repeated, Reply& reply);
    void answerDevice(std::uint32_t frame, bool repeated, Reply& reply);
    void deviceSpecial(std::uint8_t opcode, std::uint8_t data, bool repeated, Reply& reply);
    void deviceCommand(Device& device, std::uint8_t opcode, bool repeated, Reply& reply);
    void instanceCommand(Instance& instance, std::uint8_t opcode, bool repeated, Reply& reply);
    // The search commands of both parts on the devices of one kind.
    void initialise(bool controlDevices, const std::optional<std::uint8_t>& selection, bool all);
    void randomise(bool controlDevices);
    void searchByte(Search& search, int shift, std::uint8_t value);
    bool selected(const Device& device, const Search& search) const;
    bool gearAddressed(const Device& device, std::uint8_t addressByte) const;
    bool deviceAddressed(const Device& device, std::uint8_t addressByte) const;
    void program(Device& device, std::optional<std::uint8_t> address);

    std::vector<Device> m_devices;
    Script m_script;
    std::vector<std::uint32_t> m_frames;
    std::mt19937 m_random{1};
    Search m_gearSearch;
    Search m_deviceSearch;
    // ENABLE DEVICE TYPE's type, kept over the application extended commands that follow it.
    std::optional<std::uint8_t> m_enabledDeviceType;
    // The frame before this one, and whether it was taken as the second of a pair.
    std::optional<std::uint32_t> m_previousFrame;
    bool m_previousPaired = false;
    // Whether the frame being answered is a configuration command that came twice.
    bool m_paired = false;
};
