#include "model/interface/interface_keypad.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    interfaceKeypadRegistrar(InterfaceKeypad::staticTypeCode(),
                             &Archive::newInstance<InterfaceKeypad, Archive::ObjectBase>);

} // namespace

std::unique_ptr<InterfaceControl> InterfaceKeypad::duplicate() const
{
    return std::unique_ptr<InterfaceControl>(clone());
}

void InterfaceKeypad::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    takeThemeField(newTheme, oldTheme, "displayTextStyle", m_displayTextStyle);
    takeThemeField(newTheme, oldTheme, "buttonTextStyle", m_buttonTextStyle);
    takeThemeField(newTheme, oldTheme, "captionTextHorizontalAlignment", m_captionHorizontal);
    takeThemeField(newTheme, oldTheme, "captionTextVerticalAlignment", m_captionVertical);
}

void InterfaceKeypad::accept(InterfaceRenderVisitor& visitor) const
{
    visitor.visitKeypad(*this);
}

void InterfaceKeypad::streamIn(InStream& in)
{
    InterfaceControl::streamIn(in);
    quint8 display = 0, button = 0;
    in >> m_storedInt >> m_storedFlag >> display >> button;
    Archive::StreamDetail::checkElement(in);
    m_displayTextStyle = display;
    m_buttonTextStyle = button;
    readAlignments(in, m_captionHorizontal, m_captionVertical);
}

void InterfaceKeypad::streamOut(OutStream& out) const
{
    InterfaceControl::streamOut(out);
    out << static_cast<qint32>(m_storedInt) << m_storedFlag
        << static_cast<quint8>(m_displayTextStyle) << static_cast<quint8>(m_buttonTextStyle);
    writeAlignments(out, m_captionHorizontal, m_captionVertical);
}
