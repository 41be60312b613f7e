#include "model/interface/interface_label.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    interfaceLabelRegistrar(InterfaceLabel::staticTypeCode(),
                            &Archive::newInstance<InterfaceLabel, Archive::ObjectBase>);

} // namespace

std::unique_ptr<InterfaceControl> InterfaceLabel::duplicate() const
{
    return std::unique_ptr<InterfaceControl>(clone());
}

void InterfaceLabel::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    takeThemeField(newTheme, oldTheme, "fontSize", m_fontSize);
    takeThemeField(newTheme, oldTheme, "captionTextHorizontalAlignment", m_captionHorizontal);
    takeThemeField(newTheme, oldTheme, "captionTextVerticalAlignment", m_captionVertical);
    takeThemeField(newTheme, oldTheme, "wordWrap", m_wordWrap);
}

void InterfaceLabel::accept(InterfaceRenderVisitor& visitor) const
{
    visitor.visitLabel(*this);
}

void InterfaceLabel::streamIn(InStream& in)
{
    InterfaceControl::streamIn(in);
    in >> m_fontSize >> m_wordWrap;
    Archive::StreamDetail::checkElement(in);
    readAlignments(in, m_captionHorizontal, m_captionVertical);
}

void InterfaceLabel::streamOut(OutStream& out) const
{
    InterfaceControl::streamOut(out);
    out << static_cast<quint32>(m_fontSize) << m_wordWrap;
    writeAlignments(out, m_captionHorizontal, m_captionVertical);
}
