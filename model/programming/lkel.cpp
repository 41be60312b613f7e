#include "model/programming/lkel.h"

#include "model/programming/compact_time.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

#include "zelkor_core/assertions.h"

#include <algorithm>
#include <limits>

namespace {

const Archive::ModelFactoryRegistrar lkelRegistrar(Lkel::staticTypeCode(),
                                                   &Archive::newInstance<Lkel>);

// The source these checks are reported from, and the lines they carry.
const char* const lkelSource = "programming/lkel";
constexpr unsigned valueCheckLine = 19;
constexpr unsigned referenceCheckLine = 27;
constexpr unsigned frameArrayCheckLine = 35;
constexpr unsigned sequenceCheckLine = 43;

// Archive versions at which the stored form changed.
constexpr quint16 firstVersionWithSizeLow = 57;
constexpr quint16 versionWithoutSizeLow = 62;
constexpr quint16 firstVersionWithPixelMatrixDelay = 146;
constexpr quint16 versionWithPixelMatrixSwap = 150;
constexpr quint16 firstVersionWithTextStyleShots = 389;
constexpr quint16 firstRepackedTextVersion = 400;
constexpr quint16 lastRepackedTextVersion = 403;

constexpr std::uint32_t mantissaLimit = 4096;

std::uint32_t scaledFxTime(std::uint32_t mantissa, std::uint8_t scale)
{
    std::uint64_t value = mantissa;
    for (std::uint8_t i = 0; i < scale; ++i)
        value *= 10;
    return std::uint32_t(std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

Lkel Lkel::makeReference(std::uint16_t staticSceneId)
{
    Lkel lkel;
    lkel.setElementId(noElement);
    lkel.setParamIndex(0xFF);
    lkel.setType(LKEL_REFERENCE);
    lkel.setValue(staticSceneId);
    return lkel;
}

void Lkel::reportValueTrap() const
{
    reportAssertionFailure("Trap: 'getType() == LKEL_REFERENCE || getType() == LKEL_FRAME_REF "
                           "|| getType() == LKEL_SEQUENCE_REF || getType() == "
                           "LKEL_FLICKER_COLOUR' is TRUE",
                           valueCheckLine, lkelSource);
}

std::uint16_t Lkel::getReferenceId() const
{
    if (getType() != LKEL_REFERENCE)
        reportAssertionFailure("Assert: 'getType() == LKEL_REFERENCE' is FALSE", referenceCheckLine,
                               lkelSource);
    return valueBits();
}

std::uint16_t Lkel::getFrameArrayId() const
{
    if (getType() != LKEL_FRAME_REF)
        reportAssertionFailure("Assert: 'getType() == LKEL_FRAME_REF' is FALSE",
                               frameArrayCheckLine, lkelSource);
    return valueBits();
}

std::uint16_t Lkel::getSequenceIndex() const
{
    if (getType() != LKEL_SEQUENCE_REF && getType() != LKEL_FLICKER_COLOUR)
        reportAssertionFailure(
            "Assert: 'getType() == LKEL_SEQUENCE_REF || getType() == LKEL_FLICKER_COLOUR' is FALSE",
            sequenceCheckLine, lkelSource);
    return valueBits();
}

std::uint32_t Lkel::scaledFxPeriod(std::uint8_t scale) const
{
    return scaledFxTime(fxPeriodMantissa(), scale);
}

std::uint32_t Lkel::getFxOffset() const
{
    return scalesOnlyPeriod() ? 0 : scaledFxTime(fxOffsetMantissa(), getTimeScale());
}

std::uint32_t Lkel::getFxActive() const
{
    if (scalesOnlyPeriod())
        return getFxPeriod();
    if (getType() == LKEL_SEQUENCE_REF)
        return fxActiveMantissa();
    return scaledFxTime(fxActiveMantissa(), getTimeScale());
}

std::uint8_t Lkel::getFxNshots() const
{
    return scalesOnlyPeriod() ? 0 : fxNshotsBits();
}

std::uint8_t Lkel::getFxStyle() const
{
    return scalesOnlyPeriod() ? 0 : fxStyleBits();
}

void Lkel::setFxSize(std::uint8_t size)
{
    if (hasTextWords()) {
        setFxStyle(size >> 4);
        setFxSizeLow(size & 0x0F);
    } else {
        m_data = withBits(m_data, 0, 8, size);
    }
}

void Lkel::setFxTiming(std::int32_t period, std::int32_t offset, std::int32_t active)
{
    std::uint8_t scale = 0;
    const LkelType kind = getType();
    if (scalesOnlyPeriod() || kind == LKEL_PIXEL_MATRIX || kind == LKEL_VIDEO) {
        while (period >= std::int32_t(mantissaLimit)) {
            period /= 10;
            ++scale;
        }
        setFxPeriodMantissa(std::uint16_t(period));
    } else if (kind == LKEL_SEQUENCE_REF) {
        std::int32_t largest = std::max(period, offset);
        while (largest >= std::int32_t(mantissaLimit)) {
            largest /= 10;
            period /= 10;
            offset /= 10;
            ++scale;
        }
        setFxPeriodMantissa(std::uint16_t(period));
        setFxOffsetMantissa(std::uint16_t(offset));
        setFxActiveMantissa(std::uint16_t(active));
    } else {
        std::int32_t largest = std::max({period, offset, active});
        while (largest >= std::int32_t(mantissaLimit)) {
            largest /= 10;
            period /= 10;
            offset /= 10;
            active /= 10;
            ++scale;
        }
        setFxPeriodMantissa(std::uint16_t(period));
        setFxOffsetMantissa(std::uint16_t(offset));
        setFxActiveMantissa(std::uint16_t(active));
    }
    setTimeScale(scale);
}

std::int32_t Lkel::decodedTime(std::uint16_t code)
{
    return std::int32_t(compactTimeDecode(code));
}

void Lkel::setFadeTime(std::int32_t time)
{
    m_fadeTime = compactTimeEncode(time);
}

void Lkel::setDelayTime(std::int32_t time)
{
    m_delayTime = compactTimeEncode(time);
}

void Lkel::write(OutStream& out) const
{
    out << quint16(getElementId()) << quint8(getParamIndex()) << quint16(getSourceNumber())
        << quint8(getType()) << quint16(valueBits()) << quint8(getXfadePath())
        << quint8(getFxFlags()) << quint8(fxModeBits());
    const LkelType kind = getType();
    if (kind == LKEL_LIVE_VIDEO || hasTextWords()) {
        out << quint16(fxPeriodMantissa()) << quint16(getTextWordA()) << quint16(getTextWordB());
    } else if (kind == LKEL_FLICKER) {
        out << quint16(fxPeriodMantissa());
        for (int i = 0; i < 4; ++i)
            out << quint8(getFlickerByte(i));
    } else if (kind == LKEL_VIDEO) {
        out << quint16(fxPeriodMantissa()) << quint32(m_data);
    } else {
        out << quint8(m_data & 0xFF) << quint16(fxPeriodMantissa()) << quint16(fxOffsetMantissa())
            << quint16(fxActiveMantissa());
    }
    out << quint8(getTimeScale()) << quint8(fxNshotsBits()) << quint8(fxStyleBits())
        << quint8(getFxSizeLow()) << quint16(m_fadeTime) << quint16(m_delayTime);
}

void Lkel::read(InStream& in)
{
    const quint16 version = in.version;
    quint16 elementId = 0, sourceNumber = 0, value = 0;
    quint8 paramIndex = 0, kind = 0, xfadePath = 0, flags = 0, mode = 0;
    in >> elementId >> paramIndex >> sourceNumber >> kind >> value >> xfadePath >> flags >> mode;
    in.throwIfFailed();

    *this = Lkel();
    setElementId(elementId);
    setParamIndex(paramIndex);
    setSourceNumber(sourceNumber);
    setType(kind & 0x0F);
    setValue(value);
    setXfadePath(xfadePath);
    setFxFlags(flags);
    setFxMode(mode);

    quint16 period = 0;
    const LkelType type = getType();
    if (type == LKEL_LIVE_VIDEO || hasTextWords()) {
        quint16 a = 0, b = 0;
        in >> period >> a >> b;
        setTextWords(a, b);
    } else if (type == LKEL_FLICKER) {
        in >> period;
        for (int i = 0; i < 4; ++i) {
            quint8 byte = 0;
            in >> byte;
            setFlickerByte(i, byte);
        }
    } else if (type == LKEL_VIDEO) {
        quint32 data = 0;
        in >> period >> data;
        m_data = data;
    } else {
        quint8 size = 0;
        quint16 offset = 0, active = 0;
        in >> size >> period >> offset >> active;
        m_data = withBits(m_data, 0, 8, size);
        setFxOffsetMantissa(offset);
        setFxActiveMantissa(active);
    }
    setFxPeriodMantissa(period);

    quint8 timeScale = 0, shots = 0, style = 0, sizeLow = 0;
    in >> timeScale >> shots >> style;
    const bool hasSizeLow = version >= firstVersionWithSizeLow && version != versionWithoutSizeLow;
    if (hasSizeLow)
        in >> sizeLow;
    quint16 fade = 0, delay = 0;
    in >> fade >> delay;
    in.throwIfFailed();
    setTimeScale(timeScale);
    setFxNshots(shots);
    setFxStyle(style);
    setFxSizeLow(sizeLow);
    m_fadeTime = fade;
    m_delayTime = delay;

    if (!hasSizeLow && type == LKEL_FLICKER) {
        // The effect fields were packed into the value.
        setFxStyle(value & 0x0F);
        setFxNshots((value >> 4) & 0x07);
        setFxMode((value >> 7) & 0x1F);
        setFxSizeLow((value >> 12) & 0x0F);
        setValue(255);
    }
    if (type == LKEL_PIXEL_MATRIX &&
        (version < firstVersionWithPixelMatrixDelay || version == versionWithPixelMatrixSwap)) {
        // The second wipe value and the frame array had changed places.
        const std::uint8_t storedSize = std::uint8_t(m_data & 0xFF);
        m_data = withBits(m_data, 0, 8, std::min<quint16>(m_delayTime, 255));
        m_delayTime = storedSize;
    }
    if (hasTextWords() &&
        (version < firstVersionWithTextStyleShots ||
         (version >= firstRepackedTextVersion && version <= lastRepackedTextVersion))) {
        const std::uint8_t oldStyle = fxStyleBits();
        const std::uint8_t oldShots = fxNshotsBits();
        const std::uint8_t oldScale = getTimeScale();
        setFxNshots(oldStyle & 0x07);
        setFxStyle(std::uint8_t((oldShots & 0x07) | ((oldScale & 0x01) << 3)));
        setTimeScale(0);
    }
}
