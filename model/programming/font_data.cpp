#include "model/programming/font_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    fontDataRegistrar(FontData::staticTypeCode(),
                      &Archive::newInstance<FontData, Archive::ObjectBase>);

} // namespace

void FontData::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_identity);
    out << m_fontText << quint32(m_sizeValue) << quint8(m_firstSwitch) << quint8(m_secondSwitch);
    Archive::writeValue(out, m_glyphs);
}

void FontData::streamIn(InStream& in)
{
    const Archive::ObjectId ownId = id;
    *this = FontData();
    id = ownId;
    const quint16 v = in.version;
    if (v < 300) {
        QString name;
        quint32 number = 0;
        in >> name >> number;
        m_identity = UserObjectId(number, name);
    } else {
        Archive::readValue(in, m_identity);
    }
    quint32 size = 0;
    quint8 first = 0;
    in >> m_fontText >> size >> first;
    m_sizeValue = size;
    m_firstSwitch = first;
    if (v > 136) {
        quint8 second = 0;
        in >> second;
        m_secondSwitch = second;
    }
    Archive::StreamDetail::checkElement(in);
    in.readOpeningTag(BitmapFont::staticTypeCode());
    if (v > 136)
        m_glyphs.read(in);
    else
        m_glyphs.readLegacy(in);
    in.readClosingTag(BitmapFont::staticTypeCode());
}

FontData* FontData::clone() const
{
    auto* copy = new FontData(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
