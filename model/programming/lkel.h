// A look element: one packed 20-byte record that drives one parameter of one fixture element with
// a level, an effect, a text, or a reference to a static scene, a frame array or one of the look's
// sequences. It holds a 64-bit element word (element id, source number, crossfade path, parameter,
// kind, effect style, value), a 32-bit effect word (flags, shots, mode, time scale, low size
// nibble, period), a 32-bit data word laid out by kind, and the fade and delay times in the
// compact time code. Looks keep their elements in one contiguous vector.
//
// Stored inside block 171 field by field; older archive versions are read by their layouts.
#pragma once

#include <cstdint>
#include <type_traits>

class InStream;
class OutStream;

enum LkelType : std::uint8_t {
    LKEL_LEVEL = 0,
    LKEL_RELEASE = 1,
    LKEL_REFERENCE = 2,
    LKEL_FRAME_REF = 3,
    LKEL_LIVE_VIDEO = 4,
    LKEL_SEQUENCE_REF = 5,
    LKEL_FLICKER = 6,
    LKEL_FLICKER_COLOUR = 7,
    LKEL_TRANSPARENCY = 8,
    LKEL_TEXT_TRANSPARENCY = 9,
    LKEL_TEXT = 10,
    LKEL_PIXEL_MATRIX = 11,
    LKEL_VIDEO = 12
};

#pragma pack(push, 4)
class Lkel
{
public:
    static constexpr int staticTypeCode() { return 171; }
    static constexpr std::uint16_t noElement = 0xFFFF;

    // All bytes 0.
    Lkel() = default;
    // A reference to a static scene's DALI entries: element 0xFFFF, parameter 0xFF.
    static Lkel makeReference(std::uint16_t staticSceneId);
    // A level element (kind 0) without an effect or source, with the two compact time codes: its
    // words are composed in one expression, so an element built in a loop is stored once rather
    // than field by field.
    static Lkel makeLevel(std::uint16_t elementId, std::uint8_t paramIndex, std::uint16_t value,
                          std::uint8_t xfadePath, std::uint16_t fadeTimeCode = 0,
                          std::uint16_t delayTimeCode = 0)
    {
        Lkel lkel;
        lkel.m_element = std::uint64_t(elementId) | (std::uint64_t(xfadePath & 0xF) << 28) |
                         (std::uint64_t(paramIndex) << 32) | (std::uint64_t(value) << 48);
        lkel.m_fadeTime = fadeTimeCode;
        lkel.m_delayTime = delayTimeCode;
        return lkel;
    }

    void clear() { *this = Lkel(); }

    LkelType getType() const { return LkelType(bits(m_element, 40, 4)); }
    void setType(std::uint8_t kind) { m_element = withBits(m_element, 40, 4, kind); }

    std::uint16_t getElementId() const { return std::uint16_t(bits(m_element, 0, 16)); }
    void setElementId(std::uint16_t id) { m_element = withBits(m_element, 0, 16, id); }
    std::uint16_t getSourceNumber() const { return std::uint16_t(bits(m_element, 16, 12)); }
    void setSourceNumber(std::uint32_t number) { m_element = withBits(m_element, 16, 12, number); }
    std::uint8_t getXfadePath() const { return std::uint8_t(bits(m_element, 28, 4)); }
    void setXfadePath(std::uint8_t path) { m_element = withBits(m_element, 28, 4, path); }
    std::uint8_t getParamIndex() const { return std::uint8_t(bits(m_element, 32, 8)); }
    void setParamIndex(std::uint8_t index) { m_element = withBits(m_element, 32, 8, index); }
    // The stored style nibble (kinds 9 and 10 keep the upper half of their size there).
    std::uint8_t fxStyleBits() const { return std::uint8_t(bits(m_element, 44, 4)); }
    void setFxStyle(std::uint8_t style) { m_element = withBits(m_element, 44, 4, style); }
    // The value field without the kind check.
    std::uint16_t valueBits() const { return std::uint16_t(bits(m_element, 48, 16)); }
    void setValue(std::uint16_t value) { m_element = withBits(m_element, 48, 16, value); }

    // The level or value of the direct kinds; a trap for the reference kinds 2, 3, 5 and 7.
    // Inline, as the getters the playbacks read for every element of a look they start.
    std::uint16_t getValue() const
    {
        const LkelType kind = getType();
        if (kind == LKEL_REFERENCE || kind == LKEL_FRAME_REF || kind == LKEL_SEQUENCE_REF ||
            kind == LKEL_FLICKER_COLOUR)
            reportValueTrap();
        return valueBits();
    }
    // The static scene of a kind-2, the frame array of a kind-3 and the sequence index of a
    // kind-5 or kind-7 element; an assertion failure for the other kinds.
    std::uint16_t getReferenceId() const;
    std::uint16_t getFrameArrayId() const;
    std::uint16_t getSequenceIndex() const;

    std::uint8_t getFxFlags() const { return std::uint8_t(bits(m_effect, 0, 5)); }
    void setFxFlags(std::uint8_t flags) { m_effect = withBits(m_effect, 0, 5, flags); }
    std::uint8_t fxNshotsBits() const { return std::uint8_t(bits(m_effect, 5, 3)); }
    void setFxNshots(std::uint8_t shots) { m_effect = withBits(m_effect, 5, 3, shots); }
    std::uint8_t fxModeBits() const { return std::uint8_t(bits(m_effect, 8, 5)); }
    void setFxMode(std::uint8_t mode) { m_effect = withBits(m_effect, 8, 5, mode); }
    std::uint8_t getTimeScale() const { return std::uint8_t(bits(m_effect, 13, 3)); }
    void setTimeScale(std::uint8_t scale) { m_effect = withBits(m_effect, 13, 3, scale); }
    std::uint8_t getFxSizeLow() const { return std::uint8_t(bits(m_effect, 16, 4)); }
    void setFxSizeLow(std::uint8_t low) { m_effect = withBits(m_effect, 16, 4, low); }
    std::uint16_t fxPeriodMantissa() const { return std::uint16_t(bits(m_effect, 20, 12)); }
    void setFxPeriodMantissa(std::uint16_t mantissa)
    {
        m_effect = withBits(m_effect, 20, 12, mantissa);
    }

    // The data word: two text words (kinds 4, 9, 10), four flicker bytes (kind 6), one uint32
    // (kind 12), or size, offset and active mantissas (the other kinds).
    std::uint32_t getData() const { return m_data; }
    void setData(std::uint32_t data) { m_data = data; }
    std::uint16_t getTextWordA() const { return std::uint16_t(m_data & 0xFFFF); }
    std::uint16_t getTextWordB() const { return std::uint16_t(m_data >> 16); }
    void setTextWords(std::uint16_t a, std::uint16_t b) { m_data = (std::uint32_t(b) << 16) | a; }
    std::uint8_t getFlickerByte(int index) const
    {
        return std::uint8_t(m_data >> (8 * (index & 3)));
    }
    void setFlickerByte(int index, std::uint8_t byte)
    {
        m_data = withBits(m_data, 8 * (index & 3), 8, byte);
    }
    std::uint16_t fxOffsetMantissa() const { return std::uint16_t(bits(m_data, 8, 12)); }
    void setFxOffsetMantissa(std::uint16_t mantissa) { m_data = withBits(m_data, 8, 12, mantissa); }
    std::uint16_t fxActiveMantissa() const { return std::uint16_t(bits(m_data, 20, 12)); }
    void setFxActiveMantissa(std::uint16_t mantissa)
    {
        m_data = withBits(m_data, 20, 12, mantissa);
    }

    // The effect times, scaled by 10 to the power of the time scale where the kind scales them.
    std::uint32_t getFxPeriod() const
    {
        const std::uint8_t scale = getTimeScale();
        return scale == 0 ? fxPeriodMantissa() : scaledFxPeriod(scale);
    }
    std::uint32_t getFxOffset() const;
    std::uint32_t getFxActive() const;
    std::uint8_t getFxNshots() const;
    std::uint8_t getFxStyle() const;
    std::uint8_t getFxMode() const { return hasTextWords() ? 0 : fxModeBits(); }
    std::uint8_t getFxSize() const
    {
        if (hasTextWords())
            return std::uint8_t(fxStyleBits() * 16 + getFxSizeLow());
        return std::uint8_t(m_data & 0xFF);
    }
    void setFxSize(std::uint8_t size);
    // Encodes the three times with one shared time scale.
    void setFxTiming(std::int32_t period, std::int32_t offset, std::int32_t active);

    // The compact time codes and their decoded times in hundredths of a second.
    std::uint16_t fadeTimeCode() const { return m_fadeTime; }
    std::uint16_t delayTimeCode() const { return m_delayTime; }
    void setFadeTimeCode(std::uint16_t code) { m_fadeTime = code; }
    void setDelayTimeCode(std::uint16_t code) { m_delayTime = code; }
    // Codes below 0x2000 are the time itself.
    std::int32_t getFadeTime() const
    {
        return m_fadeTime < 0x2000 ? std::int32_t(m_fadeTime) : decodedTime(m_fadeTime);
    }
    void setFadeTime(std::int32_t time);
    std::int32_t getDelayTime() const
    {
        return m_delayTime < 0x2000 ? std::int32_t(m_delayTime) : decodedTime(m_delayTime);
    }
    void setDelayTime(std::int32_t time);

    std::uint64_t elementWord() const { return m_element; }
    std::uint32_t effectWord() const { return m_effect; }

    bool operator==(const Lkel& other) const
    {
        return m_element == other.m_element && m_effect == other.m_effect &&
               m_data == other.m_data && m_fadeTime == other.m_fadeTime &&
               m_delayTime == other.m_delayTime;
    }
    bool operator!=(const Lkel& other) const { return !(*this == other); }

    void write(OutStream& out) const;
    void read(InStream& in);

private:
    template <class W> static std::uint64_t bits(W word, int shift, int width)
    {
        return (std::uint64_t(word) >> shift) & ((std::uint64_t(1) << width) - 1);
    }
    // By value: the element word lies on a 4-byte boundary in the packed record, where no
    // reference to a uint64 may point.
    template <class W> static W withBits(W word, int shift, int width, std::uint64_t value)
    {
        const std::uint64_t mask = ((std::uint64_t(1) << width) - 1) << shift;
        return W((std::uint64_t(word) & ~mask) | ((value << shift) & mask));
    }
    bool hasTextWords() const
    {
        const LkelType kind = getType();
        return kind == LKEL_TEXT_TRANSPARENCY || kind == LKEL_TEXT;
    }
    // Kinds 6, 9 and 10 keep no offset, shots or style of their own.
    bool scalesOnlyPeriod() const { return getType() == LKEL_FLICKER || hasTextWords(); }
    // The out-of-line parts of the getters above.
    void reportValueTrap() const;
    std::uint32_t scaledFxPeriod(std::uint8_t scale) const;
    static std::int32_t decodedTime(std::uint16_t code);

    std::uint64_t m_element = 0;
    std::uint32_t m_effect = 0;
    std::uint32_t m_data = 0;
    std::uint16_t m_fadeTime = 0;
    std::uint16_t m_delayTime = 0;
};
#pragma pack(pop)

static_assert(sizeof(Lkel) == 20, "a look element is 20 bytes");
static_assert(std::is_trivially_copyable<Lkel>::value, "look elements are copied as bytes");
