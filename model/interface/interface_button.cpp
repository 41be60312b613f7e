#include "model/interface/interface_button.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>

namespace {

const Archive::ModelFactoryRegistrar
    interfaceButtonRegistrar(InterfaceButton::staticTypeCode(),
                             &Archive::newInstance<InterfaceButton, Archive::ObjectBase>);

constexpr std::int32_t behaviourWithId = 3;
constexpr std::int32_t behaviourWithLevel = 6;
constexpr std::uint8_t highestLevel = 100;

} // namespace

bool InterfaceButton::hasModeAndValue(std::int32_t behaviour)
{
    return behaviour == 1 || behaviour == 2 || behaviour == 3 || behaviour == 7;
}

void InterfaceButton::setBehaviour(std::int32_t behaviour)
{
    const std::int32_t old = m_behaviour;
    m_behaviour = behaviour;
    const auto startModeAndValue = [&](std::int32_t mode) {
        if (!hasModeAndValue(old)) {
            m_parameterMode = mode;
            m_parameterValue = 200;
        }
    };
    switch (behaviour) {
    case 3:
        if (old != behaviourWithId)
            m_parameterId = Archive::INVALID_OBJECT;
        startModeAndValue(2);
        break;
    case 1:
        startModeAndValue(2);
        break;
    case 2:
    case 7:
        startModeAndValue(1);
        break;
    case 6:
        if (old != behaviourWithLevel)
            m_parameterLevel = highestLevel;
        break;
    default:
        break;
    }
}

std::uint32_t InterfaceButton::parameterId() const
{
    return m_behaviour == behaviourWithId ? m_parameterId.value_or(Archive::INVALID_OBJECT)
                                          : Archive::INVALID_OBJECT;
}

void InterfaceButton::setParameterId(std::uint32_t id)
{
    if (m_behaviour == behaviourWithId)
        m_parameterId = id;
}

std::int32_t InterfaceButton::parameterMode() const
{
    return hasModeAndValue(m_behaviour) ? m_parameterMode.value_or(0) : 0;
}

void InterfaceButton::setParameterMode(std::int32_t mode)
{
    if (hasModeAndValue(m_behaviour))
        m_parameterMode = mode;
}

std::uint32_t InterfaceButton::parameterValue() const
{
    const std::uint32_t none = 0xFFFFFFFFu;
    return hasModeAndValue(m_behaviour) ? m_parameterValue.value_or(none) : none;
}

void InterfaceButton::setParameterValue(std::uint32_t value)
{
    if (hasModeAndValue(m_behaviour))
        m_parameterValue = value;
}

int InterfaceButton::parameterLevel() const
{
    return m_behaviour == behaviourWithLevel && m_parameterLevel ? int(*m_parameterLevel) : -1;
}

void InterfaceButton::setParameterLevel(std::uint8_t level)
{
    if (m_behaviour == behaviourWithLevel)
        m_parameterLevel = level;
}

std::unique_ptr<InterfaceControl> InterfaceButton::duplicate() const
{
    std::unique_ptr<InterfaceButton> copy(clone());
    copy->m_pressNumber = noElementNumber;
    return copy;
}

std::uint8_t InterfaceButton::elementNumber(int element) const
{
    return element == 1 ? m_pressNumber : noElementNumber;
}

void InterfaceButton::setElementNumber(int element, std::uint8_t number)
{
    if (element == 1)
        m_pressNumber = number;
}

void InterfaceButton::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    takeThemeField(newTheme, oldTheme, "fontSize", m_fontSize);
    takeThemeField(newTheme, oldTheme, "captionTextHorizontalAlignment", m_captionHorizontal);
    takeThemeField(newTheme, oldTheme, "captionTextVerticalAlignment", m_captionVertical);
    takeThemeField(newTheme, oldTheme, "wordWrap", m_wordWrap);
}

void InterfaceButton::accept(InterfaceRenderVisitor& visitor) const
{
    visitor.visitButton(*this);
}

void InterfaceButton::streamIn(InStream& in)
{
    InterfaceControl::streamIn(in);
    quint8 behaviour = 0;
    in >> m_referencedObjectId >> m_storedByte >> m_storedValueA >> m_storedValueB >> behaviour;
    Archive::StreamDetail::checkElement(in);
    m_behaviour = behaviour;
    if (m_behaviour == behaviourWithId) {
        quint32 id = 0;
        in >> id;
        Archive::StreamDetail::checkElement(in);
        m_parameterId = id;
    }
    if (hasModeAndValue(m_behaviour)) {
        quint8 mode = 0;
        quint32 value = 0;
        in >> mode >> value;
        Archive::StreamDetail::checkElement(in);
        m_parameterMode = mode;
        m_parameterValue = value;
    } else if (m_behaviour == behaviourWithLevel) {
        quint8 level = 0;
        in >> level;
        Archive::StreamDetail::checkElement(in);
        m_parameterLevel = std::min(level, highestLevel);
    }
    in >> m_pressNumber >> m_fontSize;
    Archive::StreamDetail::checkElement(in);
    readWordWrap(in, m_wordWrap);
    readAlignments(in, m_captionHorizontal, m_captionVertical);
}

void InterfaceButton::streamOut(OutStream& out) const
{
    InterfaceControl::streamOut(out);
    out << static_cast<quint32>(m_referencedObjectId) << m_storedByte
        << static_cast<quint32>(m_storedValueA) << static_cast<quint32>(m_storedValueB)
        << static_cast<quint8>(m_behaviour);
    if (m_behaviour == behaviourWithId)
        out << static_cast<quint32>(parameterId());
    if (hasModeAndValue(m_behaviour))
        out << static_cast<quint8>(parameterMode()) << static_cast<quint32>(parameterValue());
    else if (m_behaviour == behaviourWithLevel)
        out << m_parameterLevel.value_or(highestLevel);
    out << m_pressNumber << static_cast<quint32>(m_fontSize) << m_wordWrap;
    writeAlignments(out, m_captionHorizontal, m_captionVertical);
}
