#include "model/programming/text_slot_values.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    textSlotValuesRegistrar(TextSlotValues::staticTypeCode(),
                            &Archive::newInstance<TextSlotValues, Archive::ObjectBase>);

} // namespace

QString TextSlotValues::slotValue(const QString& name) const
{
    const auto it = m_values.find(name);
    return it == m_values.end() ? QString() : it->second;
}

void TextSlotValues::setSlotValue(const QString& name, const QString& value)
{
    if (value.isEmpty())
        m_values.erase(name);
    else
        m_values[name] = value;
}

void TextSlotValues::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_values);
}

void TextSlotValues::streamIn(InStream& in)
{
    m_values.clear();
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        QString value;
        in >> name >> value;
        Archive::StreamDetail::checkElement(in);
        m_values[name] = value;
    }
    in.readClosingTag(Archive::Codes::Map);
}

TextSlotValues* TextSlotValues::clone() const
{
    auto* copy = new TextSlotValues(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
