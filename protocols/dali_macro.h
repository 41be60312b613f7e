// One stored DALI command, as trigger actions, cue macros and the DALI pages keep it: the
// interface (bus) it goes to, the address byte, the command kind, the fade time code, the
// dimming curve of its level and a payload by kind. A packed record of 13 bytes:
//   0 interface (255 none), 1 address (top bits 01 short, 10 group, 11 broadcast, 00 none),
//   2 kind, 3 timing (0-15, 255 none), 4 curve, 5-12 payload:
//   kinds 0-6   5: the operand (level, scene, relative command, sensor command)
//   kind 7      5-6: x, 7-8: y, 9: level, 10-12: red, green, blue
//   kind 8      5: level, 6: form, 7: temperature byte (form 0) or 7-10: temperature (form 1)
//   kind 9      5-10: red, green, blue, white, amber, level
// Copies and comparisons look only at the payload bytes the kind uses. Stored inside block 403;
// older records and older trigger data hold the compact packed forms.
#pragma once

#include <array>
#include <cstdint>

class InStream;
class OutStream;

// White and amber of three 8-bit colour channels: amber is the common part of red and green,
// white the common part of all three; with subtract, the white is taken out of each channel.
void extractCommonComponent(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue,
                            std::uint8_t& white, std::uint8_t& amber, bool subtract);

class DaliMacro
{
public:
    enum Kind : std::uint8_t {
        DirectLevel = 0,
        RecallScene = 1,
        RelativeLevel = 2,
        LightSensor = 3,
        MotionSensor = 4,
        StartEmergencyTest = 5,
        StopEmergencyTest = 6,
        SetXyColour = 7,
        SetColourTemperature = 8,
        SetRgbwaColour = 9,
        NoCommand = 255
    };
    enum DimmingCurve : std::uint8_t { DaliNative = 0, Linear = 1 };
    static constexpr std::uint8_t none = 255;

    static constexpr int staticTypeCode() { return 403; }

    // A cleared record: interface, address, kind and timing 255, curve 0, operand 255.
    DaliMacro();
    void clear();

    // The compact forms: the command word (interface bits 0-7, kind 8-10, timing 12-15 when bit
    // 11 is set, address 16-23, operand 24-31); the command word with a 64-bit operand (the
    // colour forms of kind 7 in its low bits); the 64-bit word (the command word in the low 32
    // bits, the operand and colour forms above).
    static DaliMacro fromPacked32(std::uint32_t word);
    static DaliMacro fromPacked(std::uint32_t word, std::uint64_t operand);
    static DaliMacro fromPacked64(std::uint64_t value);

    std::uint8_t interface() const { return m_bytes[0]; }
    void setInterface(std::uint8_t interface) { m_bytes[0] = interface; }
    std::uint8_t address() const { return m_bytes[1]; }
    void setAddress(std::uint8_t address) { m_bytes[1] = address; }
    std::uint8_t kind() const { return m_bytes[2]; }
    void setKind(std::uint8_t kind) { m_bytes[2] = kind; }
    std::uint8_t timing() const { return m_bytes[3]; }
    void setDaliTiming(std::uint8_t code) { m_bytes[3] = code; }
    std::uint8_t curve() const { return m_bytes[4]; }
    void setCurve(std::uint8_t curve) { m_bytes[4] = curve; }
    // Byte 5: the operand of kinds 0 to 6.
    std::uint8_t operand() const { return m_bytes[5]; }
    void setOperand(std::uint8_t operand) { m_bytes[5] = operand; }
    void setDaliScene(std::uint8_t scene);

    // Level of kinds 0, 7, 8 and 9 (0 for others; the setter ignores them).
    std::uint8_t level() const;
    void setLevel(std::uint8_t level);
    std::uint16_t x() const { return word16(5); }
    std::uint16_t y() const { return word16(7); }
    void setX(std::uint16_t x);
    void setY(std::uint16_t y);
    std::uint8_t form() const { return m_bytes[6]; }
    // The temperature byte (form 0) or word (form 1) of kind 8.
    std::uint8_t temperature() const { return m_bytes[7]; }
    std::uint32_t temperature32() const;
    void setTemperature(std::uint8_t temperature);
    void setTemperature32(std::uint32_t temperature);
    // Colours of kinds 7 and 9 (0 for others; the setters ignore them).
    std::uint8_t red() const { return colour(0); }
    std::uint8_t green() const { return colour(1); }
    std::uint8_t blue() const { return colour(2); }
    void setRed(std::uint8_t value) { setColour(0, value); }
    void setGreen(std::uint8_t value) { setColour(1, value); }
    void setBlue(std::uint8_t value) { setColour(2, value); }
    std::uint8_t white() const { return kind() == SetRgbwaColour ? m_bytes[8] : 0; }
    std::uint8_t amber() const { return kind() == SetRgbwaColour ? m_bytes[9] : 0; }
    void setWhite(std::uint8_t value);
    void setAmber(std::uint8_t value);

    // Builders; each sets the kind.
    void setXyColour(std::uint16_t x, std::uint16_t y, std::uint8_t level, std::uint8_t red,
                     std::uint8_t green, std::uint8_t blue);
    void setColourTemperature(std::uint8_t level, std::uint32_t temperature, std::uint8_t form);
    void setRgbwaColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t white,
                        std::uint8_t amber, std::uint8_t level);
    // Takes the common part of red and green as amber and of all three as white (less the white
    // from each when subtractWhite is set); answers the amber.
    std::uint8_t setRgbwaFromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                 std::uint8_t level, bool subtractWhite);

    const std::array<std::uint8_t, 13>& bytes() const { return m_bytes; }

    // The fields without the block tags, by the stream's archive version. A short stream or a
    // timing byte that is neither a fade time code nor 255 is refused with "Error reading from
    // file" and leaves the record unchanged; a kind above 9 has only the five header bytes.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const DaliMacro& other) const;
    bool operator!=(const DaliMacro& other) const { return !(*this == other); }

private:
    static DaliMacro fromCommandWord(std::uint32_t word);
    // The number of payload bytes the kind uses.
    std::size_t usedPayload() const;
    std::uint16_t word16(std::size_t at) const;
    void setWord16(std::size_t at, std::uint16_t value);
    std::uint8_t colour(int index) const;
    void setColour(int index, std::uint8_t value);
    void readPayload(InStream& in);

    std::array<std::uint8_t, 13> m_bytes{};
};
