#include "model/interface/interface_slider.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    interfaceSliderRegistrar(InterfaceSlider::staticTypeCode(),
                             &Archive::newInstance<InterfaceSlider, Archive::ObjectBase>);

constexpr quint16 firstSliderVersionWithStoredByte = 53;
constexpr quint16 lastSliderVersionWithPercentUnit = 82;

constexpr std::int32_t freeRangeMode = 0;
constexpr std::int32_t byteRangeMode = 1;
constexpr std::int32_t percentMode = 2;

QString percentUnit()
{
    return QStringLiteral("%");
}

} // namespace

InterfaceSlider::InterfaceSlider() : m_unit(percentUnit()) {}

void InterfaceSlider::setValueMode(std::int32_t mode)
{
    m_valueMode = mode;
    if (mode == percentMode) {
        setRange(0, 100);
        m_unit = percentUnit();
    } else if (mode == byteRangeMode) {
        setRange(0, 255);
        m_unit.clear();
    }
}

void InterfaceSlider::settleValueMode()
{
    if (m_valueMode != freeRangeMode || m_minimum != 0)
        return;
    if (m_maximum == 100 && m_unit == percentUnit())
        m_valueMode = percentMode;
    else if (m_maximum == 255 && m_unit.isEmpty())
        m_valueMode = byteRangeMode;
}

std::unique_ptr<InterfaceControl> InterfaceSlider::duplicate() const
{
    std::unique_ptr<InterfaceSlider> copy(clone());
    copy->m_incrementNumber = noElementNumber;
    copy->m_decrementNumber = noElementNumber;
    return copy;
}

std::uint8_t InterfaceSlider::elementNumber(int element) const
{
    if (element == 2)
        return m_incrementNumber;
    if (element == 3)
        return m_decrementNumber;
    return noElementNumber;
}

void InterfaceSlider::setElementNumber(int element, std::uint8_t number)
{
    if (element == 2)
        m_incrementNumber = number;
    else if (element == 3)
        m_decrementNumber = number;
}

void InterfaceSlider::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    takeThemeField(newTheme, oldTheme, "captionFontSize", m_captionFontSize);
    takeThemeField(newTheme, oldTheme, "valueFontSize", m_valueFontSize);
    takeThemeField(newTheme, oldTheme, "wordWrap", m_wordWrap);
    takeThemeField(newTheme, oldTheme, "handleSize", m_handleSize);
    takeThemeField(newTheme, oldTheme, "spacing", m_spacing);
    takeThemeField(newTheme, oldTheme, "captionTextHorizontalAlignment", m_captionHorizontal);
    takeThemeField(newTheme, oldTheme, "captionTextVerticalAlignment", m_captionVertical);
    takeThemeField(newTheme, oldTheme, "valueTextHorizontalAlignment", m_valueHorizontal);
    takeThemeField(newTheme, oldTheme, "valueTextVerticalAlignment", m_valueVertical);
}

void InterfaceSlider::accept(InterfaceRenderVisitor& visitor) const
{
    visitor.visitSlider(*this);
}

void InterfaceSlider::streamIn(InStream& in)
{
    InterfaceControl::streamIn(in);
    quint8 mode = 0;
    in >> m_storedFlag >> mode >> m_unit;
    Archive::StreamDetail::checkElement(in);
    m_valueMode = mode;
    if (in.version <= lastSliderVersionWithPercentUnit && m_valueMode == percentMode)
        m_unit = percentUnit();
    in >> m_minimum >> m_maximum >> m_storedInt;
    Archive::StreamDetail::checkElement(in);
    m_storedByte = 0;
    if (in.version >= firstSliderVersionWithStoredByte)
        in >> m_storedByte;
    Archive::StreamDetail::checkElement(in);
    settleValueMode();
    in >> m_incrementNumber >> m_decrementNumber >> m_captionFontSize >> m_valueFontSize;
    Archive::StreamDetail::checkElement(in);
    readWordWrap(in, m_wordWrap);
    in >> m_handleSize >> m_spacing;
    Archive::StreamDetail::checkElement(in);
    readAlignments(in, m_captionHorizontal, m_captionVertical);
    readAlignments(in, m_valueHorizontal, m_valueVertical);
}

void InterfaceSlider::streamOut(OutStream& out) const
{
    InterfaceControl::streamOut(out);
    out << m_storedFlag << static_cast<quint8>(m_valueMode) << m_unit
        << static_cast<qint32>(m_minimum) << static_cast<qint32>(m_maximum)
        << static_cast<qint32>(m_storedInt) << m_storedByte << m_incrementNumber
        << m_decrementNumber << static_cast<quint32>(m_captionFontSize)
        << static_cast<quint32>(m_valueFontSize) << m_wordWrap << m_handleSize
        << static_cast<quint32>(m_spacing);
    writeAlignments(out, m_captionHorizontal, m_captionVertical);
    writeAlignments(out, m_valueHorizontal, m_valueVertical);
}
