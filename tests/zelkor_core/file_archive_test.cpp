// File archive over libarchive: round trips in every format (GNU tar as the peer for tar with
// gzip), hostile entries refused or skipped, permissions, totals, devices and callables.
#include "support/test_files.h"
#include "zelkor_core/io/file_archive.h"
#include "zelkor_core/progress_handler.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

using TestFiles::linkExists;
using TestFiles::modeOf;
using TestFiles::writeFile;

// Relative path -> contents ("/" for a folder) of everything below root.
QMap<QString, QByteArray> treeOf(const QString& root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            tree.insert(relative, "/");
        } else {
            QFile file(path);
            tree.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
        }
    }
    return tree;
}

QByteArray bigData()
{
    QByteArray data;
    for (int i = 0; i < 20000; ++i)
        data.append(char((i * 7919) % 251));
    return data;
}

void makeProject(const QString& root)
{
    writeFile(root + "/a.txt", "alpha", 0700);
    writeFile(root + "/.hidden", "hidden", 0600);
    writeFile(root + "/sub/big.bin", bigData());
    writeFile(root + "/sub/empty.txt", QByteArray());
    QDir().mkpath(root + "/sub/deeper/emptyDir");
}

struct RawEntry
{
    const char* name;
    unsigned type;
    int mode;
    QByteArray data;
    const char* symlink = nullptr;
    const char* hardlink = nullptr;
};

// Writes entries exactly as given, as a gzip-compressed tar, with libarchive's own writer.
QByteArray rawArchive(const std::vector<RawEntry>& entries)
{
    std::vector<char> buffer(1 << 20);
    size_t used = 0;
    struct archive* a = archive_write_new();
    archive_write_add_filter_gzip(a);
    archive_write_set_format_pax_restricted(a);
    EXPECT_EQ(archive_write_open_memory(a, buffer.data(), buffer.size(), &used), ARCHIVE_OK);
    for (const RawEntry& raw : entries) {
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, raw.name);
        archive_entry_set_filetype(entry, raw.type);
        archive_entry_set_perm(entry, mode_t(raw.mode));
        archive_entry_set_size(entry, raw.data.size());
        if (raw.symlink)
            archive_entry_set_symlink(entry, raw.symlink);
        if (raw.hardlink)
            archive_entry_set_hardlink(entry, raw.hardlink);
        EXPECT_EQ(archive_write_header(a, entry), ARCHIVE_OK) << raw.name;
        if (!raw.data.isEmpty())
            archive_write_data(a, raw.data.constData(), size_t(raw.data.size()));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
    return QByteArray(buffer.data(), int(used));
}

// Writes with FileArchive into memory through a QBuffer.
QByteArray archiveOf(int format, const std::function<void(FileArchive&)>& add,
                     int compression = FileArchive::DefaultCompression)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        FileArchive archive;
        EXPECT_TRUE(archive.dispatch(FileArchive::Write, &buffer, format, compression));
        add(archive);
        EXPECT_TRUE(archive.close());
    }
    return bytes;
}

bool extractBytes(const QByteArray& bytes, const QString& folder, int format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return FileArchive::extractAll(&buffer, folder, format);
}

QStringList runTar(const QStringList& arguments)
{
    QProcess tar;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    tar.setProcessEnvironment(environment);
    tar.start(QStringLiteral("/bin/tar"), arguments);
    EXPECT_TRUE(tar.waitForFinished(30000));
    EXPECT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().constData();
    return QString::fromUtf8(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class FileArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    // Writes the tar file with gzip `name` holding what `fill` adds.
    void writeGzipTar(const QString& name, const std::function<void(FileArchive&)>& fill)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        FileArchive archive;
        ASSERT_TRUE(archive.dispatch(FileArchive::Write, &file, FileArchive::GzipTar));
        fill(archive);
        ASSERT_TRUE(archive.close());
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(FileArchiveTest, GzipTarRoundTripKeepsTheTree)
{
    makeProject(path("proj"));
    ASSERT_NO_FATAL_FAILURE(writeGzipTar(
        "proj.tar.gz", [&](FileArchive& archive) { ASSERT_TRUE(archive.addPath(path("proj"))); }));

    ASSERT_TRUE(FileArchive::extractAll(path("proj.tar.gz"), path("out")));
    EXPECT_EQ(treeOf(path("out/proj")), treeOf(path("proj")));
    EXPECT_EQ(modeOf(path("out/proj/a.txt")), 0644);
    EXPECT_EQ(modeOf(path("out/proj/.hidden")), 0644);
    EXPECT_EQ(modeOf(path("out/proj/sub/big.bin")), 0644);
}

TEST_F(FileArchiveTest, GnuTarListsWhatWeWrite)
{
    makeProject(path("proj"));
    ASSERT_NO_FATAL_FAILURE(writeGzipTar("proj.tar.gz", [&](FileArchive& archive) {
        ASSERT_TRUE(archive.addPath(path("proj"), QStringLiteral("project")));
        ASSERT_TRUE(archive.addData("data", QStringLiteral("extra/data.txt")));
    }));

    QMap<QString, QString> listed; // name -> permission column
    for (const QString& line : runTar({"-tvzf", path("proj.tar.gz")})) {
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 6) << line.toStdString();
        QString name = columns.last();
        if (name.endsWith('/'))
            name.chop(1);
        listed.insert(name, columns.first());
    }
    const QMap<QString, QString> expected{{"project", "drwxr-xr-x"},
                                          {"project/a.txt", "-rw-r--r--"},
                                          {"project/.hidden", "-rw-r--r--"},
                                          {"project/sub", "drwxr-xr-x"},
                                          {"project/sub/big.bin", "-rw-r--r--"},
                                          {"project/sub/empty.txt", "-rw-r--r--"},
                                          {"project/sub/deeper", "drwxr-xr-x"},
                                          {"project/sub/deeper/emptyDir", "drwxr-xr-x"},
                                          {"extra/data.txt", "-rw-r--r--"}};
    EXPECT_EQ(listed, expected);
    QDir().mkpath(path("gnu"));
    runTar({"-xzf", path("proj.tar.gz"), "-C", path("gnu")});
    EXPECT_EQ(treeOf(path("gnu/project")), treeOf(path("proj")));
}

TEST_F(FileArchiveTest, ReadsWhatGnuTarWrites)
{
    makeProject(path("proj"));
    runTar({"-czf", path("gnu.tar.gz"), "-C", path(""), "proj"});
    QStringList names;
    ASSERT_TRUE(FileArchive::listEntries(path("gnu.tar.gz"), names));
    EXPECT_TRUE(names.contains("proj/sub/big.bin"));
    ASSERT_TRUE(FileArchive::extractAll(path("gnu.tar.gz"), path("out")));
    EXPECT_EQ(treeOf(path("out/proj")), treeOf(path("proj")));
    EXPECT_EQ(modeOf(path("out/proj/a.txt")), 0700); // the entry's bits
}

TEST_F(FileArchiveTest, ClimbingEntriesFailTheExtraction)
{
    const char* const names[] = {"../evil.txt", "a/../../evil.txt", "ok/../../../x/../evil.txt"};
    for (const char* name : names) {
        const QByteArray bytes = rawArchive({{name, AE_IFREG, 0644, "bad"}});
        EXPECT_FALSE(extractBytes(bytes, path("out"), FileArchive::GzipTar)) << name;
        EXPECT_FALSE(linkExists(path("evil.txt"))) << name;
    }
    const QByteArray folder = rawArchive({{"../evilDir", AE_IFDIR, 0755, {}}});
    EXPECT_FALSE(extractBytes(folder, path("out"), FileArchive::GzipTar));
    EXPECT_FALSE(linkExists(path("evilDir")));
}

TEST_F(FileArchiveTest, AbsoluteNamesStayInside)
{
    const QByteArray bytes = rawArchive({{"/abs/inside.txt", AE_IFREG, 0644, "in"}});
    ASSERT_TRUE(extractBytes(bytes, path("out"), FileArchive::GzipTar));
    EXPECT_EQ(treeOf(path("out")),
              (QMap<QString, QByteArray>{{"abs", "/"}, {"abs/inside.txt", "in"}}));
}

TEST_F(FileArchiveTest, LinksAndSpecialEntriesAreSkipped)
{
    const QByteArray bytes = rawArchive({{"file.txt", AE_IFREG, 0644, "f"},
                                         {"link", AE_IFLNK, 0777, {}, "/etc/passwd"},
                                         {"hard", AE_IFREG, 0644, {}, nullptr, "file.txt"},
                                         {"pipe", AE_IFIFO, 0644, {}},
                                         {"after.txt", AE_IFREG, 0644, "a"}});
    ASSERT_TRUE(extractBytes(bytes, path("out"), FileArchive::GzipTar));
    EXPECT_EQ(treeOf(path("out")),
              (QMap<QString, QByteArray>{{"file.txt", "f"}, {"after.txt", "a"}}));
    EXPECT_FALSE(linkExists(path("out/link")));
    EXPECT_FALSE(linkExists(path("out/hard")));
}

TEST_F(FileArchiveTest, ExtractionSetsOnlyReadWriteExecuteBits)
{
    const QByteArray bytes = rawArchive({{"suid", AE_IFREG, 06777, "s"},
                                         {"private", AE_IFREG, 0600, "p"},
                                         {"odd", AE_IFREG, 0751, "o"}});
    ASSERT_TRUE(extractBytes(bytes, path("out"), FileArchive::GzipTar));
    EXPECT_EQ(modeOf(path("out/suid")), 0777);
    EXPECT_EQ(modeOf(path("out/private")), 0600);
    EXPECT_EQ(modeOf(path("out/odd")), 0751);
}

TEST_F(FileArchiveTest, ExistingLinkAtTheTargetIsNotFollowed)
{
    writeFile(path("victim.txt"), "keep");
    QDir().mkpath(path("out"));
    ASSERT_TRUE(QFile::link(path("victim.txt"), path("out/file.txt")));
    const QByteArray bytes = rawArchive({{"file.txt", AE_IFREG, 0644, "overwritten"}});
    EXPECT_FALSE(extractBytes(bytes, path("out"), FileArchive::GzipTar));
    QFile victim(path("victim.txt"));
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("keep"));
}

TEST_F(FileArchiveTest, ExtractOneEntry)
{
    const QByteArray bytes = rawArchive({{"first.txt", AE_IFREG, 0644, "1"},
                                         {"dir/wanted.txt", AE_IFREG, 0640, "wanted"},
                                         {"../evil.txt", AE_IFREG, 0644, "bad"},
                                         {"link", AE_IFLNK, 0777, {}, "first.txt"}});
    const auto extractOne = [&](const QString& name) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        FileArchive archive;
        return archive.dispatch(FileArchive::Read, &buffer, FileArchive::GzipTar) &&
               archive.extractFile(name, path("out"));
    };
    ASSERT_TRUE(extractOne("dir/wanted.txt"));
    EXPECT_EQ(treeOf(path("out")),
              (QMap<QString, QByteArray>{{"dir", "/"}, {"dir/wanted.txt", "wanted"}}));
    EXPECT_EQ(modeOf(path("out/dir/wanted.txt")), 0640);
    EXPECT_FALSE(extractOne("missing.txt"));
    EXPECT_FALSE(extractOne("../evil.txt"));
    EXPECT_FALSE(linkExists(path("evil.txt")));
    EXPECT_FALSE(extractOne("link"));
    EXPECT_FALSE(linkExists(path("out/link")));

    QFile file(path("a.tar.gz"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    EXPECT_TRUE(FileArchive::extractEntry(path("a.tar.gz"), "first.txt", path("single")));
    EXPECT_EQ(treeOf(path("single")), (QMap<QString, QByteArray>{{"first.txt", "1"}}));
}

TEST_F(FileArchiveTest, ReaderOverClosedDeviceFails)
{
    QBuffer buffer;
    FileArchive archive;
    EXPECT_FALSE(archive.dispatch(FileArchive::Read, &buffer, FileArchive::GzipTar));
    EXPECT_FALSE(archive.isOpen());
    EXPECT_EQ(archive.errorNumber(), 9);
    EXPECT_EQ(archive.errorString(), QStringLiteral("IO device isn't open"));
    QStringList names{"stale"};
    EXPECT_FALSE(archive.entryNames(names));
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(FileArchiveTest, CompressionModes)
{
    EXPECT_TRUE(FileArchive::formatSupportsCompressionMode(FileArchive::GzipTar, 1));
    EXPECT_TRUE(FileArchive::formatSupportsCompressionMode(FileArchive::Zip, 0));
    EXPECT_FALSE(FileArchive::formatSupportsCompressionMode(FileArchive::Zip, 1));
    EXPECT_FALSE(FileArchive::formatSupportsCompressionMode(FileArchive::Tar, 1));
    EXPECT_FALSE(FileArchive::formatSupportsCompressionMode(FileArchive::GzipTar, 2));

    QByteArray sink;
    const auto append = [&sink](const void* data, qint64 length) {
        sink.append(static_cast<const char*>(data), int(length));
        return length;
    };
    FileArchive refused;
    EXPECT_FALSE(refused.openWriter(append, FileArchive::Zip, FileArchive::StoredGzip));
    EXPECT_FALSE(refused.isOpen());

    const QByteArray text = QByteArray("stored without compression ").repeated(40);
    const auto addText = [&text](FileArchive& archive) {
        EXPECT_TRUE(archive.addData(text, QStringLiteral("text.txt")));
    };
    const QByteArray stored = archiveOf(FileArchive::GzipTar, addText, FileArchive::StoredGzip);
    const QByteArray packed = archiveOf(FileArchive::GzipTar, addText);
    EXPECT_TRUE(stored.startsWith("\x1f\x8b\x08"));
    EXPECT_TRUE(packed.startsWith("\x1f\x8b\x08"));
    EXPECT_TRUE(stored.contains(text));
    EXPECT_FALSE(packed.contains(text));
    ASSERT_TRUE(extractBytes(stored, path("out"), FileArchive::GzipTar));
    EXPECT_EQ(treeOf(path("out")), (QMap<QString, QByteArray>{{"text.txt", text}}));
}

TEST_F(FileArchiveTest, ByteAndBlockTotals)
{
    writeFile(path("one"), "1");
    writeFile(path("big"), QByteArray(4097, 'b'));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    ASSERT_TRUE(archive.dispatch(FileArchive::Write, &buffer, FileArchive::Tar));
    ASSERT_TRUE(archive.addPath(path("one")));
    ASSERT_TRUE(archive.addPath(path("big")));
    EXPECT_EQ(archive.totalBytes(), 4098u);
    EXPECT_EQ(archive.blockTotal(), 12288u);
    ASSERT_TRUE(archive.addEmptyEntry(QStringLiteral("placeholder")));
    ASSERT_TRUE(archive.addData(QByteArray(4096, 'd'), QStringLiteral("exact")));
    EXPECT_EQ(archive.totalBytes(), 8194u);
    EXPECT_EQ(archive.blockTotal(), 16384u);
    ASSERT_TRUE(archive.close());
    buffer.close();

    QStringList names;
    buffer.open(QIODevice::ReadOnly);
    FileArchive reader;
    ASSERT_TRUE(reader.dispatch(FileArchive::Read, &buffer, FileArchive::Tar));
    ASSERT_TRUE(reader.entryNames(names));
    EXPECT_EQ(names, QStringList({"one", "big", "placeholder", "exact"}));
}

TEST_F(FileArchiveTest, ZipAndSevenZipRoundTrips)
{
    makeProject(path("proj"));
    for (int format : {int(FileArchive::Zip), int(FileArchive::SevenZip)}) {
        const QByteArray bytes = archiveOf(format, [&](FileArchive& archive) {
            EXPECT_TRUE(archive.addPath(path("proj")));
            EXPECT_TRUE(archive.addEmptyEntry(QStringLiteral("proj/placeholder")));
        });
        const QString out = path(QStringLiteral("out%1").arg(format));
        ASSERT_TRUE(extractBytes(bytes, out, format)) << format;
        QMap<QString, QByteArray> expected = treeOf(path("proj"));
        expected.insert("placeholder", QByteArray());
        EXPECT_EQ(treeOf(out + "/proj"), expected) << format;
        EXPECT_EQ(modeOf(out + "/proj/a.txt"), 0644) << format;
    }
}

TEST_F(FileArchiveTest, SeekableFormatsAfterAHeader)
{
    for (int format : {int(FileArchive::Zip), int(FileArchive::SevenZip)}) {
        QByteArray bytes("HEADER");
        bytes += archiveOf(format, [](FileArchive& archive) {
            EXPECT_TRUE(archive.addData("payload", QStringLiteral("inner/data.txt")));
        });
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(6);
        FileArchive archive;
        ASSERT_TRUE(archive.dispatch(FileArchive::Read, &buffer, format));
        const QString out = path(QStringLiteral("out%1").arg(format));
        ASSERT_TRUE(archive.extractTo(out)) << format << archive.errorString().toStdString();
        EXPECT_EQ(treeOf(out),
                  (QMap<QString, QByteArray>{{"inner", "/"}, {"inner/data.txt", "payload"}}));
    }
}

TEST_F(FileArchiveTest, CallableWriterAndReader)
{
    makeProject(path("proj"));
    QByteArray sink;
    {
        FileArchive archive;
        ASSERT_TRUE(archive.openWriter(
            [&sink](const void* data, qint64 length) {
                sink.append(static_cast<const char*>(data), int(length));
                return length;
            },
            FileArchive::Tar));
        ASSERT_TRUE(archive.addFolderContents(path("proj"), QString()));
        ASSERT_TRUE(archive.addFolderContents(path("proj/sub"), QStringLiteral("copy")));
    }
    int offset = 0;
    const auto feed = [&sink, &offset](const void** block) -> qint64 {
        const int count = std::min(100, sink.size() - offset);
        *block = sink.constData() + offset;
        offset += count;
        return count;
    };
    ASSERT_TRUE(FileArchive::extractAll(feed, path("out"), FileArchive::Tar));
    QMap<QString, QByteArray> expected = treeOf(path("proj"));
    const QMap<QString, QByteArray> sub = treeOf(path("proj/sub"));
    for (auto it = sub.cbegin(); it != sub.cend(); ++it)
        expected.insert("copy/" + it.key(), it.value());
    expected.insert("copy", "/");
    EXPECT_EQ(treeOf(path("out")), expected);

    const auto failing = [](const void**) -> qint64 { return -1; };
    EXPECT_FALSE(FileArchive::extractAll(failing, path("none"), FileArchive::Tar));
}

TEST_F(FileArchiveTest, WrongModeAndStateAreRefused)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    FileArchive archive;
    EXPECT_FALSE(archive.dispatch(2, &buffer, FileArchive::Tar));
    EXPECT_FALSE(archive.dispatch(FileArchive::Read, &buffer, 9));
    EXPECT_FALSE(archive.isOpen());
    ASSERT_TRUE(archive.dispatch(FileArchive::Write, &buffer, FileArchive::Tar));
    EXPECT_FALSE(archive.dispatch(FileArchive::Write, &buffer, FileArchive::Tar));
    QStringList names;
    EXPECT_FALSE(archive.entryNames(names));
    EXPECT_FALSE(archive.extractTo(path("out")));
    EXPECT_FALSE(archive.addPath(path("missing")));
    EXPECT_TRUE(archive.close());
    EXPECT_TRUE(archive.close());
    EXPECT_FALSE(archive.addData("x", QStringLiteral("x")));
    EXPECT_FALSE(archive.addEmptyEntry(QStringLiteral("x")));

    writeFile(path("garbage.tar.gz"), "this is not an archive at all");
    names = QStringList{"stale"};
    EXPECT_FALSE(FileArchive::listEntries(path("garbage.tar.gz"), names));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_FALSE(FileArchive::listEntries(path("missing.tar.gz"), names));
}

TEST_F(FileArchiveTest, NamesAreUtf8InAnyLocale)
{
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    const QString name = QString::fromUtf8("B\u00fchne/\u00e9t\u00e9.txt");
    for (int format = FileArchive::GzipTar; format <= FileArchive::SevenZip; ++format) {
        const QByteArray bytes = archiveOf(
            format, [&name](FileArchive& archive) { EXPECT_TRUE(archive.addData("x", name)); });
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        FileArchive reader;
        QStringList names;
        EXPECT_TRUE(reader.dispatch(FileArchive::Read, &buffer, format) && reader.entryNames(names))
            << format;
        EXPECT_EQ(names, QStringList{name}) << format;
    }
    std::setlocale(LC_CTYPE, previous.c_str());
}

namespace {

std::vector<std::pair<qint64, qint64>> reported;

void recordProgress(qint64 value, qint64 maximum, void*)
{
    reported.emplace_back(value, maximum);
}

} // namespace

TEST_F(FileArchiveTest, ProgressOfPackingAndExtracting)
{
    using Values = std::vector<std::pair<qint64, qint64>>;
    writeFile(path("big.bin"), QByteArray(20000, 'z'));
    ProgressHandler progress(&recordProgress);
    reported.clear();
    const QByteArray bytes = archiveOf(FileArchive::Tar, [&](FileArchive& archive) {
        archive.setProgressHandler(&progress);
        EXPECT_TRUE(archive.addPath(path("big.bin"))); // three chunks of 8192 bytes at most
    });
    EXPECT_EQ(reported, (Values{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}}));

    const QByteArray three = rawArchive(
        {{"a", AE_IFREG, 0644, "a"}, {"b", AE_IFDIR, 0755, {}}, {"b/c", AE_IFREG, 0644, "c"}});
    QBuffer buffer;
    buffer.setData(three);
    buffer.open(QIODevice::ReadOnly);
    FileArchive reader;
    reader.setProgressHandler(&progress);
    ASSERT_TRUE(reader.dispatch(FileArchive::Read, &buffer, FileArchive::GzipTar));
    reported.clear();
    ASSERT_TRUE(reader.extractTo(path("out")));
    EXPECT_EQ(reported, (Values{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}}));
    EXPECT_EQ(progress.stageCount(), 0);
}

TEST_F(FileArchiveTest, UnsupportedCompressionOnADeviceIsAProgrammingError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    EXPECT_DEATH(
        archive.dispatch(FileArchive::Write, &buffer, FileArchive::Zip, FileArchive::StoredGzip),
        "Assert: 'formatSupportsCompressionMode\\(format, compression\\)' is FALSE");
}

namespace {

// Extracts with one reader and answers its result, error number and error text (read while
// open and again after closing).
struct Extraction
{
    bool ok;
    int errorNumber;
    QString text;
    QString textAfterClose;
    QString entryText;
};

Extraction extractWithReader(const QByteArray& bytes, const QString& folder,
                             const QString& entry = QString())
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FileArchive archive;
    EXPECT_TRUE(archive.openReader(&buffer, FileArchive::GzipTar));
    const bool ok =
        entry.isEmpty() ? archive.extractTo(folder) : archive.extractFile(entry, folder);
    Extraction result{ok, archive.errorNumber(), archive.errorString(), QString(),
                      archive.entryErrorString()};
    archive.close();
    result.textAfterClose = archive.errorString();
    return result;
}

} // namespace

// A refused entry fails the extraction with a text naming it and the reason; the files and
// folders extracted before it are taken away again, and what the folder held before stays.
TEST_F(FileArchiveTest, RefusedEntriesNameThemselvesAndLeaveNothingBehind)
{
    const struct
    {
        const char* refused;
        unsigned type;
    } cases[] = {
        {"../evil.txt", AE_IFREG}, {"deep/../../evil.txt", AE_IFREG}, {"../evilDir/", AE_IFDIR}};
    for (const auto& c : cases) {
        const QString out = path(QStringLiteral("out"));
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out));
        writeFile(out + "/kept.txt", "kept");
        const QByteArray bytes = rawArchive({{"first.txt", AE_IFREG, 0644, "1"},
                                             {"sub/inner/second.txt", AE_IFREG, 0644, "2"},
                                             {"emptyDir", AE_IFDIR, 0755, {}},
                                             {c.refused, c.type, 0644, {}},
                                             {"after.txt", AE_IFREG, 0644, "a"}});
        const Extraction result = extractWithReader(bytes, out);
        const QString expected = QStringLiteral("Refused archive entry '%1': it points outside the "
                                                "target folder")
                                     .arg(QLatin1String(c.refused));
        EXPECT_FALSE(result.ok) << c.refused;
        EXPECT_EQ(result.text.toStdString(), expected.toStdString());
        EXPECT_EQ(result.textAfterClose.toStdString(), expected.toStdString());
        EXPECT_EQ(result.errorNumber, EPERM);
        EXPECT_EQ(result.entryText.toStdString(), expected.toStdString());
        EXPECT_EQ(treeOf(out), (QMap<QString, QByteArray>{{"kept.txt", "kept"}})) << c.refused;
        EXPECT_FALSE(linkExists(path("evil.txt")));
        EXPECT_FALSE(linkExists(path("evilDir")));
    }
}

// Extracting one entry refuses a name outside the folder and entries that are not files, each
// with its reason.
TEST_F(FileArchiveTest, RefusedSingleEntriesGiveTheirReason)
{
    const QByteArray bytes = rawArchive({{"file.txt", AE_IFREG, 0644, "f"},
                                         {"../evil.txt", AE_IFREG, 0644, "bad"},
                                         {"link", AE_IFLNK, 0777, {}, "file.txt"},
                                         {"hard", AE_IFREG, 0644, {}, nullptr, "file.txt"},
                                         {"pipe", AE_IFIFO, 0644, {}}});
    const struct
    {
        const char* entry;
        const char* reason;
    } cases[] = {{"../evil.txt", "it points outside the target folder"},
                 {"link", "it is a symbolic link"},
                 {"hard", "it is a hard link"},
                 {"pipe", "it is not a regular file"}};
    for (const auto& c : cases) {
        const Extraction result =
            extractWithReader(bytes, path(QStringLiteral("out")), QLatin1String(c.entry));
        EXPECT_FALSE(result.ok) << c.entry;
        EXPECT_EQ(result.text.toStdString(),
                  QStringLiteral("Refused archive entry '%1': %2")
                      .arg(QLatin1String(c.entry), QLatin1String(c.reason))
                      .toStdString());
        EXPECT_FALSE(linkExists(path(QStringLiteral("out/") + QLatin1String(c.entry))));
    }
    EXPECT_FALSE(linkExists(path("evil.txt")));
}

// An entry that cannot be written (a link already stands at its name) names itself and the
// system's reason; what was extracted before it is removed, the link itself stays.
TEST_F(FileArchiveTest, UnwritableEntryNamesItselfAndUndoesTheExtraction)
{
    writeFile(path("victim.txt"), "keep");
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(out);
    ASSERT_TRUE(QFile::link(path("victim.txt"), out + "/file.txt"));
    const QByteArray bytes = rawArchive(
        {{"new/first.txt", AE_IFREG, 0644, "1"}, {"file.txt", AE_IFREG, 0644, "overwritten"}});
    const Extraction result = extractWithReader(bytes, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text.toStdString(),
              QStringLiteral("Unable to extract archive entry 'file.txt': %1")
                  .arg(qt_error_string(ELOOP))
                  .toStdString());
    EXPECT_EQ(result.errorNumber, ELOOP);
    EXPECT_EQ(result.entryText, result.text);

    // A damaged archive is no entry's fault: the archive's own text, and no entry text.
    QByteArray noise(200000, '\0');
    quint32 state = 12345;
    for (char& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    const QByteArray whole =
        rawArchive({{"big.bin", AE_IFREG, 0644, noise}, {"b.txt", AE_IFREG, 0644, "b"}});
    const Extraction damaged = extractWithReader(whole.left(whole.size() * 3 / 4), out);
    EXPECT_FALSE(damaged.ok);
    EXPECT_FALSE(damaged.text.isEmpty());
    EXPECT_TRUE(damaged.entryText.isEmpty());
    EXPECT_FALSE(linkExists(out + "/big.bin")) << "the half-written file is removed";
    EXPECT_FALSE(linkExists(out + "/new"));
    EXPECT_TRUE(QFileInfo(out + "/file.txt").isSymLink());
    QFile victim(path("victim.txt"));
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("keep"));
}

namespace {

// A plain tar written by GNU tar with "small.txt" (5 bytes) and "huge.bin" (10 bytes), whose
// second header is then made to declare `size` bytes, as a damaged or hostile archive would:
// in octal up to 8 GiB, above that in the base-256 form GNU tar uses for large files.
QByteArray tarDeclaring(const QString& work, quint64 size)
{
    writeFile(work + "/src/small.txt", "hello");
    writeFile(work + "/src/huge.bin", QByteArray(10, 'x'));
    runTar(
        {"--format=gnu", "-cf", work + "/base.tar", "-C", work + "/src", "small.txt", "huge.bin"});
    QFile file(work + "/base.tar");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    int header = -1;
    for (int at = 0; at + 512 <= bytes.size(); at += 512) {
        if (qstrcmp(bytes.constData() + at, "huge.bin") == 0)
            header = at;
    }
    EXPECT_GE(header, 0);
    if (header < 0)
        return {};
    char* field = bytes.data() + header + 124;
    if (size < (quint64(1) << 33)) {
        qstrncpy(field, QByteArray::number(size, 8).rightJustified(11, '0').constData(), 12);
    } else {
        field[0] = char(0x80);
        for (int i = 11; i >= 1; --i, size >>= 8)
            field[i] = char(size & 0xff);
    }
    char* sum = bytes.data() + header + 148;
    memset(sum, ' ', 8);
    unsigned total = 0;
    for (int i = 0; i < 512; ++i)
        total += uchar(bytes[header + i]);
    qstrncpy(sum, QByteArray::number(total, 8).rightJustified(6, '0').constData(), 7);
    return bytes;
}

} // namespace

// An entry declaring gigabytes that the archive does not hold: without an entry check the
// extraction fails when the data runs out and takes away what it made; with one, the check
// sees the declared size and refuses the entry before its file is made, with the check's text.
TEST_F(FileArchiveTest, EntryDeclaringMoreThanTheArchiveHoldsLeavesNothing)
{
    const quint64 gibibyte = quint64(1) << 30;
    for (const quint64 declared : {3 * gibibyte, 9 * gibibyte}) {
        const QByteArray bytes = tarDeclaring(path(QStringLiteral("work")), declared);
        for (const bool checked : {false, true}) {
            for (const bool single : {false, true}) {
                const QString out = path(QStringLiteral("out"));
                QDir(out).removeRecursively();
                ASSERT_TRUE(QDir().mkpath(out));
                writeFile(out + "/kept.txt", "kept");
                QBuffer buffer;
                buffer.setData(bytes);
                buffer.open(QIODevice::ReadOnly);
                FileArchive archive;
                std::vector<std::pair<QString, quint64>> asked;
                bool fileMadeBeforeRefusal = false;
                if (checked) {
                    archive.setEntryCheck([&](const QString& name, quint64 size) {
                        asked.emplace_back(name, size);
                        if (size < 2 * gibibyte)
                            return QString();
                        fileMadeBeforeRefusal = linkExists(out + "/" + name);
                        return QStringLiteral("'%1' is too large").arg(name);
                    });
                }
                ASSERT_TRUE(archive.openReader(&buffer, FileArchive::Tar));
                const bool ok = single ? archive.extractFile(QStringLiteral("huge.bin"), out)
                                       : archive.extractTo(out);
                const std::string where = std::to_string(declared) + (checked ? " checked" : "") +
                                          (single ? " single" : " all");
                EXPECT_FALSE(ok) << where;
                EXPECT_FALSE(archive.errorString().isEmpty()) << where;
                EXPECT_EQ(treeOf(out), (QMap<QString, QByteArray>{{"kept.txt", "kept"}})) << where;
                if (checked) {
                    using Asked = std::vector<std::pair<QString, quint64>>;
                    const Asked expected = single ? Asked{{"huge.bin", declared}}
                                                  : Asked{{"small.txt", 5}, {"huge.bin", declared}};
                    EXPECT_EQ(asked, expected) << where;
                    EXPECT_FALSE(fileMadeBeforeRefusal) << where;
                    EXPECT_EQ(archive.entryErrorString(), "'huge.bin' is too large") << where;
                    EXPECT_EQ(archive.errorNumber(), ENOSPC) << where;
                } else {
                    // The data ran out: the archive's fault, not the entry's.
                    EXPECT_TRUE(archive.entryErrorString().isEmpty()) << where;
                }
            }
        }
    }
}

namespace {

// Sets every 32-bit little-endian field at `offset` past a record signature that holds `from`
// to `to`; answers how many it changed.
int patchZipField(QByteArray& bytes, const QByteArray& signature, int offset, quint32 from,
                  quint32 to)
{
    int changed = 0;
    for (int at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1)) {
        if (at + offset + 4 > bytes.size())
            continue;
        uchar* field = reinterpret_cast<uchar*>(bytes.data() + at + offset);
        const quint32 value = quint32(field[0]) | quint32(field[1]) << 8 | quint32(field[2]) << 16 |
                              quint32(field[3]) << 24;
        if (value != from)
            continue;
        for (int i = 0; i < 4; ++i)
            field[i] = uchar(to >> (8 * i));
        ++changed;
    }
    return changed;
}

} // namespace

// A compressed entry that lies about its size (a megabyte of zeros declared as 10 bytes) is
// refused once its data passes the declared size, so an entry check that admitted 10 bytes is
// not outrun; nothing of the extraction stays behind.
TEST_F(FileArchiveTest, EntryHoldingMoreThanItDeclaresIsRefused)
{
    const quint32 real = 1 << 20;
    QByteArray bytes = archiveOf(FileArchive::Zip, [&](FileArchive& archive) {
        EXPECT_TRUE(archive.addData("small", "first.txt"));
        EXPECT_TRUE(archive.addData(QByteArray(int(real), '\0'), "zeros.bin"));
    });
    // Local header, central directory and data descriptor: the uncompressed size.
    const int patched = patchZipField(bytes, QByteArray("PK\x03\x04", 4), 22, real, 10) +
                        patchZipField(bytes, QByteArray("PK\x01\x02", 4), 24, real, 10) +
                        patchZipField(bytes, QByteArray("PK\x07\x08", 4), 12, real, 10);
    ASSERT_GE(patched, 1);
    const QString out = path(QStringLiteral("out"));
    for (const bool single : {false, true}) {
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out));
        writeFile(out + "/kept.txt", "kept");
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        FileArchive archive;
        std::vector<quint64> admitted;
        archive.setEntryCheck([&](const QString&, quint64 size) {
            admitted.push_back(size);
            return QString();
        });
        ASSERT_TRUE(archive.openReader(&buffer, FileArchive::Zip));
        const bool ok =
            single ? archive.extractFile(QStringLiteral("zeros.bin"), out) : archive.extractTo(out);
        EXPECT_FALSE(ok) << single;
        const std::vector<quint64> expected =
            single ? std::vector<quint64>{10} : std::vector<quint64>{5, 10};
        EXPECT_EQ(admitted, expected);
        EXPECT_EQ(archive.entryErrorString().toStdString(),
                  "Refused archive entry 'zeros.bin': it holds more data than it declares");
        EXPECT_EQ(archive.errorNumber(), EPERM);
        EXPECT_EQ(treeOf(out), (QMap<QString, QByteArray>{{"kept.txt", "kept"}})) << single;
    }
}

// A sparse file packed by GNU tar comes back with its data at the same offsets.
TEST_F(FileArchiveTest, SparseEntriesFromGnuTarKeepTheirOffsets)
{
    const QString source = path(QStringLiteral("src/sparse.bin"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("src"))));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("start");
    ASSERT_TRUE(file.seek(3 << 20));
    file.write("middle");
    ASSERT_TRUE(file.seek(6 << 20));
    file.write("end");
    file.close();
    // One that ends in a hole: its length comes from the entry, not from a last block of data.
    QFile trailing(path(QStringLiteral("src/trailing.bin")));
    ASSERT_TRUE(trailing.open(QIODevice::WriteOnly));
    trailing.write("data");
    ASSERT_TRUE(trailing.resize(5 << 20));
    trailing.close();
    runTar({"--format=gnu", "--sparse", "-cf", path(QStringLiteral("sparse.tar")), "-C",
            path(QStringLiteral("src")), "sparse.bin", "trailing.bin"});
    ASSERT_TRUE(
        FileArchive::extractAll(path(QStringLiteral("sparse.tar")), path("out"), FileArchive::Tar));
    EXPECT_EQ(treeOf(path("out")), treeOf(path("src")));
}
