// OutputChannel: the record behind one output channel of a universe, as an output driver holds
// it. The source is either the address of the byte a play parameter computes (SourceAddress) or a
// fixed value in its first byte (SourceFixed); a parked channel outputs its park value whatever
// the source does. A record of the element form holds an element code instead and outputs 0.
// A new record has no source and no flags and outputs 0.
#pragma once

#include <cstdint>
#include <cstring>

struct OutputChannel
{
    enum Flag : std::uint8_t {
        SourceAddress = 0x01,
        SourceFixed = 0x02,
        Parked = 0x04,
        OverrideA = 0x08,
        OverrideB = 0x10,
        ElementThree = 0x20, // element form, three-component element
        ElementTwo = 0x40    // element form, two-component element
    };
    static constexpr std::uint8_t boundFlags =
        SourceAddress | SourceFixed | ElementThree | ElementTwo;

    std::uint64_t source = 0;
    std::uint8_t parkValue = 0;
    std::uint8_t overrideA = 0;
    std::uint8_t overrideB = 0;
    std::uint8_t flags = 0;

    bool isBound() const { return (flags & boundFlags) != 0; }
    bool isParked() const { return (flags & Parked) != 0; }

    // Points the record at a byte (the flags keep park and overrides).
    void bindAddress(const std::uint8_t* address)
    {
        source = reinterpret_cast<std::uintptr_t>(address);
        flags = std::uint8_t((flags & ~boundFlags) | SourceAddress);
    }
    void bindFixed(std::uint8_t value)
    {
        source = value;
        flags = std::uint8_t((flags & ~boundFlags) | SourceFixed);
    }
    // Element form: a 32-bit element code in place of a source; such a record outputs 0.
    void bindElement(std::uint32_t code, bool threeComponents)
    {
        source = code;
        flags = std::uint8_t((flags & ~boundFlags) | (threeComponents ? ElementThree : ElementTwo));
    }
    bool isElementForm() const { return (flags & (ElementThree | ElementTwo)) != 0; }
    void unbindElement()
    {
        source = 0;
        flags = std::uint8_t(flags & ~(ElementThree | ElementTwo));
    }
    // Clears the source; park and overrides stay.
    void unbind()
    {
        source = 0;
        flags = std::uint8_t(flags & ~(SourceAddress | SourceFixed | ElementThree));
    }
    void park(std::uint8_t value)
    {
        parkValue = value;
        flags = std::uint8_t(flags | Parked);
    }
    void unpark()
    {
        flags = std::uint8_t(flags & ~Parked);
        parkValue = 0;
    }

    // The byte the channel sends now: park value, override A, override B, the byte at the source
    // address, the fixed value, else 0.
    std::uint8_t outputValue() const
    {
        // Mostly the byte of a play parameter, nothing parked or overridden: one test, and the
        // other cases out of line, so that a universe's loop reads nothing else.
        if (flags == SourceAddress)
            return *reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(source));
        return otherOutputValue();
    }

private:
    [[gnu::noinline]] std::uint8_t otherOutputValue() const
    {
        if (flags & Parked)
            return parkValue;
        if (flags & OverrideA)
            return overrideA;
        if (flags & OverrideB)
            return overrideB;
        if (flags & SourceAddress)
            return *reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(source));
        if (flags & SourceFixed)
            return std::uint8_t(source & 0xFF);
        return 0;
    }
};
