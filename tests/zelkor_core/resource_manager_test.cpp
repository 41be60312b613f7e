#include "support/test_files.h"
#include "zelkor_core/io/file_archive.h"
#include "zelkor_core/progress_handler.h"
#include "zelkor_core/resource_manager.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TestFiles::readFile;
using TestFiles::writeFile;

QByteArray expectedHash(const QByteArray& data)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(data.left(1024 * 1024));
    hash.addData(QByteArray::number(data.size()));
    return hash.result();
}

QStringList archiveEntries(const QString& path)
{
    QStringList names;
    EXPECT_TRUE(FileArchive::listEntries(path, names));
    return names;
}

class ResourceManagerTest : public ::testing::Test
{
protected:
    QString file(const QString& name, const QByteArray& data)
    {
        return writeFile(dir.filePath(name), data);
    }
    QString missing(const QString& name) const { return dir.filePath("missing/" + name); }

    QTemporaryDir dir;
    ResourceManager manager;
};

constexpr std::uint32_t images = 1u << 0;
constexpr std::uint32_t media = 1u << 3;

} // namespace

TEST(ResourceHash, Md5OfTheFirstMebibyteAndTheDecimalSize)
{
    for (const QByteArray& data : {QByteArray(), QByteArray("abc"), QByteArray(1024, 'x'),
                                   QByteArray(3000, 'y'), QByteArray(1024 * 1024 + 5, 'z')}) {
        EXPECT_EQ(ResourceManager::hashOfData(data), expectedHash(data)) << data.size();
        EXPECT_EQ(ResourceManager::hashOfData(data).size(), 16);
    }
    EXPECT_TRUE(ResourceManager::hashOfFile("/no/such/file").isEmpty());
}

TEST(ResourceHash, FileNameKeepsTheFullLatin1Suffix)
{
    ResourceRecord record;
    record.uuid = QUuid("{6f0ac6b4-0d5c-4e84-9f4c-1f3a7b8f2e10}");
    record.absolutePath = "/x/report.tar.gz";
    EXPECT_EQ(ResourceManager::fileName(record), "{6f0ac6b4-0d5c-4e84-9f4c-1f3a7b8f2e10}.tar.gz");
    record.absolutePath = "/x/README";
    EXPECT_EQ(ResourceManager::fileName(record), "{6f0ac6b4-0d5c-4e84-9f4c-1f3a7b8f2e10}");
    record.absolutePath = QString::fromUtf8("/x/a.p\xe2\x82\xacng\xc3\xa9");
    EXPECT_EQ(ResourceManager::fileName(record),
              QString::fromUtf8("{6f0ac6b4-0d5c-4e84-9f4c-1f3a7b8f2e10}.png\xc3\xa9"));
    // The copy's path wins over the original.
    record.relativePath = "/res/{6f0ac6b4-0d5c-4e84-9f4c-1f3a7b8f2e10}.jpg";
    EXPECT_EQ(ResourceManager::fileName(record), "{6f0ac6b4-0d5c-4e84-9f4c-1f3a7b8f2e10}.jpg");
}

TEST_F(ResourceManagerTest, SameContentGivesOneUuid)
{
    const QUuid first = manager.addFile(file("a.png", "image bytes"));
    const QUuid again = manager.addFile(file("a.png", "image bytes"));
    const QUuid copy = manager.addFile(file("b.png", "image bytes"));
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(again, first);
    EXPECT_EQ(copy, first);
    EXPECT_EQ(manager.count(), 1);
    EXPECT_EQ(manager.path(first), dir.filePath("a.png"));
    EXPECT_NE(manager.addFile(file("c.png", "other bytes")), first);
    EXPECT_EQ(manager.uuidForFile(dir.filePath("b.png")), first);
    EXPECT_TRUE(manager.matchesFile(dir.filePath("b.png"), first));
    EXPECT_FALSE(manager.matchesFile(dir.filePath("c.png"), first));
}

TEST_F(ResourceManagerTest, OnlyTheFirstMebibyteAndTheSizeAreHashed)
{
    QByteArray one(1024 * 1024 + 100, 'a');
    QByteArray two = one;
    two[1024 * 1024 + 50] = 'b';
    EXPECT_EQ(manager.addFile(file("one.mov", one)), manager.addFile(file("two.mov", two)));
    QByteArray longer = one + "x";
    EXPECT_NE(manager.addFile(file("three.mov", longer)),
              manager.uuidForFile(dir.filePath("one.mov")));
}

TEST_F(ResourceManagerTest, UnreadableFilesNeverShareARecord)
{
    const QUuid first = manager.addFile(missing("a.png"));
    const QUuid second = manager.addFile(missing("b.png"));
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(first, second);
    EXPECT_EQ(manager.count(), 2);
    EXPECT_TRUE(manager.record(first)->hash.isEmpty());
    EXPECT_TRUE(manager.uuidForFile(missing("c.png")).isNull());
    EXPECT_FALSE(manager.matchesFile(missing("a.png"), first));
}

TEST_F(ResourceManagerTest, AddResourceResults)
{
    const QUuid uuid = QUuid::createUuid();
    const QString a = file("a.jpg", "aaa");
    EXPECT_EQ(manager.addResource(images, QUuid(), a),
              std::make_pair(QUuid(), ResourceManager::Present));
    EXPECT_EQ(manager.addResource(images, uuid, missing("x.jpg")).second,
              ResourceManager::Unreadable);
    EXPECT_EQ(manager.count(), 0);
    EXPECT_EQ(manager.addResource(images, uuid, a), std::make_pair(uuid, ResourceManager::Added));
    EXPECT_EQ(manager.addResource(media, uuid, file("b.jpg", "bbb")).second,
              ResourceManager::Conflict);
    EXPECT_EQ(manager.record(uuid)->typeMask, images);
    EXPECT_EQ(manager.addResource(media, uuid, file("c.jpg", "aaa")).second,
              ResourceManager::Present);
    EXPECT_EQ(manager.record(uuid)->typeMask, images | media);
    EXPECT_EQ(manager.path(uuid), a);
    EXPECT_EQ(manager.count(), 1);

    // A second uuid for the same content is its own record; lookups by content find the first.
    const QUuid second = QUuid::createUuid();
    EXPECT_EQ(manager.addResource(images, second, file("d.jpg", "aaa")).second,
              ResourceManager::Added);
    EXPECT_EQ(manager.count(), 2);
    EXPECT_EQ(manager.uuidForFile(a), uuid);
    EXPECT_EQ(manager.addFile(file("e.jpg", "aaa")), uuid);
    EXPECT_TRUE(manager.matchesFile(a, second));
}

TEST_F(ResourceManagerTest, UseCountsPerKind)
{
    const QUuid uuid = manager.addFile(file("a.png", "a"));
    manager.addReference(uuid, media, true);
    manager.addReference(uuid, media, true);
    manager.addReference(uuid, media, false);
    EXPECT_EQ(manager.record(uuid)->useCounts[3], 1);
    EXPECT_EQ(manager.record(uuid)->typeMask, media);
    EXPECT_TRUE(manager.contains(uuid, media | images));
    EXPECT_FALSE(manager.contains(uuid, images));
    manager.addReference(uuid, media, false);
    EXPECT_EQ(manager.record(uuid)->typeMask, 0u);
    EXPECT_FALSE(manager.contains(uuid, media));
    manager.addReference(uuid, media, false);
    EXPECT_EQ(manager.record(uuid)->useCounts[3], 0);
    // Kind 0 counts in counter 0; unknown uuids are ignored.
    manager.addReference(uuid, 0, true);
    EXPECT_EQ(manager.record(uuid)->useCounts[0], 1);
    manager.addReference(QUuid::createUuid(), media, true);
    manager.addReference(QUuid(), media, true);
    EXPECT_EQ(manager.count(), 1);
}

TEST_F(ResourceManagerTest, StoreToFolderCopiesResourcesInUse)
{
    const QString folder = dir.filePath("project/resources");
    const QUuid used = manager.addFile(file("used.tar.gz", "used"));
    const QUuid unused = manager.addFile(file("unused.png", "unused"));
    const QUuid vanished = manager.addFile(file("vanished.png", "vanished"));
    manager.addReference(used, images, true);
    manager.addReference(vanished, images, true);
    QFile::remove(dir.filePath("vanished.png"));
    manager.storeToFolder(folder, images);

    const QString copy = folder + "/" + used.toString() + ".tar.gz";
    EXPECT_EQ(manager.path(used), copy);
    EXPECT_EQ(readFile(copy), "used");
    EXPECT_TRUE(manager.record(used)->stored);
    EXPECT_TRUE(manager.record(used)->absolutePath.isEmpty());
    EXPECT_FALSE(manager.record(unused)->stored);
    EXPECT_EQ(manager.path(unused), dir.filePath("unused.png"));
    EXPECT_FALSE(manager.record(vanished)->stored);
    EXPECT_EQ(manager.path(vanished), dir.filePath("vanished.png"));
    EXPECT_EQ(manager.storedUuids(), std::set<QUuid>{used});
    EXPECT_TRUE(manager.anyStoredInUse(images));
    EXPECT_FALSE(manager.anyStoredInUse(media));

    // Saving without the kind marks the copy for deletion by clear.
    manager.storeToFolder(folder, media);
    EXPECT_FALSE(manager.record(used)->stored);
    EXPECT_TRUE(QFile::exists(copy));
    manager.clear();
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(manager.count(), 0);
}

TEST_F(ResourceManagerTest, AddDataAndLoadFolder)
{
    const QString folder = dir.filePath("res");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QUuid data = manager.addData(folder, "payload");
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(manager.path(data), folder + "/" + data.toString());
    EXPECT_EQ(readFile(folder + "/" + data.toString()), "payload");
    EXPECT_TRUE(manager.record(data)->stored);
    EXPECT_EQ(manager.addData(folder, "payload"), data);
    EXPECT_TRUE(manager.addData(dir.filePath("no/such/folder"), "other").isNull());
    EXPECT_EQ(manager.count(), 1);

    const QUuid named = QUuid::createUuid();
    writeFile(folder + "/" + named.toString() + ".png", "png");
    writeFile(folder + "/notes.txt", "ignored");
    ResourceManager loaded;
    loaded.loadFolder(folder);
    loaded.loadFolder(folder);
    EXPECT_EQ(loaded.count(), 2);
    EXPECT_TRUE(loaded.record(named)->stored);
    EXPECT_EQ(loaded.path(named), folder + "/" + named.toString() + ".png");
    EXPECT_EQ(loaded.record(data)->hash, ResourceManager::hashOfData("payload"));
    // A copy is a value of its own.
    ResourceManager copy = loaded;
    copy.clear();
    EXPECT_EQ(loaded.count(), 2);
}

TEST_F(ResourceManagerTest, ExportResource)
{
    const QString folder = dir.filePath("res");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("out")));
    const QUuid stored = manager.addData(folder, "stored");
    const QUuid unstored = manager.addFile(file("u.png", "u"));
    const QDir out(dir.filePath("out"));
    EXPECT_EQ(manager.exportResource(out, unstored, ""), "");
    EXPECT_EQ(manager.exportResource(out, QUuid(), ""), "");
    EXPECT_EQ(manager.exportResource(out, stored, "logo.png"), out.absoluteFilePath("logo.png"));
    EXPECT_EQ(manager.exportResource(out, stored, "logo.png"), out.absoluteFilePath("logo(1).png"));
    EXPECT_EQ(readFile(out.absoluteFilePath("logo(1).png")), "stored");
    const QString byUuid = out.absoluteFilePath(stored.toString());
    EXPECT_EQ(manager.exportResource(out, stored, ""), byUuid);
    writeFile(byUuid, "changed");
    EXPECT_EQ(manager.exportResource(out, stored, ""), byUuid);
    EXPECT_EQ(readFile(byUuid), "changed");
}

TEST_F(ResourceManagerTest, RelocateMovesOnlyRecordsInsideTheFolder)
{
    const QString folder = dir.filePath("res");
    const QString sibling = dir.filePath("res2");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(sibling));
    const QUuid inside = manager.addData(folder, "inside");
    const QUuid other = manager.addData(sibling, "other");
    manager.relocate(folder + "/", dir.filePath("moved"));
    EXPECT_EQ(manager.path(inside), dir.filePath("moved") + "/" + inside.toString());
    EXPECT_EQ(manager.path(other), sibling + "/" + other.toString());
}

TEST_F(ResourceManagerTest, AddToArchiveWritesSelectedAndPlaceholderEntries)
{
    const QUuid used = manager.addFile(file("used.png", "used"));
    const QUuid included = manager.addFile(file("included.jpg", "included"));
    const QUuid placeholder = manager.addFile(file("big.mov", "big"));
    manager.addFile(file("unused.png", "unused"));
    manager.addReference(used, images, true);
    manager.addReference(placeholder, images, true);

    const QString archivePath = dir.filePath("out.tar.gz");
    {
        QFile out(archivePath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        FileArchive archive;
        ASSERT_TRUE(archive.openWriter(&out, FileArchive::GzipTar));
        manager.addToArchive(archive, "", images, {included}, {placeholder}, nullptr);
        ASSERT_TRUE(archive.close());
    }
    EXPECT_EQ(archiveEntries(archivePath),
              (QStringList{"/" + placeholder.toString() + ".mov", "/" + used.toString() + ".png",
                           "/" + included.toString() + ".jpg"}));
}

TEST_F(ResourceManagerTest, AddToArchiveStopsAfterTheCurrentFileOnCancel)
{
    QList<QUuid> uuids;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        uuids << manager.addFile(file(name, name));
        manager.addReference(uuids.last(), images, true);
    }
    ProgressHandler progress([](qint64, qint64, void*) {});
    progress.cancel();
    const QString archivePath = dir.filePath("cancelled.tar");
    {
        QFile out(archivePath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        FileArchive archive;
        ASSERT_TRUE(archive.openWriter(&out, FileArchive::Tar));
        manager.addToArchive(archive, "resources", images, {}, {}, &progress);
        ASSERT_TRUE(archive.close());
    }
    EXPECT_EQ(progress.stageCount(), 0);
    QStringList names;
    ASSERT_TRUE(FileArchive::listEntries(archivePath, names, FileArchive::Tar));
    EXPECT_EQ(names, QStringList{"resources/" + uuids[0].toString() + ".png"});
}

namespace {

QStringList* dumpLines = nullptr;

void captureDump(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (dumpLines && type == QtDebugMsg && QByteArray(context.category) == "default")
        dumpLines->append(message);
}

QStringList dumpOf(const ResourceManager& manager)
{
    QStringList lines;
    dumpLines = &lines;
    QtMessageHandler previous = qInstallMessageHandler(captureDump);
    manager.dump();
    qInstallMessageHandler(previous);
    dumpLines = nullptr;
    return lines;
}

} // namespace

TEST_F(ResourceManagerTest, Dump)
{
    EXPECT_EQ(dumpOf(manager), QStringList{"RESOURCE +++++ ResourceManager contents"});
    const QUuid uuid = QUuid("{00000000-0000-0000-0000-0000000000ab}");
    manager.addResource(0x2a, uuid, file("a.png", "a"));
    const QString hash = QString::fromLatin1(ResourceManager::hashOfData("a").toBase64());
    EXPECT_EQ(dumpOf(manager),
              (QStringList{"RESOURCE +++++ ResourceManager contents",
                           "RESOURCE    Key: " + uuid.toString(), "           Hash: " + hash,
                           "  Absolute path: " + dir.filePath("a.png"),
                           "  Relative path: ", "      Type mask: 2a"}));
}
