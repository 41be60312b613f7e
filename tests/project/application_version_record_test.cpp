// The application version record: its stream form byte for byte, the readers of every record
// version, the packed version, and the record travelling through a database's marker file.
#include "project/application_version_record.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/project_properties.h"

#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>

namespace {

QByteArray versionBytes(int a, int b, int c, int d)
{
    QByteArray bytes;
    for (int v : {a, b, c, d})
        bytes.append(char(v));
    return bytes;
}

QByteArray recordBytes(const ApplicationVersionRecord& record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeApplicationVersionRecord(out, record);
    return bytes;
}

// QString's stream form: uint32 byte count, then UTF-16 big-endian.
QByteArray qstringBytes(const char* text)
{
    const QString s = QString::fromLatin1(text);
    QByteArray bytes;
    const quint32 size = quint32(s.size() * 2);
    for (int shift : {24, 16, 8, 0})
        bytes.append(char((size >> shift) & 0xFF));
    for (QChar ch : s) {
        bytes.append(char(ch.unicode() >> 8));
        bytes.append(char(ch.unicode() & 0xFF));
    }
    return bytes;
}

TEST(ApplicationVersionRecord, ThisBuild)
{
    const ApplicationVersionRecord record = currentApplicationVersionRecord();
    EXPECT_EQ(record.recordVersion, 2);
    EXPECT_EQ(record.applicationVersion, versionBytes(2, 0, 3, 0));
    EXPECT_EQ(record.sourceRevision, QStringLiteral("23d90ba"));
    EXPECT_EQ(record.buildDate, QStringLiteral("Mar 26 2026"));
    EXPECT_EQ(packedApplicationVersion(record), 0x30002);
}

TEST(ApplicationVersionRecord, StreamFormByteForByte)
{
    const QByteArray expected = QByteArray::fromHex("00000002"
                                                    "00000004"
                                                    "02000300") +
                                qstringBytes("23d90ba") + qstringBytes("Mar 26 2026");
    EXPECT_EQ(recordBytes(currentApplicationVersionRecord()).toHex(), expected.toHex());
}

TEST(ApplicationVersionRecord, RoundTrip)
{
    const ApplicationVersionRecord written = currentApplicationVersionRecord();
    const QByteArray bytes = recordBytes(written);
    QDataStream in(bytes);
    ApplicationVersionRecord read;
    read.recordVersion = 99;
    readApplicationVersionRecord(in, read);
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(read.recordVersion, 2);
    EXPECT_EQ(read.applicationVersion, written.applicationVersion);
    EXPECT_EQ(read.sourceRevision, written.sourceRevision);
    EXPECT_EQ(read.buildDate, written.buildDate);
}

struct OlderRecordCase
{
    int recordVersion;
    bool hasRevision;
    bool hasDate;
};

class OlderRecordTest : public ::testing::TestWithParam<OlderRecordCase>
{
};

// Every version writes both strings; the reader takes only the ones its version has and leaves
// the rest of the stream unread.
TEST_P(OlderRecordTest, ReadsOnlyItsFields)
{
    const OlderRecordCase& c = GetParam();
    ApplicationVersionRecord written = currentApplicationVersionRecord();
    written.recordVersion = c.recordVersion;
    const QByteArray bytes = recordBytes(written);
    QDataStream in(bytes);
    ApplicationVersionRecord read;
    read.sourceRevision = QStringLiteral("stale");
    read.buildDate = QStringLiteral("stale");
    readApplicationVersionRecord(in, read);
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(read.recordVersion, c.recordVersion);
    EXPECT_EQ(read.applicationVersion, versionBytes(2, 0, 3, 0));
    EXPECT_EQ(read.sourceRevision, c.hasRevision ? QStringLiteral("23d90ba") : QString());
    EXPECT_EQ(read.buildDate, c.hasDate ? QStringLiteral("Mar 26 2026") : QString());
    const qint64 unread = bytes.size() - in.device()->pos();
    const qint64 strings = qstringBytes("23d90ba").size() + qstringBytes("Mar 26 2026").size();
    EXPECT_EQ(unread, c.hasDate ? 0 : c.hasRevision ? qstringBytes("Mar 26 2026").size() : strings);
}

INSTANTIATE_TEST_SUITE_P(RecordVersions, OlderRecordTest,
                         ::testing::Values(OlderRecordCase{0, false, false},
                                           OlderRecordCase{1, true, false},
                                           OlderRecordCase{2, true, true},
                                           OlderRecordCase{3, true, true}));

TEST(ApplicationVersionRecord, ShortStreamLeavesStatus)
{
    const QByteArray bytes = QByteArray::fromHex("00000002000000040200");
    QDataStream in(bytes);
    ApplicationVersionRecord read;
    readApplicationVersionRecord(in, read);
    EXPECT_NE(in.status(), QDataStream::Ok);
    EXPECT_TRUE(read.sourceRevision.isEmpty());
    EXPECT_TRUE(read.buildDate.isEmpty());
}

struct PackCase
{
    int bytes[4];
    std::uint32_t packed;
};

class PackedVersionTest : public ::testing::TestWithParam<PackCase>
{
};

TEST_P(PackedVersionTest, Packs)
{
    const PackCase& c = GetParam();
    ApplicationVersionRecord record;
    record.applicationVersion = versionBytes(c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]);
    EXPECT_EQ(std::uint32_t(packedApplicationVersion(record)), c.packed);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, PackedVersionTest,
    ::testing::Values(PackCase{{2, 0, 3, 0}, 0x30002u}, PackCase{{2, 0, 3, 5}, 0x30002u},
                      PackCase{{2, 0, 3, 63}, 0x30002u}, PackCase{{2, 0, 3, 64}, 0x40030002u},
                      PackCase{{2, 0, 3, 0x84}, 0x84030002u}, PackCase{{1, 7, 12, 0}, 0x0C0701u}));

TEST(PackedVersion, NotFourBytesIsZero)
{
    ApplicationVersionRecord record;
    EXPECT_EQ(packedApplicationVersion(record), 0);
    record.applicationVersion = QByteArray::fromHex("020003");
    EXPECT_EQ(packedApplicationVersion(record), 0);
}

TEST(StoreApplicationVersionRecord, ReplacesTheHeaderBytes)
{
    Archive::DatabaseOpenOptions options;
    options.header = QByteArray("old header bytes that are longer than the record");
    storeApplicationVersionRecord(options);
    EXPECT_EQ(options.header, recordBytes(currentApplicationVersionRecord()));
    EXPECT_EQ(options.header.size(),
              12 + qstringBytes("23d90ba").size() + qstringBytes("Mar 26 2026").size());
}

// The record written at a save comes back from the marker file when the database is opened.
TEST(StoreApplicationVersionRecord, TravelsInTheMarkerFile)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString folder = temp.path() + QStringLiteral("/archive.quib");
    const Archive::DatabaseSettings kind = makePendaxKindRecord(INT_MAX, INT_MAX);

    const int writer = Archive::Database::create(kind, projectKindTable().data());
    Archive::DatabaseOpenOptions create;
    create.path = folder;
    create.version = projectArchiveVersion;
    create.openExisting = false;
    storeApplicationVersionRecord(create);
    Archive::Database::open(create, writer);
    // One object, so that a data file (which carries the stream version) is written: arrays
    // without slots get none.
    {
        Archive::EditTransaction transaction(writer);
        Archive::ObjectId id = ProjectProperties::singletonId;
        Archive::addObject(0, id, Archive::ObjectPtr<ProjectProperties>::create(), writer);
        transaction.commit();
    }
    Archive::Database::save(writer, Archive::Database::SaveForce);
    Archive::Database::destroy(writer);

    const int reader = Archive::Database::create(kind, projectKindTable().data());
    Archive::DatabaseOpenOptions open;
    open.path = folder;
    open.version = projectArchiveVersion;
    open.openExisting = true;
    Archive::Database::open(open, reader);
    Archive::Database::destroy(reader);

    EXPECT_EQ(open.foundVersion, 738);
    QDataStream in(open.header);
    ApplicationVersionRecord read;
    readApplicationVersionRecord(in, read);
    EXPECT_EQ(packedApplicationVersion(read), 0x30002);
    EXPECT_EQ(read.sourceRevision, QStringLiteral("23d90ba"));
    EXPECT_EQ(read.buildDate, QStringLiteral("Mar 26 2026"));
}

} // namespace
