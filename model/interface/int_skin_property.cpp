#include "model/interface/int_skin_property.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

IntSkinProperty::IntSkinProperty(const QString& key, const QString& label, const QVariant& value,
                                 const QString& unit, std::int32_t minimum, std::int32_t maximum,
                                 const QString& auxText, std::int32_t flag)
    : SkinProperty(key, label, value, flag), m_unit(unit), m_minimum(minimum), m_maximum(maximum),
      m_auxText(auxText)
{
}

void IntSkinProperty::streamIn(InStream& in)
{
    SkinProperty::streamIn(in);
    QString unit;
    qint32 minimum = 0;
    qint32 maximum = 0;
    QString auxText;
    in >> unit >> minimum >> maximum >> auxText;
    Archive::StreamDetail::checkElement(in);
    m_unit = unit;
    m_minimum = minimum;
    m_maximum = maximum;
    m_auxText = auxText;
}

void IntSkinProperty::streamOut(OutStream& out) const
{
    SkinProperty::streamOut(out);
    out << m_unit << qint32(m_minimum) << qint32(m_maximum) << m_auxText;
}

void IntSkinProperty::copyFrom(const SkinProperty& other)
{
    SkinProperty::copyFrom(other);
    if (const auto* same = dynamic_cast<const IntSkinProperty*>(&other)) {
        m_unit = same->m_unit;
        m_minimum = same->m_minimum;
        m_maximum = same->m_maximum;
        m_auxText = same->m_auxText;
    }
}
