#include "model/web_interface_properties.h"

#include "model/legacy_streamed_data.h"
#include "model/legacy_web_file.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar webInterfacePropertiesRegistrar(
    WebInterfaceProperties::staticTypeCode(),
    &Archive::newInstance<WebInterfaceProperties, Archive::ObjectBase>);

// Archive versions at which the stored form changed.
constexpr quint16 webFirstWithoutFiles = 369;
constexpr quint16 webFirstFileMap = 300;
constexpr quint16 webFirstFileList = 8;
constexpr quint16 webFirstByteArrayFiles = 17;
constexpr quint16 webFirstFlag = 21;
constexpr quint16 webLastTrailingBytes = 69;

} // namespace

bool WebInterfaceProperties::skipLegacyFileMap(InStream& in)
{
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        QString fileName;
        LegacyWebFile file;
        in >> fileName;
        Archive::readValue(in, file);
        Archive::StreamDetail::checkElement(in);
    }
    in.readClosingTag(Archive::Codes::Map);
    quint8 trailing = 0;
    in >> trailing;
    return count != 0;
}

bool WebInterfaceProperties::skipLegacyFileList(InStream& in)
{
    quint8 count = 0;
    in >> count;
    Archive::StreamDetail::checkElement(in);
    for (quint8 i = 0; i < count; ++i) {
        QString fileName;
        in >> fileName;
        if (in.version >= webFirstByteArrayFiles) {
            QByteArray data;
            in >> data;
        } else {
            QString data;
            in >> data;
        }
        quint8 flag = 0;
        in >> flag;
        Archive::StreamDetail::checkElement(in);
    }
    return count != 0;
}

void WebInterfaceProperties::streamIn(InStream& in)
{
    bool flag = false;
    if (in.version >= webFirstWithoutFiles) {
        in >> flag;
    } else if (in.version >= webFirstFileList) {
        const bool hadFiles =
            in.version >= webFirstFileMap ? skipLegacyFileMap(in) : skipLegacyFileList(in);
        if (const std::shared_ptr<LegacyStreamedData> legacy = LegacyStreamedData::fromStream(in))
            legacy->legacyWebInterfaceFiles = hadFiles;
        if (in.version >= webFirstFlag)
            in >> flag;
    }
    QString certificate;
    in >> certificate;
    if (in.version <= webLastTrailingBytes) {
        QByteArray dropped;
        in >> dropped;
    }
    Archive::StreamDetail::checkElement(in);
    m_webInterfaceFlag = flag;
    m_certificate = certificate;
}

void WebInterfaceProperties::streamOut(OutStream& out) const
{
    out << m_webInterfaceFlag << m_certificate;
}

WebInterfaceProperties* WebInterfaceProperties::clone() const
{
    auto* copy = new WebInterfaceProperties(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
