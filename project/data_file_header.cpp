#include "project/data_file_header.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint32 dataFileMagic = 0x51756962u; // "Quib"
constexpr int uuidLength = 16;
constexpr int endedEarly = -2;
constexpr int refused = -1;

QString headerTr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// The result of a read step: 0 when the value was read, else what the reader answers.
int headerReadStatus(const QDataStream& stream, QString& errorText)
{
    switch (stream.status()) {
    case QDataStream::Ok:
        return 0;
    case QDataStream::ReadPastEnd:
        return endedEarly;
    default:
        errorText = headerTr("Error parsing file header");
        return refused;
    }
}

// Header versions 0 to 2 were written by the design application, which recorded no edition.
int fromDesignApplication(DataFileHeader& header, int length)
{
    header.productKind = 1;
    header.editionCode = 0;
    return length;
}

} // namespace

bool writeDataFileHeader(const DataFileHeader& header, QIODevice& device)
{
    QDataStream stream(&device);
    stream << dataFileMagic << DataFileHeader::currentVersion;
    stream.writeRawData(header.uuid.toRfc4122().constData(), uuidLength);
    stream << quint8(header.fileFlag) << qint32(header.saveRevision) << quint8(header.productKind)
           << quint8(header.editionCode);
    return true;
}

int readDataFileHeader(DataFileHeader& header, QIODevice& device, QString& errorText)
{
    QDataStream stream(&device);
    quint32 magic = 0;
    stream >> magic;
    if (const int status = headerReadStatus(stream, errorText))
        return status;
    if (magic != dataFileMagic) {
        errorText = headerTr("Unrecognised file format");
        return refused;
    }

    quint16 version = 0;
    stream >> version;
    if (const int status = headerReadStatus(stream, errorText))
        return status;
    header.version = version;
    if (version > DataFileHeader::currentVersion) {
        errorText = headerTr("File format is too new");
        return refused;
    }

    char uuidBytes[uuidLength];
    const int uuidRead = stream.readRawData(uuidBytes, uuidLength);
    if (uuidRead < 0) {
        errorText = headerTr("Error parsing file header");
        return refused;
    }
    if (uuidRead < uuidLength)
        return endedEarly;
    header.uuid = QUuid::fromRfc4122(QByteArray::fromRawData(uuidBytes, uuidLength));
    if (version == 0)
        return fromDesignApplication(header, 22);

    quint8 fileFlag = 0;
    stream >> fileFlag;
    if (const int status = headerReadStatus(stream, errorText))
        return status;
    header.fileFlag = fileFlag;
    if (version < 2)
        return fromDesignApplication(header, 23);

    qint32 saveRevision = 0;
    stream >> saveRevision;
    if (const int status = headerReadStatus(stream, errorText))
        return status;
    header.saveRevision = saveRevision;
    if (version < 3)
        return fromDesignApplication(header, 27);

    quint8 productKind = 0;
    stream >> productKind;
    if (const int status = headerReadStatus(stream, errorText))
        return status;
    header.productKind = productKind;
    if (version < 4) {
        header.editionCode = productKind == 2 ? 1 : 0;
        return 28;
    }

    quint8 editionCode = 0;
    stream >> editionCode;
    if (const int status = headerReadStatus(stream, errorText))
        return status;
    header.editionCode = editionCode;
    return DataFileHeader::currentLength;
}

void initDataFileHeader(DataFileHeader& header)
{
    header = DataFileHeader();
}

std::uint32_t runningProjectRevision(const DataFileHeader* header)
{
    return header ? std::uint32_t(header->saveRevision) : 0;
}
