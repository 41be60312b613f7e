// Database files: the folder and single-file layouts, open, save, copies and their errors.
#include "archive/array_files.h"
#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/registry.h"
#include "archive/version_exception.h"
#include "db_core_fixture.h"
#include "support/mounted_tmpfs.h"
#include "zelkor_core/io/file_archive.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/fsuid.h>

namespace {

using Archive::Database;
using Archive::ObjectId;
using DbCoreTest::errorCodeOf;

constexpr Archive::ArrayId fixtures = 2; // one file
constexpr Archive::ArrayId groups = 5;   // segments of 100 ids
constexpr Archive::ArrayId tracker = 37; // never saved
constexpr std::uint16_t current = 738;

// A small persisted object: a number and a text.
struct Note : Archive::ObjectBase
{
    static int staticTypeCode() { return 8811; }
    void streamIn(InStream& in) override { in >> value >> text; }
    void streamOut(OutStream& out) const override { out << value << text; }
    int typeCode() const override { return staticTypeCode(); }
    ObjectBase* clone() const override { return new Note(*this); }
    qint32 value = 0;
    QString text;
};

// An object that keeps the context values the loader gave it while it read itself: its own id,
// its array and the load's value.
struct ContextWitness : Archive::ObjectBase
{
    static int staticTypeCode() { return 8812; }
    void streamIn(InStream& in) override
    {
        in >> value;
        seenId = in.storedValue(InStream::ObjectIdKey);
        seenArray = in.storedValue(InStream::ArrayIdKey);
        seenContext = in.storedValue(InStream::LoadContextKey);
    }
    void streamOut(OutStream& out) const override { out << value; }
    int typeCode() const override { return staticTypeCode(); }
    ObjectBase* clone() const override { return new ContextWitness(*this); }
    qint32 value = 0;
    QVariant seenId, seenArray, seenContext;
};

const Archive::Registrar
    witnessRegistrar(ContextWitness::staticTypeCode(), QStringLiteral("DatabaseFilesTestWitness"),
                     &Archive::newInstance<ContextWitness, Archive::ObjectBase>);

const Archive::Registrar noteRegistrar(Note::staticTypeCode(),
                                       QStringLiteral("DatabaseFilesTestNote"),
                                       &Archive::newInstance<Note, Archive::ObjectBase>);

Archive::DatabaseSettings projectSettings()
{
    Archive::DatabaseSettings s;
    s.name = "Pendax";
    s.singleFile = false;
    s.binary = true;
    s.binarySuffix = "quib";
    s.textSuffix = "quibt";
    s.indexFileName = ".pendax_project";
    s.streamVersion = current;
    return s;
}

int createDatabase(std::uint32_t groupFlags = 0x80000000u | 100u, int groupCapacity = 1000)
{
    const Archive::ArrayDefinition definitions[] = {
        {int(fixtures), 0x80000000u, "fixture", 1000},
        {int(groups), groupFlags, "group", groupCapacity},
        {int(tracker), 0xBFFFFFFFu, "usage_tracker", 39},
        {-1}};
    return Archive::Database::create(projectSettings(), definitions);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The slot count of the array record in a binary array file written without header.
quint32 recordSlotCount(const QString& path)
{
    const QByteArray bytes = fileBytes(path);
    // magic 8, version 2, header length 4 (0xFFFFFFFF), tag 51 2, then the count.
    EXPECT_EQ(bytes.mid(10, 6).toHex(), QByteArray("ffffffff0033"));
    QDataStream in(bytes.mid(16, 4));
    quint32 count = 0;
    in >> count;
    return count;
}

quint16 fileVersion(const QString& path)
{
    QDataStream in(fileBytes(path).mid(8, 2));
    quint16 version = 0;
    in >> version;
    return version;
}

class DatabaseFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        dbId = createDatabase();
    }
    void TearDown() override
    {
        for (int id : {dbId, otherId})
            if (id > 0 && Archive::Database::exists(id))
                Archive::Database::destroy(id);
    }

    QString path(const QString& name) const { return temp.path() + "/" + name; }

    Archive::DatabaseOpenOptions options(const QString& where, bool existing) const
    {
        Archive::DatabaseOpenOptions o;
        o.path = where;
        o.version = current;
        o.openExisting = existing;
        o.header = QByteArray("HDR");
        return o;
    }

    void startNew(const QString& where)
    {
        auto o = options(where, false);
        Database::open(o, dbId);
    }

    void putNote(Archive::ArrayId array, ObjectId id, qint32 value, int db = 0)
    {
        const int target = db ? db : dbId;
        Archive::EditTransaction transaction(target);
        auto note = std::make_shared<Note>();
        note->value = value;
        note->text = QString("note %1").arg(value);
        Archive::addObject(array, id, Archive::ObjectPtr<Note>(note), target);
        transaction.commit();
    }

    void changeNote(Archive::ArrayId array, ObjectId id, qint32 value)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Note>(Archive::editObject(array, id, dbId))->value = value;
        transaction.commit();
    }

    // Opens the database at `where` into a second, fresh database.
    Archive::DatabaseOpenOptions
    reopen(const QString& where, std::uint32_t groupFlags = 0x80000100u, int groupCapacity = 1000)
    {
        otherId = createDatabase(groupFlags, groupCapacity);
        auto o = options(where, true);
        o.header.clear();
        Database::open(o, otherId);
        return o;
    }

    qint32 noteValue(Archive::ArrayId array, ObjectId id, int db)
    {
        const Archive::ConstObjectPtr<Note> note(Archive::findObject(array, id, db));
        return note ? note->value : -1;
    }

    QTemporaryDir temp;
    int dbId = -1;
    int otherId = -1;
};

TEST_F(DatabaseFilesTest, NewDatabaseIsModifiedWithUuid)
{
    startNew(path("archive.quib"));
    EXPECT_TRUE(Archive::Database::isModified(dbId));
    EXPECT_FALSE(Archive::Database::uuid(dbId).isNull());
    EXPECT_FALSE(QFileInfo::exists(path("archive.quib")));
}

TEST_F(DatabaseFilesTest, FolderLayoutAndRoundTrip)
{
    const QString folder = path("archive.quib");
    startNew(folder);
    putNote(fixtures, 3, 30);
    for (ObjectId id : {0u, 150u, 249u})
        putNote(groups, id, int(id));
    putNote(tracker, 1, 99);
    Database::save(dbId);
    EXPECT_FALSE(Archive::Database::isModified(dbId));

    QDir dir(folder);
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{".pendax_project", "fixture.quib", "group"}));
    EXPECT_EQ(QDir(folder + "/group").entryList(QDir::Files, QDir::Name),
              (QStringList{"0-99.quib", "100-199.quib", "200-299.quib"}));
    EXPECT_EQ(recordSlotCount(folder + "/group/0-99.quib"), 100u);
    EXPECT_EQ(recordSlotCount(folder + "/group/200-299.quib"), 50u);
    EXPECT_EQ(recordSlotCount(folder + "/fixture.quib"), 4u);
    EXPECT_EQ(fileVersion(folder + "/fixture.quib"), current);

    // Index: header bytes, uuid, revision in QDataStream's encoding.
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        out << QByteArray("HDR") << Archive::Database::uuid(dbId)
            << Archive::Database::revision(dbId);
    }
    EXPECT_EQ(fileBytes(folder + "/.pendax_project"), expected);

    const auto o = reopen(folder);
    EXPECT_EQ(o.header, QByteArray("HDR"));
    EXPECT_EQ(o.foundVersion, current);
    EXPECT_EQ(Archive::Database::uuid(otherId), Archive::Database::uuid(dbId));
    EXPECT_EQ(noteValue(fixtures, 3, otherId), 30);
    EXPECT_EQ(noteValue(groups, 150, otherId), 150);
    EXPECT_EQ(noteValue(groups, 249, otherId), 249);
    EXPECT_EQ(noteValue(tracker, 1, otherId), -1);
    EXPECT_EQ(Archive::objectCount(groups, otherId), 3u);
    EXPECT_EQ(Archive::arraySlotCount(groups, otherId), 250u);
    EXPECT_FALSE(Archive::Database::isModified(otherId));
    // Loaded ids are claimed: a new object takes the next fresh id after them.
    Archive::EditTransaction transaction(otherId);
    ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(fixtures, id, Archive::ObjectPtr<Note>::create(), otherId);
    EXPECT_EQ(id, 4u);
    transaction.abort();
}

// Every object of a file, empty slots between them included, reads its own id and its array
// from the stream while it reads itself.
TEST_F(DatabaseFilesTest, LoadedObjectsSeeTheirIdAndArray)
{
    const QString folder = path("archive.quib");
    startNew(folder);
    {
        Archive::EditTransaction transaction(dbId);
        for (ObjectId id : {0u, 1u, 7u, 150u}) {
            ObjectId given = id;
            Archive::addObject(groups, given, Archive::ObjectPtr<ContextWitness>::create(), dbId);
        }
        transaction.commit();
    }
    Database::save(dbId);
    otherId = createDatabase();
    auto o = options(folder, true);
    o.context = QVariant(QStringLiteral("load"));
    Database::open(o, otherId);
    for (ObjectId id : {0u, 1u, 7u, 150u}) {
        const Archive::ConstObjectPtr<ContextWitness> loaded(
            Archive::findObject(groups, id, otherId));
        ASSERT_TRUE(loaded) << id;
        EXPECT_EQ(loaded->seenId, QVariant(quint32(id)));
        EXPECT_EQ(loaded->seenArray, QVariant(quint32(groups)));
        EXPECT_EQ(loaded->seenContext, QVariant(QStringLiteral("load")));
    }
}

TEST_F(DatabaseFilesTest, SaveRewritesOnlyChangedArraysAndSegments)
{
    const QString folder = path("archive.quib");
    startNew(folder);
    putNote(fixtures, 0, 1);
    for (ObjectId id : {0u, 100u, 150u, 249u})
        putNote(groups, id, int(id));
    Database::save(dbId);
    const auto removeAll = [&] {
        for (const QString& f :
             {"/fixture.quib", "/group/0-99.quib", "/group/100-199.quib", "/group/200-299.quib"})
            QFile::remove(folder + f);
    };
    const auto present = [&] {
        QStringList names = QDir(folder + "/group").entryList(QDir::Files, QDir::Name);
        if (QFileInfo::exists(folder + "/fixture.quib"))
            names << "fixture.quib";
        return names;
    };
    removeAll();
    changeNote(groups, 150, 7);
    Database::save(dbId);
    EXPECT_EQ(present(), QStringList{"100-199.quib"});

    removeAll();
    changeNote(groups, 100, 8);
    Database::save(dbId);
    EXPECT_EQ(present(), QStringList{"100-199.quib"});

    // Nothing changed: nothing is written, not even the index.
    removeAll();
    QFile::remove(folder + "/.pendax_project");
    Database::save(dbId);
    EXPECT_TRUE(present().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + "/.pendax_project"));
    EXPECT_FALSE(Archive::Database::isModified(dbId));

    // Forced: everything.
    Database::save(dbId, Database::SaveForce);
    EXPECT_EQ(present(),
              (QStringList{"0-99.quib", "100-199.quib", "200-299.quib", "fixture.quib"}));
}

// Files moved to a folder that holds old files or none: nothing is written at once, the next
// save, with nothing changed since, writes every array and segment there under the new uuid,
// and the one after it again only what changed.
TEST_F(DatabaseFilesTest, MovedFilesAreWrittenWholeByTheNextSave)
{
    startNew(path("archive.quib"));
    putNote(fixtures, 0, 1);
    for (ObjectId id : {0u, 150u})
        putNote(groups, id, int(id));
    Database::save(dbId);
    for (const char* name : {"elsewhere.quib", "old.quib"}) {
        const QString folder = path(name);
        if (QString(name) == "old.quib") {
            QDir(path("archive.quib")).removeRecursively();
            ASSERT_TRUE(QDir().rename(path("elsewhere.quib"), folder)); // a copy of the last save
            QFile::remove(folder + "/group/100-199.quib");
        }
        const QUuid uuid = QUuid::createUuid();
        Database::moveFiles(folder, uuid, dbId);
        EXPECT_TRUE(Database::isModified(dbId)) << name;
        EXPECT_EQ(Database::uuid(dbId), uuid) << name;
        Database::save(dbId);
        reopen(folder);
        EXPECT_EQ(Database::uuid(otherId), uuid) << name;
        EXPECT_EQ(noteValue(fixtures, 0, otherId), 1) << name;
        EXPECT_EQ(noteValue(groups, 0, otherId), 0) << name;
        EXPECT_EQ(noteValue(groups, 150, otherId), 150) << name;
        Database::destroy(otherId);
        otherId = -1;
    }
    QFile::remove(path("old.quib/fixture.quib"));
    changeNote(groups, 150, 7);
    Database::save(dbId);
    EXPECT_FALSE(QFileInfo::exists(path("old.quib/fixture.quib")));
}

// A save that fails says whether its disk had no room: a full disk had none; a folder that the
// writer may not write into, on the same full disk, fails for that reason instead.
TEST_F(DatabaseFilesTest, AFailedSaveSaysWhetherItsDiskHadNoRoom)
{
    MountedTmpfs volume(path("disk"), "4m");
    if (!volume.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    startNew(path("disk/archive.quib"));
    putNote(fixtures, 0, 1);
    putNote(groups, 150, 2);
    fillVolume(path("disk/filler"));
    for (const bool otherUser : {false, true}) {
        // Files reached as a user who owns none of them, on this thread only.
        if (otherUser)
            ::setfsuid(65534);
        int code = -1;
        bool outOfSpace = !otherUser;
        try {
            Database::save(dbId, Database::SaveForce);
        } catch (const Archive::archive_exception& error) {
            code = error.code;
            outOfSpace = error.outOfSpace;
        }
        if (otherUser)
            ASSERT_EQ(::setfsuid(0), 65534u);
        EXPECT_EQ(code, Archive::ErrorCode::FileSaveError) << otherUser;
        EXPECT_EQ(outOfSpace, !otherUser) << otherUser;
    }
}

TEST_F(DatabaseFilesTest, SegmentSizeComesFromTheFileNames)
{
    const QString folder = path("archive.quib");
    startNew(folder);
    for (ObjectId id : {0u, 150u})
        putNote(groups, id, int(id));
    Database::save(dbId);
    // The definition says one file; the files say segments of 100.
    reopen(folder, 0x80000000u);
    Archive::ObjectArray* array = Archive::getArray(groups, otherId);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->segmentSize(), 100u);
    EXPECT_EQ(noteValue(groups, 150, otherId), 150);

    EXPECT_EQ(Archive::ArrayFiles::segmentSizeOf("0-99.quib"), 100u);
    EXPECT_EQ(Archive::ArrayFiles::segmentSizeOf("7.quib"), 1u);
    EXPECT_EQ(Archive::ArrayFiles::segmentFileName(200, 100, "quib"), "200-299.quib");
    EXPECT_EQ(Archive::ArrayFiles::segmentFileName(7, 1, "quib"), "7.quib");
    for (const char* bad : {"x-y.quib", "99-0.quib", "abc.quib", "-5.quib"})
        EXPECT_THROW(Archive::ArrayFiles::segmentSizeOf(bad), std::runtime_error) << bad;
}

TEST_F(DatabaseFilesTest, OlderFilesAreRewrittenAtTheNextSave)
{
    const QString folder = path("archive.quib");
    startNew(folder);
    putNote(fixtures, 0, 1);
    putNote(groups, 5, 2);
    Database::saveCopy(path("old"), 700, 0, 0, nullptr, dbId);
    const auto o = reopen(path("old"));
    EXPECT_EQ(o.foundVersion, 700);
    EXPECT_EQ(noteValue(fixtures, 0, otherId), 1);
    // A change elsewhere lets the save run; the old files are rewritten in the current version.
    {
        Archive::EditTransaction transaction(otherId);
        Archive::ObjectPtr<Note>(Archive::editObject(groups, 5, otherId))->value = 3;
        transaction.commit();
    }
    Database::save(otherId);
    EXPECT_EQ(fileVersion(path("old") + "/fixture.quib"), current);
    EXPECT_EQ(fileVersion(path("old") + "/group/0-99.quib"), current);
}

TEST_F(DatabaseFilesTest, OpenFailuresAreCode5)
{
    const auto openCode = [&](const QString& where, bool existing) {
        otherId = createDatabase();
        auto o = options(where, existing);
        const int code = errorCodeOf([&] { Database::open(o, otherId); });
        Archive::Database::destroy(otherId);
        otherId = -1;
        return code;
    };
    EXPECT_EQ(openCode(path("missing.quib"), true), 5);
    QFile wrong(path("db.txt"));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.close();
    EXPECT_EQ(openCode(path("db.txt"), true), 5);
    QDir().mkpath(path("noindex"));
    EXPECT_EQ(openCode(path("noindex"), true), 5);
    EXPECT_EQ(openCode(path("db.txt"), false), 5);

    // An index with a null uuid.
    QDir().mkpath(path("nulluuid"));
    QFile index(path("nulluuid/.pendax_project"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    QDataStream indexOut(&index);
    indexOut << QByteArray() << QUuid() << QUuid::createUuid();
    index.close();
    EXPECT_EQ(openCode(path("nulluuid"), true), 5);
    // A wrong single file: the suffix fits, the content does not.
    QFile garbage(path("bad.quib"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("12345");
    garbage.close();
    EXPECT_EQ(openCode(path("bad.quib"), true), 5);
}

TEST_F(DatabaseFilesTest, NewerFileThrowsVersionException)
{
    startNew(path("archive.quib"));
    putNote(fixtures, 0, 1);
    Database::saveCopy(path("newer"), current + 1, 0, 0, nullptr, dbId);
    otherId = createDatabase();
    auto o = options(path("newer"), true);
    try {
        Database::open(o, otherId);
        FAIL() << "no error";
    } catch (const version_exception& e) {
        EXPECT_EQ(e.newestVersion, current);
        EXPECT_EQ(e.fileVersion, current + 1);
    }
}

// Writes an array file by hand: slot records of (id, code) with code 18 for an empty slot.
void writeArrayFile(const QString& file, const std::vector<std::pair<ObjectId, int>>& records)
{
    BinaryOutStream out(current);
    out.open(file);
    out.writeOpeningTag(51, true);
    out << quint32(records.size());
    for (const auto& [id, code] : records) {
        out.writeOpeningTag(52, true);
        out << quint32(id) << quint32(0x01000001) << quint32(0);
        out.writeOpeningTag(code, code != 18);
        if (code == Note::staticTypeCode())
            out << qint32(5) << QString("x");
        out.writeClosingTag(code);
        out.writeClosingTag(52);
    }
    out.writeClosingTag(51);
    out.close();
}

TEST_F(DatabaseFilesTest, BadSlotRecordsAreRefused)
{
    const auto openWith = [&](const std::vector<std::pair<ObjectId, int>>& records) {
        const QString folder = path(QString("crafted%1").arg(otherId + 100));
        QDir().mkpath(folder);
        QFile index(folder + "/.pendax_project");
        index.open(QIODevice::WriteOnly);
        QDataStream indexOut(&index);
        indexOut << QByteArray() << QUuid::createUuid();
        index.close();
        writeArrayFile(folder + "/fixture.quib", records);
        if (otherId > 0)
            Archive::Database::destroy(otherId);
        otherId = createDatabase();
        auto o = options(folder, true);
        return errorCodeOf([&] { Database::open(o, otherId); });
    };
    const int note = Note::staticTypeCode();
    EXPECT_EQ(openWith({{0, 18}, {1, note}}), -1);
    EXPECT_EQ(noteValue(fixtures, 1, otherId), 5);
    EXPECT_EQ(Archive::Database::revision(otherId), QUuid()); // index ended after the uuid
    // The same id twice.
    EXPECT_EQ(openWith({{1, note}, {1, note}}), 5);
    // Ids beyond the array's limit (capacity 1000) never grow the slots.
    EXPECT_EQ(openWith({{999, note}}), -1);
    EXPECT_EQ(openWith({{1000, note}}), 5);
    EXPECT_LE(Archive::arraySlotCount(fixtures, otherId), 1000u);
    EXPECT_EQ(openWith({{0xFFFFFFF0u, 18}}), 5);
    EXPECT_EQ(Archive::arraySlotCount(fixtures, otherId), 0u);
    // Codes that are not object classes: a basic value, the database record, an unknown code.
    EXPECT_EQ(openWith({{0, 13}}), 5);
    EXPECT_EQ(openWith({{0, 53}}), 5);
    EXPECT_EQ(openWith({{0, 99}}), 5);
}

TEST_F(DatabaseFilesTest, SingleFileDatabase)
{
    startNew(path("archive.quib"));
    putNote(fixtures, 2, 20);
    putNote(groups, 120, 21);
    const QString single = path("whole.quib");
    Database::saveAs(single, current, 1, 1, nullptr, dbId);
    EXPECT_FALSE(Archive::Database::isModified(dbId));
    const QByteArray bytes = fileBytes(single);
    // magic, version, header "HDR", then tag 56.
    EXPECT_EQ(bytes.left(19).toHex(), QByteArray("5c5cff335c5c33ff02e2000000034844520038"));
    const auto o = reopen(single);
    EXPECT_EQ(o.header, QByteArray("HDR"));
    EXPECT_EQ(noteValue(fixtures, 2, otherId), 20);
    EXPECT_EQ(noteValue(groups, 120, otherId), 21);
    EXPECT_EQ(Archive::Database::uuid(otherId), Archive::Database::uuid(dbId));
    // The file is written as a copy, with a null revision; the database itself has a new one.
    EXPECT_TRUE(Archive::Database::revision(otherId).isNull());
    EXPECT_FALSE(Archive::Database::revision(dbId).isNull());

    // A change saves the whole file again.
    changeNote(fixtures, 2, 22);
    QFile::remove(single);
    Database::save(dbId);
    EXPECT_TRUE(QFileInfo(single).isFile());
}

TEST_F(DatabaseFilesTest, OldSingleFileOpensWithNullRevision)
{
    const QString single = path("old.quib");
    const QUuid uuid = QUuid::createUuid();
    {
        BinaryOutStream out(600);
        out.open(single);
        out.writeOpeningTag(50, true);
        out << uuid << quint32(fixtures);
        out.writeOpeningTag(51, true);
        out << quint32(0);
        out.writeClosingTag(51);
        out << quint32(0xFFFFFFFFu);
        out.writeClosingTag(50);
        out.close();
    }
    const auto o = reopen(single);
    EXPECT_EQ(o.foundVersion, 600);
    EXPECT_EQ(Archive::Database::uuid(otherId), uuid);
    EXPECT_TRUE(Archive::Database::revision(otherId).isNull());
}

TEST_F(DatabaseFilesTest, SaveCopyRules)
{
    startNew(path("archive.quib"));
    putNote(fixtures, 1, 10);
    QDir().mkpath(path("full/sub"));
    EXPECT_EQ(errorCodeOf([&] { Database::saveCopy(path("full"), current, 0, 0, nullptr, dbId); }),
              7);
    EXPECT_EQ(
        errorCodeOf([&] { Database::saveCopy(path("copy.txt"), current, 0, 1, nullptr, dbId); }),
        7);
    QDir().mkpath(path("empty"));
    const QUuid given = QUuid::createUuid();
    EXPECT_EQ(Database::saveCopy(path("empty"), current, 0, 0, &given, dbId), given);
    EXPECT_EQ(Database::saveCopy(path("fresh"), current, 0, 0, nullptr, dbId),
              Archive::Database::uuid(dbId));
    // The copy keeps the database as it was.
    EXPECT_EQ(Archive::Database::isModified(dbId), true);
    reopen(path("fresh"));
    EXPECT_EQ(Archive::Database::uuid(otherId), Archive::Database::uuid(dbId));
    EXPECT_TRUE(Archive::Database::revision(otherId).isNull());
    EXPECT_EQ(noteValue(fixtures, 1, otherId), 10);
}

// An array that holds no slot has no file in any folder save: the plain save, the forced save
// and the copy list the same files, and the copy opens with the same content. Exporting the
// one array still writes its file.
TEST_F(DatabaseFilesTest, ArraysWithoutSlotsWriteNoFile)
{
    const QString folder = path("archive.quib");
    startNew(folder);
    putNote(fixtures, 1, 10);
    Database::save(dbId);
    const QStringList saved =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(saved, (QStringList{".pendax_project", "fixture.quib"}));
    Database::save(dbId, Database::SaveForce);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              saved);
    Database::saveCopy(path("copy"), current, 0, 0, nullptr, dbId);
    EXPECT_EQ(QDir(path("copy")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              saved);
    reopen(path("copy"));
    EXPECT_EQ(noteValue(fixtures, 1, otherId), 10);
    EXPECT_EQ(Archive::getArray(groups, otherId)->slotCount(), 0u);
    QDir().mkpath(path("one"));
    EXPECT_TRUE(Database::exportArray(groups, path("one"), dbId));
    EXPECT_TRUE(QFileInfo(path("one/group.quib")).isFile());
}

TEST_F(DatabaseFilesTest, TextFormatCopy)
{
    startNew(path("archive.quib"));
    putNote(fixtures, 1, 10);
    putNote(groups, 101, 11);
    Database::saveCopy(path("text"), current, 2, 2, nullptr, dbId);
    EXPECT_TRUE(QFileInfo(path("text/fixture.quibt")).isFile());
    EXPECT_TRUE(QFileInfo(path("text/group/100-199.quibt")).isFile());
    EXPECT_TRUE(Archive::getArray(fixtures, dbId)->isBinary());
    reopen(path("text"));
    EXPECT_EQ(noteValue(fixtures, 1, otherId), 10);
    EXPECT_EQ(noteValue(groups, 101, otherId), 11);
    EXPECT_FALSE(Archive::getArray(fixtures, otherId)->isBinary());
}

TEST_F(DatabaseFilesTest, UnwritableIndexFailsTheSave)
{
    const QString folder = path("archive.quib");
    startNew(folder);
    putNote(fixtures, 1, 10);
    QDir().mkpath(folder + "/.pendax_project"); // a folder where the index file goes
    int saving = 0;
    Archive::Database::get(dbId).callbacks.saving = [&](int, bool starting) {
        saving += starting ? 1 : 10;
    };
    EXPECT_EQ(errorCodeOf([&] { Database::save(dbId); }), 7);
    EXPECT_TRUE(Archive::Database::isModified(dbId));
    EXPECT_EQ(saving, 11);
    // A folder database whose path is a file.
    Archive::Database::get(dbId).files.path = path("plain.quib");
    QFile plain(path("plain.quib"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(errorCodeOf([&] { Database::save(dbId); }), 7);
}

TEST_F(DatabaseFilesTest, SaveCallbacksSeeEveryRecord)
{
    startNew(path("archive.quib"));
    putNote(fixtures, 1, 10);
    std::vector<std::pair<Archive::ArrayId, std::uint32_t>> arrays;
    std::vector<ObjectId> objects;
    auto& callbacks = Archive::Database::get(dbId).callbacks;
    callbacks.arraySaving = [&](int, Archive::ArrayId a, std::uint32_t n) {
        arrays.emplace_back(a, n);
    };
    callbacks.objectSaving = [&](int, Archive::ArrayId, ObjectId id) { objects.push_back(id); };
    Database::save(dbId);
    EXPECT_EQ(arrays, (std::vector<std::pair<Archive::ArrayId, std::uint32_t>>{{fixtures, 2}}));
    EXPECT_EQ(objects, (std::vector<ObjectId>{0, 1}));
}

TEST_F(DatabaseFilesTest, ExportArrayAndModifiedTime)
{
    const QString folder = path("archive.quib");
    startNew(folder);
    putNote(tracker, 2, 5);
    putNote(groups, 150, 6);
    QDir().mkpath(path("out"));
    EXPECT_TRUE(Database::exportArray(tracker, path("out"), dbId));
    EXPECT_EQ(recordSlotCount(path("out/usage_tracker.quib")), 3u);
    EXPECT_TRUE(Database::exportArray(groups, path("out"), dbId));
    EXPECT_EQ(recordSlotCount(path("out/group.quib")), 151u);
    EXPECT_EQ(Archive::getArray(groups, dbId)->segmentSize(), 100u);
    EXPECT_EQ(errorCodeOf([&] { Database::exportArray(9, path("out"), dbId); }), 8);

    EXPECT_EQ(Database::fileModifiedTime(dbId), 0u);
    Database::save(dbId);
    EXPECT_EQ(
        Database::fileModifiedTime(dbId),
        std::uint32_t(QFileInfo(folder + "/.pendax_project").lastModified().toSecsSinceEpoch()));
    EXPECT_NE(Database::fileModifiedTime(dbId), 0u);
}

TEST_F(DatabaseFilesTest, ExportArchive)
{
    startNew(path("archive.quib"));
    putNote(fixtures, 1, 10);
    putNote(groups, 120, 11);
    // Folder layout: the folder's entries at the top of a gzip tar.
    ASSERT_TRUE(Database::exportArchive(path("export.tgz"), current, 0, 0, dbId));
    QStringList names;
    ASSERT_TRUE(FileArchive::listEntries(path("export.tgz"), names));
    names.sort();
    EXPECT_TRUE(names.contains(".pendax_project")) << names.join(",").toStdString();
    EXPECT_TRUE(names.contains("fixture.quib")) << names.join(",").toStdString();
    ASSERT_TRUE(FileArchive::extractAll(path("export.tgz"), path("unpacked")));
    reopen(path("unpacked"));
    EXPECT_EQ(noteValue(groups, 120, otherId), 11);
    EXPECT_EQ(Archive::Database::uuid(otherId), Archive::Database::uuid(dbId));

    // Single file: one entry named after the target.
    ASSERT_TRUE(Database::exportArchive(path("one.tgz"), current, 1, 1, dbId));
    ASSERT_TRUE(FileArchive::listEntries(path("one.tgz"), names));
    EXPECT_EQ(names, QStringList{"one.quib"});

    // A target that cannot be written: false and no file.
    EXPECT_FALSE(Database::exportArchive(path("no/such/folder/x.tgz"), current, 0, 0, dbId));
    EXPECT_FALSE(QFileInfo::exists(path("no/such/folder/x.tgz")));

    // A copy that fails while being written: code 7, and an earlier file at the target is kept.
    QFile earlier(path("earlier.tgz"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("kept");
    earlier.close();
    Archive::Database::get(dbId).callbacks.objectSaving = [](int, Archive::ArrayId, ObjectId) {
        throw std::runtime_error("disk full");
    };
    EXPECT_EQ(
        errorCodeOf([&] { Database::exportArchive(path("earlier.tgz"), current, 0, 0, dbId); }), 7);
    EXPECT_EQ(fileBytes(path("earlier.tgz")), QByteArray("kept"));
}

// Open hands back the header bytes found; the database goes on writing the caller's.
TEST_F(DatabaseFilesTest, OpenKeepsTheCallersHeaderForSaves)
{
    startNew(path("archive.quib"));
    putNote(fixtures, 1, 10);
    Database::saveCopy(path("folder"), current, 0, 0, nullptr, dbId);
    Database::saveCopy(path("single.quib"), current, 0, 1, nullptr, dbId);
    for (const char* name : {"folder", "single.quib"}) {
        if (otherId > 0)
            Archive::Database::destroy(otherId);
        otherId = createDatabase();
        auto o = options(path(name), true);
        o.header = QByteArray("NEW");
        Database::open(o, otherId);
        EXPECT_EQ(o.header, QByteArray("HDR")) << name;
        Database::save(otherId, Database::SaveForce);
        auto reread = options(path(name), true);
        reread.header.clear();
        const int thirdId = createDatabase();
        Database::open(reread, thirdId);
        Archive::Database::destroy(thirdId);
        EXPECT_EQ(reread.header, QByteArray("NEW")) << name;
    }
}

TEST_F(DatabaseFilesTest, BeforeInitAndUnknownDatabase)
{
    EXPECT_EQ(errorCodeOf([] { Database::save(9999); }), 3);
    auto o = options(path("x"), false);
    EXPECT_EQ(errorCodeOf([&] { Database::open(o, 9999); }), 3);
}

} // namespace
