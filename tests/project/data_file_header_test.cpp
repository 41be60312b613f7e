#include "project/data_file_header.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

namespace {

const QUuid headerTestUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));

// A header of the given version as older and current writers laid it out, field by field.
QByteArray headerBytes(quint16 version, quint8 fileFlag = 4, qint32 saveRevision = 0x01020304,
                       quint8 productKind = 2, quint8 editionCode = 3)
{
    QByteArray bytes = QByteArray::fromHex("51756962");
    bytes += char(version >> 8);
    bytes += char(version & 0xFF);
    bytes += QByteArray::fromHex("00112233445566778899aabbccddeeff");
    if (version >= 1)
        bytes += char(fileFlag);
    if (version >= 2) {
        for (int shift : {24, 16, 8, 0})
            bytes += char((quint32(saveRevision) >> shift) & 0xFF);
    }
    if (version >= 3)
        bytes += char(productKind);
    if (version >= 4)
        bytes += char(editionCode);
    return bytes;
}

int readHeaderBytes(const QByteArray& bytes, DataFileHeader& header, QString& errorText)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return readDataFileHeader(header, buffer, errorText);
}

// A header record whose fields all hold values no reader would set.
DataFileHeader earlierRecord()
{
    DataFileHeader header;
    header.version = 9;
    header.uuid = QUuid(QStringLiteral("{ffffffff-0000-0000-0000-000000000001}"));
    header.fileFlag = 77;
    header.saveRevision = -5;
    header.productKind = 99;
    header.editionCode = 98;
    return header;
}

TEST(DataFileHeader, WritesTheTwentyNineBytesOfVersionFour)
{
    DataFileHeader header;
    header.version = 1; // never written: the writer always writes version 4
    header.uuid = headerTestUuid;
    header.fileFlag = 4;
    header.saveRevision = -2;
    header.productKind = 2;
    header.editionCode = 3;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeDataFileHeader(header, buffer));
    EXPECT_EQ(bytes.toHex(), QByteArray("5175696200040011223344556677"
                                        "8899aabbccddeeff04fffffffe0203"));
    EXPECT_EQ(bytes.size(), DataFileHeader::currentLength);
}

TEST(DataFileHeader, InitialisedRecordIsAllZero)
{
    DataFileHeader header = earlierRecord();
    initDataFileHeader(header);
    EXPECT_EQ(header.version, 0);
    EXPECT_TRUE(header.uuid.isNull());
    EXPECT_EQ(header.fileFlag, 0);
    EXPECT_EQ(header.saveRevision, 0);
    EXPECT_EQ(header.productKind, 0);
    EXPECT_EQ(header.editionCode, 0);
}

struct VersionCase
{
    quint16 version;
    int length;
    quint8 fileFlag;
    qint32 saveRevision;
    quint8 productKind;
    quint8 editionCode;
};

TEST(DataFileHeader, ReadsEveryVersion)
{
    // Fields a version lacks and the reader does not set keep the record's earlier values.
    const VersionCase cases[] = {
        {0, 22, 77, -5, 1, 0},        {1, 23, 4, -5, 1, 0},         {2, 27, 4, 0x01020304, 1, 0},
        {3, 28, 4, 0x01020304, 2, 1}, {4, 29, 4, 0x01020304, 2, 3},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.version);
        DataFileHeader header = earlierRecord();
        QString error = QStringLiteral("untouched");
        EXPECT_EQ(readHeaderBytes(headerBytes(c.version), header, error), c.length);
        EXPECT_EQ(error, QStringLiteral("untouched"));
        EXPECT_EQ(header.version, c.version);
        EXPECT_EQ(header.uuid, headerTestUuid);
        EXPECT_EQ(header.fileFlag, c.fileFlag);
        EXPECT_EQ(header.saveRevision, c.saveRevision);
        EXPECT_EQ(header.productKind, c.productKind);
        EXPECT_EQ(header.editionCode, c.editionCode);
    }
}

TEST(DataFileHeader, VersionThreeRecordsEditionOneOnlyForThisProduct)
{
    DataFileHeader header;
    QString error;
    EXPECT_EQ(readHeaderBytes(headerBytes(3, 0, 0, 2), header, error), 28);
    EXPECT_EQ(header.editionCode, 1);
    EXPECT_EQ(readHeaderBytes(headerBytes(3, 0, 0, 1), header, error), 28);
    EXPECT_EQ(header.editionCode, 0);
    EXPECT_EQ(readHeaderBytes(headerBytes(3, 0, 0, 7), header, error), 28);
    EXPECT_EQ(header.editionCode, 0);
}

TEST(DataFileHeader, TheArchiveFollowsAtTheHeaderLength)
{
    QByteArray data = headerBytes(2) + QByteArray("archive");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    DataFileHeader header;
    QString error;
    ASSERT_EQ(readDataFileHeader(header, buffer, error), 27);
    EXPECT_EQ(buffer.pos(), 27);
    EXPECT_EQ(buffer.readAll(), QByteArray("archive"));
}

TEST(DataFileHeader, EveryCutOfAValidHeaderEndsEarly)
{
    const QByteArray full = headerBytes(4);
    for (int length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        DataFileHeader header;
        QString error = QStringLiteral("untouched");
        EXPECT_EQ(readHeaderBytes(full.left(length), header, error), -2);
        EXPECT_EQ(error, QStringLiteral("untouched"));
    }
}

TEST(DataFileHeader, TwentyFiveBytesOfVersionFourEndEarly)
{
    DataFileHeader header;
    QString error = QStringLiteral("untouched");
    EXPECT_EQ(readHeaderBytes(headerBytes(4).left(25), header, error), -2);
    EXPECT_EQ(error, QStringLiteral("untouched"));
}

TEST(DataFileHeader, RefusesOtherFiles)
{
    struct RefusalCase
    {
        QByteArray bytes;
        const char* error;
    };
    const RefusalCase cases[] = {
        {QByteArray("PK\x03\x04", 4) + headerBytes(4).mid(4), "Unrecognised file format"},
        {QByteArray::fromHex("1f8b0800"), "Unrecognised file format"},
        {QByteArray::fromHex("51756962ffff"), "File format is too new"},
        {QByteArray::fromHex("517569620005"), "File format is too new"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.error);
        DataFileHeader header;
        QString error;
        EXPECT_EQ(readHeaderBytes(c.bytes, header, error), -1);
        EXPECT_EQ(error, QLatin1String(c.error));
    }
}

TEST(DataFileHeader, TheTooNewVersionIsKeptInTheRecord)
{
    DataFileHeader header;
    QString error;
    EXPECT_EQ(readHeaderBytes(QByteArray::fromHex("51756962ffff"), header, error), -1);
    EXPECT_EQ(header.version, 65535);
}

// A device that fails (read answers -1) once its bytes are used up.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(QByteArray bytes) : m_bytes(std::move(bytes)) {}

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_position >= m_bytes.size())
            return -1;
        const qint64 count = std::min<qint64>(maxSize, m_bytes.size() - m_position);
        std::memcpy(data, m_bytes.constData() + m_position, size_t(count));
        m_position += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
    bool isSequential() const override { return true; }

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};

TEST(DataFileHeader, AFailingDeviceGivesTheParseError)
{
    FailingDevice device(headerBytes(4).left(6));
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    DataFileHeader header;
    QString error;
    EXPECT_EQ(readDataFileHeader(header, device, error), -1);
    EXPECT_EQ(error, QStringLiteral("Error parsing file header"));
}

TEST(DataFileHeader, AVersionOneFileIsWrittenBackAsVersionFour)
{
    DataFileHeader header;
    QString error;
    ASSERT_EQ(readHeaderBytes(headerBytes(1, 9), header, error), 23);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeDataFileHeader(header, buffer);
    ASSERT_EQ(bytes.size(), 29);
    EXPECT_EQ(bytes.toHex(), QByteArray("5175696200040011223344556677"
                                        "8899aabbccddeeff09000000000100"));
    DataFileHeader reread;
    EXPECT_EQ(readHeaderBytes(bytes, reread, error), 29);
    EXPECT_EQ(reread.uuid, headerTestUuid);
    EXPECT_EQ(reread.fileFlag, 9);
    EXPECT_EQ(reread.productKind, 1);
}

// A controller running an upload reports the revision its leading header carries; an upload
// without a header reports 0.
TEST(DataFileHeader, TheRunningRevisionIsTheSaveRevisionOfTheLeadingHeader)
{
    const struct
    {
        const char* name;
        qint32 saveRevision;
        std::uint32_t reported;
    } cases[] = {
        {"small", 7, 7u},
        {"every byte", 0x01020304, 0x01020304u},
        {"top bit", qint32(0x80000001u), 0x80000001u},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        DataFileHeader header;
        QString error;
        ASSERT_EQ(readHeaderBytes(headerBytes(4, 4, entry.saveRevision), header, error), 29);
        EXPECT_EQ(runningProjectRevision(&header), entry.reported);
    }
    EXPECT_EQ(runningProjectRevision(nullptr), 0u);
}

} // namespace
