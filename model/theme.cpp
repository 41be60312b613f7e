#include "model/theme.h"

#include "model/legacy_theme_entry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <QString>
#include <QStringList>

namespace {

const Archive::ModelFactoryRegistrar
    themeRegistrar(Theme::staticTypeCode(), &Archive::newInstance<Theme, Archive::ObjectBase>);

constexpr quint16 lastVersionWithThemeExtras = 371;
constexpr quint16 firstVersionWithThemeExtraList = 355;

void dropThemeExtras(InStream& in)
{
    QString text;
    in >> text;
    if (in.version < firstVersionWithThemeExtraList) {
        QStringList list;
        in >> list >> text;
        Archive::StreamDetail::checkElement(in);
        return;
    }
    in.readOpeningTag(Archive::Codes::Vector);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        LegacyThemeEntry dropped;
        Archive::readValue(in, dropped);
    }
    in.readClosingTag(Archive::Codes::Vector);
    quint8 last = 0;
    in >> last;
    Archive::StreamDetail::checkElement(in);
}

} // namespace

void Theme::streamOut(OutStream& out) const
{
    out << m_themeId << static_cast<quint32>(m_themeRevision);
}

void Theme::streamIn(InStream& in)
{
    QUuid readId;
    quint32 readRevision = 0;
    in >> readId >> readRevision;
    Archive::StreamDetail::checkElement(in);
    if (in.version <= lastVersionWithThemeExtras)
        dropThemeExtras(in);
    m_themeId = readId;
    m_themeRevision = readRevision;
}

Theme* Theme::clone() const
{
    auto* copy = new Theme(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
