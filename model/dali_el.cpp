#include "model/dali_el.h"

#include "model/legacy_dali_component.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar daliElRegistrar(DaliEl::staticTypeCode(),
                                                     &Archive::newInstance<DaliEl>);

// Archive versions at which the stored form changed.
constexpr quint16 lastVersionWithLevelByte = 119;
constexpr quint16 lastVersionWithComponentForms = 172;
constexpr quint16 versionWithFlaggedComponents = 194;
constexpr quint16 firstVersionWithExtraFlag = 195;

} // namespace

std::uint8_t DaliEl::defaultValue(std::uint8_t key)
{
    if (key == ColourTemperature)
        return 128;
    if (key >= FirstColour && key <= ThirdColour)
        return 255;
    return 0;
}

std::uint8_t DaliEl::value(std::uint8_t key) const
{
    const auto found = m_components.find(key);
    return found == m_components.end() ? defaultValue(key) : found->second;
}

std::uint8_t DaliEl::valueFor(std::uint8_t key, bool invert) const
{
    std::uint8_t result = value(key);
    if (invert)
        result = std::uint8_t(~result);
    return result == 255 ? 254 : result;
}

void DaliEl::merge(const DaliEl& other)
{
    for (const auto& component : other.m_components)
        m_components[component.first] = component.second;
}

bool DaliEl::isLevelOnly() const
{
    return m_components.size() == 1 && m_components.begin()->first == Level;
}

void DaliEl::write(OutStream& out) const
{
    Archive::writeValue(out, m_components);
    out << static_cast<quint8>(m_fadeTimeCode) << m_hasExtraComponents;
}

void DaliEl::readComponents(InStream& in)
{
    m_components.clear();
    quint8 a = 0, b = 0, c = 0;
    if (in.version <= lastVersionWithLevelByte) {
        in >> a;
        set(Level, a);
    } else if (in.version <= lastVersionWithComponentForms) {
        quint8 form = 0;
        in >> form;
        if (form == 0) {
            in >> a;
            set(Level, a);
        } else if (form == 1) {
            in >> a >> b >> c;
            set(FirstColour, a);
            set(SecondColour, b);
            set(ThirdColour, c);
        } else if (form == 2) {
            in >> a >> b;
            set(Level, a);
            set(ColourTemperature, b);
        }
    } else if (in.version == versionWithFlaggedComponents) {
        in.readOpeningTag(Archive::Codes::Map);
        const quint32 count = Archive::StreamDetail::readCount(in);
        for (quint32 i = 0; i < count; ++i) {
            quint8 key = 0;
            LegacyDaliComponent component;
            in >> key;
            Archive::readValue(in, component);
            set(key, component.value);
        }
        in.readClosingTag(Archive::Codes::Map);
    } else {
        Archive::readValue(in, m_components);
    }
    Archive::StreamDetail::checkElement(in);
}

void DaliEl::read(InStream& in)
{
    readComponents(in);
    quint8 code = 0;
    in >> code;
    bool extra = has(FourthColour) || has(FifthColour);
    if (in.version >= firstVersionWithExtraFlag)
        in >> extra;
    Archive::StreamDetail::checkElement(in);
    m_fadeTimeCode = code;
    m_hasExtraComponents = extra;
}
