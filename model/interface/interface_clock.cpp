#include "model/interface/interface_clock.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    interfaceClockRegistrar(InterfaceClock::staticTypeCode(),
                            &Archive::newInstance<InterfaceClock, Archive::ObjectBase>);

} // namespace

std::unique_ptr<InterfaceControl> InterfaceClock::duplicate() const
{
    return std::unique_ptr<InterfaceControl>(clone());
}

void InterfaceClock::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    takeThemeField(newTheme, oldTheme, "captionFontSize", m_captionFontSize);
    takeThemeField(newTheme, oldTheme, "captionTextHorizontalAlignment", m_captionHorizontal);
    takeThemeField(newTheme, oldTheme, "captionTextVerticalAlignment", m_captionVertical);
    takeThemeField(newTheme, oldTheme, "spacing", m_spacing);
}

void InterfaceClock::accept(InterfaceRenderVisitor& visitor) const
{
    visitor.visitClock(*this);
}

void InterfaceClock::streamIn(InStream& in)
{
    InterfaceControl::streamIn(in);
    quint32 mode = 0;
    in >> mode >> m_captionFontSize >> m_spacing;
    Archive::StreamDetail::checkElement(in);
    m_storedMode = qint32(mode);
    readAlignments(in, m_captionHorizontal, m_captionVertical);
}

void InterfaceClock::streamOut(OutStream& out) const
{
    InterfaceControl::streamOut(out);
    out << static_cast<quint32>(m_storedMode) << static_cast<quint32>(m_captionFontSize)
        << static_cast<quint32>(m_spacing);
    writeAlignments(out, m_captionHorizontal, m_captionVertical);
}
