// The DALI part of a look element: the level and colour components a scene or cue sends to one
// DALI fixture element, with the fade time code of what remains of the fade. Keys: 0 the arc
// level, 1 to 3 the three colour components, 4 the colour temperature, 5 and 6 two further
// colour components; an absent component has its default (128 for 4, 255 for 1 to 3, else 0).
// Stored inside block 275 as a map block, the u8 fade time code and a bool; older layouts are
// read by the stream's archive version.
#pragma once

#include <cstdint>
#include <map>

class InStream;
class OutStream;

class DaliEl
{
public:
    enum Component : std::uint8_t {
        Level = 0,
        FirstColour = 1,
        SecondColour = 2,
        ThirdColour = 3,
        ColourTemperature = 4,
        FourthColour = 5,
        FifthColour = 6
    };
    using Components = std::map<std::uint8_t, std::uint8_t>;
    static constexpr std::uint8_t noFadeTime = 255;

    static constexpr int staticTypeCode() { return 275; }
    static std::uint8_t defaultValue(std::uint8_t key);

    void set(std::uint8_t key, std::uint8_t value) { m_components[key] = value; }
    // The stored value, or the key's default.
    std::uint8_t value(std::uint8_t key) const;
    bool has(std::uint8_t key) const { return m_components.count(key) != 0; }
    // The value, bitwise inverted when asked; a result of 255 is given as 254.
    std::uint8_t valueFor(std::uint8_t key, bool invert) const;
    // Takes over every component of the other.
    void merge(const DaliEl& other);
    // Exactly one component, the level.
    bool isLevelOnly() const;
    const Components& components() const { return m_components; }

    std::uint8_t fadeTimeCode() const { return m_fadeTimeCode; }
    void setFadeTimeCode(std::uint8_t code) { m_fadeTimeCode = code; }
    bool hasExtraComponents() const { return m_hasExtraComponents; }
    void setHasExtraComponents(bool extra) { m_hasExtraComponents = extra; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const DaliEl& other) const
    {
        return m_components == other.m_components && m_fadeTimeCode == other.m_fadeTimeCode &&
               m_hasExtraComponents == other.m_hasExtraComponents;
    }
    bool operator!=(const DaliEl& other) const { return !(*this == other); }

private:
    void readComponents(InStream& in);

    Components m_components;
    std::uint8_t m_fadeTimeCode = noFadeTime;
    bool m_hasExtraComponents = false;
};
