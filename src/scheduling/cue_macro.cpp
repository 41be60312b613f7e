#include "scheduling/cue_macro.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar cueMacroRegistrar(CueMacro::staticTypeCode(),
                                                       &Archive::newInstance<CueMacro>);

constexpr quint16 lastCueMacroWord32Version = 119;
constexpr quint16 lastCueMacroWord64Version = 176;

} // namespace

CueMacro::CueMacro(std::int32_t kind, std::uint32_t value) : m_value(value)
{
    setKind(kind);
}

CueMacro::CueMacro(const CueMacro& other)
    : m_kind(other.m_kind), m_value(other.m_value),
      m_dali(other.m_dali ? std::make_unique<DaliMacro>(*other.m_dali) : nullptr)
{
}

CueMacro& CueMacro::operator=(const CueMacro& other)
{
    if (this != &other) {
        m_kind = other.m_kind;
        m_value = other.m_value;
        m_dali = other.m_dali ? std::make_unique<DaliMacro>(*other.m_dali) : nullptr;
    }
    return *this;
}

void CueMacro::setKind(std::int32_t kind)
{
    if (kind != daliKind)
        m_dali.reset();
    else if (!m_dali)
        m_dali = std::make_unique<DaliMacro>();
    m_kind = kind;
}

void CueMacro::reset()
{
    m_dali.reset();
    m_kind = 0;
    m_value = 0;
}

bool CueMacro::operator==(const CueMacro& other) const
{
    if (m_kind != other.m_kind)
        return false;
    if (m_kind == daliKind)
        return m_dali && other.m_dali ? *m_dali == *other.m_dali : m_dali == other.m_dali;
    return m_value == other.m_value;
}

void CueMacro::write(OutStream& out) const
{
    out << quint16(m_kind);
    if (m_kind == daliKind)
        Archive::writeValue(out, m_dali ? *m_dali : DaliMacro());
    else
        out << quint32(m_value);
}

void CueMacro::read(InStream& in)
{
    quint16 kind = 0;
    in >> kind;
    Archive::StreamDetail::checkElement(in);
    reset();
    setKind(kind);
    if (in.version <= lastCueMacroWord32Version) {
        quint32 word = 0;
        in >> word;
        if (m_kind == daliKind)
            *m_dali = DaliMacro::fromPacked32(word);
        else
            m_value = word;
    } else if (in.version <= lastCueMacroWord64Version) {
        quint64 word = 0;
        in >> word;
        if (m_kind == daliKind)
            *m_dali = DaliMacro::fromPacked64(word);
        else
            m_value = quint32(word);
    } else if (m_kind == daliKind) {
        Archive::readValue(in, *m_dali);
    } else {
        quint32 value = 0;
        in >> value;
        m_value = value;
    }
    Archive::StreamDetail::checkElement(in);
}
