#include "model/interface/double_skin_property.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

DoubleSkinProperty::DoubleSkinProperty(const QString& key, const QString& label,
                                       const QVariant& value, const QString& unit,
                                       std::int32_t flag, double minimum, double maximum,
                                       double step)
    : SkinProperty(key, label, value, flag), m_unit(unit), m_minimum(minimum), m_maximum(maximum),
      m_step(step)
{
}

void DoubleSkinProperty::streamIn(InStream& in)
{
    SkinProperty::streamIn(in);
    QString unit;
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    in >> unit >> minimum >> maximum >> step;
    Archive::StreamDetail::checkElement(in);
    m_unit = unit;
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
}

void DoubleSkinProperty::streamOut(OutStream& out) const
{
    SkinProperty::streamOut(out);
    out << m_unit << m_minimum << m_maximum << m_step;
}

void DoubleSkinProperty::copyFrom(const SkinProperty& other)
{
    SkinProperty::copyFrom(other);
    if (const auto* same = dynamic_cast<const DoubleSkinProperty*>(&other)) {
        m_unit = same->m_unit;
        m_minimum = same->m_minimum;
        m_maximum = same->m_maximum;
        m_step = same->m_step;
    }
}
