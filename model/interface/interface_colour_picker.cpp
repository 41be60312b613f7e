#include "model/interface/interface_colour_picker.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar interfaceColourPickerRegistrar(
    InterfaceColourPicker::staticTypeCode(),
    &Archive::newInstance<InterfaceColourPicker, Archive::ObjectBase>);

constexpr quint16 lastPickerVersionWithoutColour = 52;

} // namespace

InterfaceColourPicker::InterfaceColourPicker() : m_colour(QStringLiteral("#ffffff")) {}

std::unique_ptr<InterfaceControl> InterfaceColourPicker::duplicate() const
{
    return std::unique_ptr<InterfaceControl>(clone());
}

void InterfaceColourPicker::applyTheme(const InterfaceTheme& newTheme,
                                       const InterfaceTheme* oldTheme)
{
    takeThemeField(newTheme, oldTheme, "captionFontSize", m_captionFontSize);
    takeThemeField(newTheme, oldTheme, "captionTextHorizontalAlignment", m_captionHorizontal);
    takeThemeField(newTheme, oldTheme, "captionTextVerticalAlignment", m_captionVertical);
    takeThemeField(newTheme, oldTheme, "wordWrap", m_wordWrap);
    takeThemeField(newTheme, oldTheme, "spacing", m_spacing);
}

void InterfaceColourPicker::accept(InterfaceRenderVisitor& visitor) const
{
    visitor.visitColourPicker(*this);
}

void InterfaceColourPicker::streamIn(InStream& in)
{
    InterfaceControl::streamIn(in);
    in >> m_storedText;
    if (in.version > lastPickerVersionWithoutColour)
        in >> m_colour;
    in >> m_captionFontSize >> m_wordWrap >> m_spacing;
    Archive::StreamDetail::checkElement(in);
    readAlignments(in, m_captionHorizontal, m_captionVertical);
}

void InterfaceColourPicker::streamOut(OutStream& out) const
{
    InterfaceControl::streamOut(out);
    out << m_storedText << m_colour << static_cast<quint32>(m_captionFontSize) << m_wordWrap
        << static_cast<quint32>(m_spacing);
    writeAlignments(out, m_captionHorizontal, m_captionVertical);
}
