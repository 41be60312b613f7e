#include "model/programming/dynamic_text.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar dynamicTextRegistrar(DynamicText::staticTypeCode(),
                                                          &Archive::newInstance<DynamicText>);
const Archive::ModelFactoryRegistrar
    dynamicTextPartRegistrar(DynamicTextPart::staticTypeCode(),
                             &Archive::newInstance<DynamicTextPart>);

} // namespace

void DynamicTextPart::write(OutStream& out) const
{
    out << quint8(kind) << value;
}

void DynamicTextPart::read(InStream& in)
{
    quint8 k = 0;
    in >> k >> value;
    kind = k;
}

// One pass: an unescaped backslash escapes the next character; an unescaped "<" opens a slot
// (and is dropped inside one); every ">" is dropped and closes an open slot; a slot name left
// open at the end is dropped.
void DynamicText::setText(const QString& text)
{
    m_text = text;
    m_parts.clear();
    QString buffer;
    bool inSlot = false;
    bool escaped = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') && !escaped) {
            escaped = true;
        } else if (c == QLatin1Char('<') && !escaped) {
            if (inSlot)
                continue;
            if (!buffer.isEmpty())
                m_parts.push_back(DynamicTextPart::literal(buffer));
            buffer.clear();
            inSlot = true;
        } else if (c == QLatin1Char('>')) {
            if (inSlot) {
                if (!buffer.isEmpty())
                    m_parts.push_back(DynamicTextPart::slot(buffer));
                buffer.clear();
                inSlot = false;
            }
        } else {
            buffer.append(c);
            escaped = false;
        }
    }
    if (!buffer.isEmpty() && !inSlot)
        m_parts.push_back(DynamicTextPart::literal(buffer));
}

void DynamicText::setMixed()
{
    m_text.clear();
    m_parts = {DynamicTextPart(DynamicTextPart::Mixed, QString())};
}

bool DynamicText::isMixed() const
{
    return !m_parts.empty() && m_parts.front().kind == DynamicTextPart::Mixed;
}

void DynamicText::write(OutStream& out) const
{
    out << m_text;
    Archive::writeValue(out, m_parts);
}

void DynamicText::read(InStream& in)
{
    in >> m_text;
    Archive::readValue(in, m_parts);
}
