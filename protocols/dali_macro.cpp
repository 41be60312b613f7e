#include "protocols/dali_macro.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

const Archive::ModelFactoryRegistrar daliMacroRegistrar(DaliMacro::staticTypeCode(),
                                                        &Archive::newInstance<DaliMacro>);

// Archive versions at which the stored form changed.
constexpr quint16 firstVersionWithMacroFields = 255;
constexpr quint16 firstVersionWithCurve = 534;
constexpr quint16 firstVersionWithWideXy = 655;
constexpr quint16 firstVersionWithXyColours = 260;
constexpr quint16 firstVersionWithTemperatureForm = 682;

constexpr std::size_t macroPayloadStart = 5;
constexpr std::uint8_t maxTimingCode = 15;

// A compact colour coordinate: one byte v standing for v * 255 + 127.
std::uint16_t compactCoordinate(std::uint64_t byte)
{
    return std::uint16_t((byte & 0xFFu) * 255u + 127u);
}

std::uint8_t bitsAt(std::uint64_t value, int shift)
{
    return std::uint8_t(value >> shift);
}

} // namespace

DaliMacro::DaliMacro()
{
    clear();
}

void DaliMacro::clear()
{
    m_bytes.fill(0);
    m_bytes[0] = m_bytes[1] = m_bytes[2] = m_bytes[3] = none;
    m_bytes[5] = none;
}

DaliMacro DaliMacro::fromCommandWord(std::uint32_t word)
{
    DaliMacro macro;
    macro.m_bytes[0] = std::uint8_t(word);
    macro.m_bytes[2] = std::uint8_t((word >> 8) & 0x07u);
    macro.m_bytes[3] = (word & 0x800u) != 0 ? std::uint8_t((word >> 12) & 0x0Fu) : none;
    macro.m_bytes[1] = std::uint8_t(word >> 16);
    macro.m_bytes[4] = DaliNative;
    return macro;
}

DaliMacro DaliMacro::fromPacked32(std::uint32_t word)
{
    DaliMacro macro = fromCommandWord(word);
    macro.setOperand(std::uint8_t(word >> 24));
    return macro;
}

DaliMacro DaliMacro::fromPacked(std::uint32_t word, std::uint64_t operand)
{
    DaliMacro macro = fromCommandWord(word);
    macro.setOperand(std::uint8_t(operand));
    if (macro.kind() != SetXyColour)
        return macro;
    switch (operand & 0x0Fu) {
    case 2:
        macro.setRgbwaColour(bitsAt(operand, 44), bitsAt(operand, 36), bitsAt(operand, 28),
                             bitsAt(operand, 20), bitsAt(operand, 12), bitsAt(operand, 4));
        break;
    case 1:
        macro.setColourTemperature(bitsAt(operand, 4), bitsAt(operand, 12), 0);
        break;
    case 0:
        macro.setXyColour(compactCoordinate(operand >> 20), compactCoordinate(operand >> 12),
                          bitsAt(operand, 4), 0, 0, 0);
        break;
    default:
        break;
    }
    return macro;
}

DaliMacro DaliMacro::fromPacked64(std::uint64_t value)
{
    DaliMacro macro = fromCommandWord(std::uint32_t(value));
    macro.setOperand(bitsAt(value, 32));
    if (macro.kind() != SetXyColour)
        return macro;
    switch ((value >> 32) & 0x0Fu) {
    case 1:
        macro.setColourTemperature(bitsAt(value, 36), bitsAt(value, 44), 0);
        break;
    case 0:
        macro.setXyColour(compactCoordinate(value >> 52), compactCoordinate(value >> 44),
                          bitsAt(value, 36), 0, 0, 0);
        break;
    default:
        break;
    }
    return macro;
}

void DaliMacro::setDaliScene(std::uint8_t scene)
{
    m_bytes[2] = RecallScene;
    m_bytes[5] = scene;
}

std::uint8_t DaliMacro::level() const
{
    switch (kind()) {
    case DirectLevel:
    case SetColourTemperature:
        return m_bytes[5];
    case SetXyColour:
        return m_bytes[9];
    case SetRgbwaColour:
        return m_bytes[10];
    default:
        return 0;
    }
}

void DaliMacro::setLevel(std::uint8_t level)
{
    switch (kind()) {
    case DirectLevel:
    case SetColourTemperature:
        m_bytes[5] = level;
        break;
    case SetXyColour:
        m_bytes[9] = level;
        break;
    case SetRgbwaColour:
        m_bytes[10] = level;
        break;
    default:
        break;
    }
}

std::uint16_t DaliMacro::word16(std::size_t at) const
{
    return std::uint16_t(m_bytes[at] | (m_bytes[at + 1] << 8));
}

void DaliMacro::setWord16(std::size_t at, std::uint16_t value)
{
    m_bytes[at] = std::uint8_t(value);
    m_bytes[at + 1] = std::uint8_t(value >> 8);
}

void DaliMacro::setX(std::uint16_t x)
{
    if (kind() == SetXyColour)
        setWord16(5, x);
}

void DaliMacro::setY(std::uint16_t y)
{
    if (kind() == SetXyColour)
        setWord16(7, y);
}

std::uint32_t DaliMacro::temperature32() const
{
    return std::uint32_t(word16(7)) | (std::uint32_t(word16(9)) << 16);
}

void DaliMacro::setTemperature(std::uint8_t temperature)
{
    m_bytes[6] = 0;
    m_bytes[7] = temperature;
}

void DaliMacro::setTemperature32(std::uint32_t temperature)
{
    m_bytes[6] = 1;
    setWord16(7, std::uint16_t(temperature));
    setWord16(9, std::uint16_t(temperature >> 16));
}

std::uint8_t DaliMacro::colour(int index) const
{
    if (kind() == SetRgbwaColour)
        return m_bytes[std::size_t(5 + index)];
    if (kind() == SetXyColour)
        return m_bytes[std::size_t(10 + index)];
    return 0;
}

void DaliMacro::setColour(int index, std::uint8_t value)
{
    if (kind() == SetRgbwaColour)
        m_bytes[std::size_t(5 + index)] = value;
    else if (kind() == SetXyColour)
        m_bytes[std::size_t(10 + index)] = value;
}

void DaliMacro::setWhite(std::uint8_t value)
{
    if (kind() == SetRgbwaColour)
        m_bytes[8] = value;
}

void DaliMacro::setAmber(std::uint8_t value)
{
    if (kind() == SetRgbwaColour)
        m_bytes[9] = value;
}

void DaliMacro::setXyColour(std::uint16_t x, std::uint16_t y, std::uint8_t level, std::uint8_t red,
                            std::uint8_t green, std::uint8_t blue)
{
    m_bytes[2] = SetXyColour;
    setWord16(5, x);
    setWord16(7, y);
    m_bytes[9] = level;
    m_bytes[10] = red;
    m_bytes[11] = green;
    m_bytes[12] = blue;
}

void DaliMacro::setColourTemperature(std::uint8_t level, std::uint32_t temperature,
                                     std::uint8_t form)
{
    m_bytes[2] = SetColourTemperature;
    m_bytes[5] = level;
    if (form == 1)
        setTemperature32(temperature);
    else
        setTemperature(std::uint8_t(temperature));
}

void DaliMacro::setRgbwaColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                               std::uint8_t white, std::uint8_t amber, std::uint8_t level)
{
    m_bytes[2] = SetRgbwaColour;
    m_bytes[5] = red;
    m_bytes[6] = green;
    m_bytes[7] = blue;
    m_bytes[8] = white;
    m_bytes[9] = amber;
    m_bytes[10] = level;
}

void extractCommonComponent(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue,
                            std::uint8_t& white, std::uint8_t& amber, bool subtract)
{
    amber = std::min(red, green);
    white = std::min(amber, blue);
    if (subtract) {
        red = std::uint8_t(red - white);
        green = std::uint8_t(green - white);
        blue = std::uint8_t(blue - white);
    }
}

std::uint8_t DaliMacro::setRgbwaFromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                        std::uint8_t level, bool subtractWhite)
{
    std::uint8_t white = 0;
    std::uint8_t amber = 0;
    extractCommonComponent(red, green, blue, white, amber, subtractWhite);
    setRgbwaColour(red, green, blue, white, amber, level);
    return amber;
}

std::size_t DaliMacro::usedPayload() const
{
    switch (kind()) {
    case DirectLevel:
    case RecallScene:
    case RelativeLevel:
    case LightSensor:
    case MotionSensor:
    case StartEmergencyTest:
    case StopEmergencyTest:
        return 1;
    case SetXyColour:
        return 8;
    case SetColourTemperature:
        return form() == 0 ? 3 : form() == 1 ? 6 : 2;
    case SetRgbwaColour:
        return 6;
    default:
        return 0;
    }
}

bool DaliMacro::operator==(const DaliMacro& other) const
{
    if (!std::equal(m_bytes.begin(), m_bytes.begin() + macroPayloadStart, other.m_bytes.begin()))
        return false;
    const auto used = std::ptrdiff_t(usedPayload());
    return std::equal(m_bytes.begin() + macroPayloadStart,
                      m_bytes.begin() + macroPayloadStart + used,
                      other.m_bytes.begin() + macroPayloadStart);
}

void DaliMacro::write(OutStream& out) const
{
    out << interface() << kind() << timing() << address() << curve();
    switch (kind()) {
    case SetXyColour:
        out << x() << y() << level() << red() << green() << blue();
        break;
    case SetColourTemperature:
        out << level() << form();
        if (form() == 1)
            out << static_cast<quint32>(temperature32());
        else if (form() == 0)
            out << temperature();
        break;
    case SetRgbwaColour:
        out << red() << green() << blue() << white() << amber() << level();
        break;
    default:
        if (usedPayload() == 1)
            out << operand();
        break;
    }
}

void DaliMacro::readPayload(InStream& in)
{
    quint8 a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    switch (kind()) {
    case SetXyColour: {
        quint16 x16 = 0, y16 = 0;
        if (in.version >= firstVersionWithWideXy) {
            in >> x16 >> y16;
        } else {
            in >> a >> b;
            x16 = compactCoordinate(a);
            y16 = compactCoordinate(b);
        }
        in >> c;
        if (in.version >= firstVersionWithXyColours)
            in >> d >> e >> f;
        setXyColour(x16, y16, c, d, e, f);
        break;
    }
    case SetColourTemperature: {
        in >> a;
        if (in.version < firstVersionWithTemperatureForm) {
            in >> b;
            setColourTemperature(a, b, 0);
            break;
        }
        in >> b;
        m_bytes[5] = a;
        m_bytes[6] = b;
        if (b == 1) {
            quint32 temperature = 0;
            in >> temperature;
            setTemperature32(temperature);
        } else if (b == 0) {
            in >> c;
            setTemperature(c);
        }
        break;
    }
    case SetRgbwaColour:
        in >> a >> b >> c >> d >> e >> f;
        setRgbwaColour(a, b, c, d, e, f);
        break;
    default:
        if (usedPayload() == 1) {
            in >> a;
            setOperand(a);
        }
        break;
    }
}

void DaliMacro::read(InStream& in)
{
    if (in.version < firstVersionWithMacroFields) {
        quint32 word = 0;
        quint64 operand = 0;
        in >> word >> operand;
        Archive::StreamDetail::checkElement(in);
        *this = fromPacked(word, operand);
        return;
    }
    // Read into a record of its own, so that a refused stream leaves this one as it was.
    DaliMacro macro;
    quint8 readInterface = 0, readKind = 0, readTiming = 0, readAddress = 0, readCurve = 0;
    in >> readInterface >> readKind >> readTiming >> readAddress;
    if (in.version >= firstVersionWithCurve)
        in >> readCurve;
    macro.m_bytes[0] = readInterface;
    macro.m_bytes[1] = readAddress;
    macro.m_bytes[2] = readKind;
    macro.m_bytes[3] = readTiming;
    macro.m_bytes[4] = readCurve;
    macro.readPayload(in);
    Archive::StreamDetail::checkElement(in);
    // A fade time code is 0 to 15 or none; anything else is damaged data.
    if (readTiming > maxTimingCode && readTiming != none)
        throw std::runtime_error("Error reading from file");
    *this = macro;
}
