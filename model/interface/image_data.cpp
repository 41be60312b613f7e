#include "model/interface/image_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

const Archive::ModelFactoryRegistrar imageDataRegistrar(ImageData::staticTypeCode(),
                                                        &Archive::newInstance<ImageData>);

} // namespace

void ImageData::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        bytes.clear();
        md5.clear();
        return;
    }
    setBytes(file.readAll());
}

void ImageData::setBytes(const QByteArray& newBytes)
{
    bytes = newBytes;
    md5 = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

void ImageData::write(OutStream& out) const
{
    out << bytes << md5 << qint32(number);
}

void ImageData::read(InStream& in)
{
    QByteArray readBytes;
    QByteArray readMd5;
    qint32 readNumber = 0;
    in >> readBytes >> readMd5 >> readNumber;
    Archive::StreamDetail::checkElement(in);
    bytes = readBytes;
    md5 = readMd5.isEmpty() ? QCryptographicHash::hash(bytes, QCryptographicHash::Md5) : readMd5;
    number = readNumber;
}
