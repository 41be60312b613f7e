#include "touch/base/theme_library.h"

#include "protocols/python_script.h"
#include "support/resource_file_bytes.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QResource>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

// The tar headers of 100,000 empty members, made by the build (a generated file names them).
const char* themeTarEntriesFile();

namespace {

using Touch::ThemeLibrary;

const QUuid lowUuid(QStringLiteral("{00000000-0000-0000-0000-0000000000a1}"));
const QUuid highUuid(QStringLiteral("{f0000000-0000-0000-0000-0000000000b2}"));

QByteArray descriptionWith(const QUuid& uuid, const QByteArray& extra = QByteArray())
{
    return "{\"uuid\":\"" + uuid.toString().toLatin1() + "\",\"revision\":3,\"name\":\"T\"" +
           extra + "}";
}

// A theme folder: its description and a sound resource file (the library checks it).
void writeTheme(const QString& folder, const QByteArray& json, bool withRcc = true)
{
    TestFiles::writeFile(folder + QStringLiteral("/theme.json"), json);
    if (withRcc)
        TestFiles::writeFile(folder + QStringLiteral("/theme.rcc"), ResourceFileBytes::theme());
}

// The sound resource file as the archive scripts' RCC.
QString pythonResourceFile()
{
    return QStringLiteral("RCC=bytes.fromhex('%1')\n")
        .arg(QString::fromLatin1(ResourceFileBytes::theme().toHex()));
}

// Runs a python3 script with the arguments; the archives of the tests are made by its tarfile
// and zipfile modules.
bool runArchiveScript(const QString& script, const QStringList& arguments)
{
    QProcess process;
    process.start(systemPython(), QStringList{QStringLiteral("-c"), script} + arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

// A gzip tar holding the theme folder's files at its top level.
bool packTheme(const QString& folder, const QString& archive)
{
    QDir().mkpath(QFileInfo(archive).path());
    return runArchiveScript(QStringLiteral("import sys,tarfile,os\n"
                                           "t=tarfile.open(sys.argv[2],'w:gz')\n"
                                           "for n in sorted(os.listdir(sys.argv[1])):\n"
                                           "  t.add(os.path.join(sys.argv[1],n),arcname=n)\n"
                                           "t.close()\n"),
                            {folder, archive});
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

class ThemeLibraryTest : public ::testing::Test
{
protected:
    QString themes() const { return m_root.path() + QStringLiteral("/themes"); }
    QString working() const { return m_root.path() + QStringLiteral("/working"); }
    QString theme(const QString& name) const { return themes() + QLatin1Char('/') + name; }

    QTemporaryDir m_root;
};

struct StatusCase
{
    const char* status; // null: no "status" key
    bool betaAllowed;
    bool accepted;
};

class ThemeStatusTest : public ThemeLibraryTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(ThemeStatusTest, StatusDecidesWhetherTheThemeLoads)
{
    const StatusCase c = GetParam();
    const QByteArray extra =
        c.status ? QByteArray(",\"status\":\"") + c.status + "\"" : QByteArray();
    writeTheme(theme(QStringLiteral("a")), descriptionWith(lowUuid, extra));
    ThemeLibrary library(c.betaAllowed);
    library.loadFromFolders({themes()});
    EXPECT_EQ(library.contains(lowUuid), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ThemeStatusTest,
    ::testing::Values(StatusCase{nullptr, false, true}, StatusCase{"", false, true},
                      StatusCase{"release", false, true}, StatusCase{"Release", true, false},
                      StatusCase{"beta", false, false}, StatusCase{"beta", true, true},
                      StatusCase{"debug", true, false}, StatusCase{"other", true, false}));

TEST_F(ThemeLibraryTest, ReadsEveryFieldOfTheDescription)
{
    writeTheme(theme(QStringLiteral("a")),
               descriptionWith(lowUuid, ",\"preview\":\"p.png\",\"orientationOverride\":"
                                        "\"Portrait\",\"skins\":[{\"id\":3,\"name\":\"Dark\","
                                        "\"preview\":\"d.png\"},{\"id\":259,\"name\":\"Wrap\"},"
                                        "{\"id\":3,\"name\":\"Again\",\"preview\":\"x.png\"}]"));
    ThemeLibrary library(false);
    library.loadFromFolders({themes()});
    ASSERT_EQ(library.count(), 1);
    const Touch::ThemeDescription* d = library.at(0);
    EXPECT_EQ(d->uuid, lowUuid);
    EXPECT_EQ(d->revision, 3);
    EXPECT_EQ(d->name, QStringLiteral("T"));
    EXPECT_EQ(d->orientationOverride, Touch::Orientation::Portrait);
    ASSERT_EQ(d->skins.size(), 3u);
    EXPECT_EQ(d->skins[1].id, 3); // 259 truncated to 8 bits
    EXPECT_EQ(library.skinName(lowUuid, 3), QStringLiteral("Dark"));
    const Touch::ThemeFiles files = library.files(lowUuid);
    EXPECT_EQ(files.skinPreviews.at(3), QStringLiteral("d.png"));
    EXPECT_EQ(files.folderPath, QDir(theme(QStringLiteral("a"))).path());
    EXPECT_EQ(ThemeLibrary::previewPath(files), files.folderPath + QStringLiteral("/p.png"));
    EXPECT_EQ(library.rccPath(lowUuid), files.folderPath + QStringLiteral("/theme.rcc"));
    EXPECT_EQ(library.rccPath(highUuid), QString());
    EXPECT_EQ(library.files(highUuid).skinPreviews.size(), 0u);
    EXPECT_EQ(library.skinName(lowUuid, 9), QString());
    EXPECT_EQ(library.at(1), nullptr);
    EXPECT_EQ(library.at(-1), nullptr);
}

TEST_F(ThemeLibraryTest, OrientationOverrideOnlyFromExactStrings)
{
    const std::pair<QByteArray, Touch::Orientation> cases[] = {
        {"\"Landscape\"", Touch::Orientation::Landscape},
        {"\"portrait\"", Touch::Orientation::Unspecified},
        {"1", Touch::Orientation::Unspecified}};
    for (const auto& [value, expected] : cases) {
        QTemporaryDir folder;
        writeTheme(folder.path() + QStringLiteral("/t"),
                   descriptionWith(lowUuid, ",\"orientationOverride\":" + value));
        ThemeLibrary library(false);
        library.loadFromFolders({folder.path()});
        ASSERT_EQ(library.count(), 1) << value.constData();
        EXPECT_EQ(library.at(0)->orientationOverride, expected) << value.constData();
    }
}

TEST_F(ThemeLibraryTest, LeavesOutFaultyThemes)
{
    writeTheme(theme(QStringLiteral("a-no-rcc")), descriptionWith(lowUuid), false);
    writeTheme(theme(QStringLiteral("b-malformed")), "{\"uuid\":");
    writeTheme(theme(QStringLiteral("c-array")), "[1,2]");
    QByteArray huge = descriptionWith(highUuid);
    huge.insert(1, "\"pad\":\"" + QByteArray(1024 * 1024, 'x') + "\",");
    writeTheme(theme(QStringLiteral("d-huge")), huge);
    ThemeLibrary library(true);
    library.loadFromFolders({themes()});
    EXPECT_EQ(library.count(), 0);
    EXPECT_EQ(library.defaultThemeId(), QUuid());
}

TEST_F(ThemeLibraryTest, FirstThemeOfAUuidStaysAndTheLowestUuidIsTheDefault)
{
    writeTheme(theme(QStringLiteral("a")), descriptionWith(highUuid));
    writeTheme(theme(QStringLiteral("b")), descriptionWith(lowUuid));
    writeTheme(theme(QStringLiteral("c")),
               "{\"uuid\":\"" + highUuid.toString().toLatin1() + "\",\"name\":\"second\"}");
    ThemeLibrary library(false);
    library.loadFromFolders({themes()});
    ASSERT_EQ(library.count(), 2);
    EXPECT_EQ(library.at(0)->uuid, highUuid);
    EXPECT_EQ(library.find(highUuid)->name, QStringLiteral("T"));
    EXPECT_EQ(library.defaultThemeId(), lowUuid);
}

TEST_F(ThemeLibraryTest, ThemeWithoutUuidIsTheDefault)
{
    writeTheme(theme(QStringLiteral("a")), descriptionWith(lowUuid));
    writeTheme(theme(QStringLiteral("b")), "{\"name\":\"first\"}");
    writeTheme(theme(QStringLiteral("c")), "{\"uuid\":\"not a uuid\",\"name\":\"second\"}");
    ThemeLibrary library(false);
    library.loadFromFolders({themes()});
    ASSERT_EQ(library.count(), 2);
    EXPECT_EQ(library.defaultThemeId(), QUuid());
    EXPECT_EQ(library.find(QUuid())->name, QStringLiteral("first"));
}

TEST_F(ThemeLibraryTest, ArchivesUnpackBelowTheWorkingFolderAndGoWithTheLibrary)
{
    QTemporaryDir source;
    writeTheme(source.path(), descriptionWith(lowUuid));
    ASSERT_TRUE(packTheme(source.path(), themes() + QStringLiteral("/packed.tgz")));
    TestFiles::writeFile(themes() + QStringLiteral("/junk.bin"), "not an archive");

    ThemeLibrary library(false);
    library.loadFromFolders({themes()});
    EXPECT_EQ(library.count(), 0) << "no working folder: archives are skipped";

    library.setWorkingFolder(working());
    library.loadFromFolders({themes()});
    ASSERT_EQ(library.count(), 1);
    const QString folder = library.find(lowUuid)->files.folderPath;
    EXPECT_TRUE(folder.startsWith(working() + QStringLiteral("/themes/"))) << folder.toStdString();
    EXPECT_EQ(QFileInfo(folder).fileName().size(), 6);
    EXPECT_EQ(QDir(working() + QStringLiteral("/themes"))
                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                  .size(),
              1)
        << "the junk archive's folder is removed at once";

    // Again: nothing new, the second unpacking is removed straight away.
    library.setWorkingFolder(working());
    library.loadFromFolders({themes()});
    EXPECT_EQ(library.count(), 1);
    EXPECT_EQ(QDir(working() + QStringLiteral("/themes"))
                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                  .size(),
              1);

    library.setWorkingFolder(QString());
    EXPECT_EQ(library.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(working() + QStringLiteral("/themes")));
}

TEST_F(ThemeLibraryTest, StaleExtractionFolderIsEmptiedWhenTheWorkingFolderIsSet)
{
    TestFiles::writeFile(working() + QStringLiteral("/themes/old/left.txt"), "x");
    ThemeLibrary library(false);
    library.setWorkingFolder(working());
    EXPECT_TRUE(QDir(working() + QStringLiteral("/themes")).exists());
    EXPECT_TRUE(filesBelow(working() + QStringLiteral("/themes")).isEmpty());
}

// Hostile archives: each holds a valid theme beside its fault, and is refused whole.
TEST_F(ThemeLibraryTest, RefusesHostileArchivesAndWritesNothingOutsideTheirFolder)
{
    const QString json = QString::fromLatin1(descriptionWith(lowUuid).replace('"', "\\\""));
    const QString prelude =
        pythonResourceFile() +
        QStringLiteral(
            "import sys,tarfile,io,zipfile\n"
            "def add(t,name,data):\n"
            "  i=tarfile.TarInfo(name); i.size=len(data); t.addfile(i,io.BytesIO(data))\n"
            "def theme(t):\n"
            "  add(t,'theme.json',b\"%1\"); add(t,'theme.rcc',RCC)\n")
            .arg(json);
    const std::pair<const char*, QString> cases[] = {
        {"dotdot.tar", "t=tarfile.open(sys.argv[1],'w'); theme(t); add(t,'../escaped',b'x')"},
        {"absolute.tar",
         "t=tarfile.open(sys.argv[1],'w'); theme(t); add(t,'/tmp/t171-abs-escape',b'x')"},
        // The members f0 .. f99999 (empty) as add() writes them, made by the build.
        {"many.tar", "t=tarfile.open(sys.argv[1],'w'); theme(t)\n"
                     "h=open(sys.argv[2],'rb').read(); t.fileobj.write(h); t.offset+=len(h)"},
        {"big.tar", "t=tarfile.open(sys.argv[1],'w'); theme(t)\n"
                    "i=tarfile.TarInfo('big'); i.size=10*1024**3; t.addfile(i)\n"
                    "t.fileobj.write(b'\\0'*1024)"},
        {"zipdotdot.zip", "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                          "z.writestr('theme.json','x'); z.writestr('../zipescaped','x')"},
    };
    for (const auto& [name, body] : cases) {
        QTemporaryDir folder;
        const QString archive = folder.path() + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(runArchiveScript(
            prelude + body + QStringLiteral("\nt.close() if 't' in dir() else z.close()\n"),
            {archive, QString::fromUtf8(themeTarEntriesFile())}))
            << name;
        ThemeLibrary library(false);
        library.setWorkingFolder(working());
        library.loadFromFolders({folder.path()});
        EXPECT_EQ(library.count(), 0) << name;
        EXPECT_TRUE(filesBelow(working() + QStringLiteral("/themes")).isEmpty()) << name;
        EXPECT_FALSE(QFileInfo::exists(working() + QStringLiteral("/escaped"))) << name;
        EXPECT_FALSE(QFileInfo::exists(working() + QStringLiteral("/zipescaped"))) << name;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/t171-abs-escape"))) << name;
    }
}

TEST_F(ThemeLibraryTest, ZipArchivesLoadLikeTarArchives)
{
    QDir().mkpath(themes());
    ASSERT_TRUE(runArchiveScript(
        pythonResourceFile() +
            QStringLiteral("import sys,zipfile\n"
                           "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                           "z.writestr('theme.json',sys.argv[2])\n"
                           "z.writestr('theme.rcc',RCC)\n"
                           "z.close()\n"),
        {themes() + QStringLiteral("/zipped.zip"),
         QString::fromLatin1(descriptionWith(highUuid))}));
    ThemeLibrary library(false);
    library.setWorkingFolder(working());
    library.loadFromFolders({themes()});
    ASSERT_EQ(library.count(), 1);
    EXPECT_EQ(library.at(0)->revision, 3);
    EXPECT_TRUE(QFileInfo::exists(library.rccPath(highUuid)));
}

TEST_F(ThemeLibraryTest, ArchiveLinksAreSkipped)
{
    const QString archive = themes() + QStringLiteral("/linked.tar");
    QDir().mkpath(themes());
    ASSERT_TRUE(runArchiveScript(
        pythonResourceFile() +
            QStringLiteral(
                "import sys,tarfile,io\n"
                "t=tarfile.open(sys.argv[1],'w')\n"
                "def add(n,d):\n"
                "  i=tarfile.TarInfo(n); i.size=len(d); t.addfile(i,io.BytesIO(d))\n"
                "add('theme.json',sys.argv[2].encode()); add('theme.rcc',RCC)\n"
                "l=tarfile.TarInfo('outside'); l.type=tarfile.SYMTYPE; l.linkname='/etc'; "
                "t.addfile(l)\n"
                "t.close()\n"),
        {archive, QString::fromLatin1(descriptionWith(lowUuid))}));
    ThemeLibrary library(false);
    library.setWorkingFolder(working());
    library.loadFromFolders({themes()});
    ASSERT_EQ(library.count(), 1);
    EXPECT_FALSE(QFileInfo(library.at(0)->files.folderPath + QStringLiteral("/outside")).exists());
}

// A theme whose resource file Qt would read outside itself is left out and listed with the
// reason; the sound theme beside it loads.
TEST_F(ThemeLibraryTest, ADamagedResourceFileRefusesItsThemeWithAMessage)
{
    const QByteArray sound = ResourceFileBytes::theme();
    QByteArray offsetsPastTheEnd = sound;
    qToBigEndian(quint32(0xFFFFFF00u), offsetsPastTheEnd.data() + 12);
    const std::pair<const char*, QByteArray> cases[] = {
        {"OnlyTheMagic", QByteArray("qres")},
        {"Truncated", sound.left(sound.size() - 5)},
        {"OffsetsPastTheEnd", offsetsPastTheEnd},
        {"ZeroTree", sound.left(24) + QByteArray(sound.size() - 24, '\0')},
    };
    for (const auto& [name, bytes] : cases) {
        QTemporaryDir folder;
        writeTheme(folder.path() + QStringLiteral("/bad"),
                   "{\"uuid\":\"" + lowUuid.toString().toLatin1() + "\",\"name\":\"Broken\"}");
        TestFiles::writeFile(folder.path() + QStringLiteral("/bad/theme.rcc"), bytes);
        writeTheme(folder.path() + QStringLiteral("/good"), descriptionWith(highUuid));
        ThemeLibrary library(false);
        library.loadFromFolders({folder.path()});
        EXPECT_FALSE(library.contains(lowUuid)) << name;
        EXPECT_TRUE(library.contains(highUuid)) << name;
        ASSERT_EQ(library.refusedThemes().size(), 1u) << name;
        const ThemeLibrary::RefusedTheme& refused = library.refusedThemes().front();
        EXPECT_EQ(refused.name, QStringLiteral("Broken")) << name;
        EXPECT_TRUE(refused.message.startsWith(
            QStringLiteral("Broken cannot be used: its theme.rcc is damaged (")))
            << name << ": " << refused.message.toStdString();
        library.clear();
        EXPECT_TRUE(library.refusedThemes().empty());
    }
}

// What a program writes on its standard output, given the input; null when it fails.
QByteArray programOutput(const QString& program, const QStringList& arguments,
                         const QByteArray& input = QByteArray(), const QString& folder = QString())
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return QByteArray();
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(10000);
        return QByteArray();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    const QByteArray output = process.readAllStandardOutput();
    return output.isNull() ? QByteArray("") : output;
}

// A resource file whose window is the zstd data, marked as Qt marks zstd-compressed files.
QByteArray zstdWindowResource(const QByteArray& data)
{
    ResourceFileBytes::Offsets at;
    QByteArray bytes = ResourceFileBytes::make({{QStringLiteral("ProjectWindow.qml"), data}}, &at);
    qToBigEndian(quint16(0x4), bytes.data() + at.tree + 22 + 4);
    return bytes;
}

// zstd-compressed themes: one whose frame claims 1 GiB, a real frame of 1 GiB of zeros and a
// real frame that states no size are listed as refused with the reason; a theme compiled by rcc
// with zstd loads and its window reads whole.
TEST_F(ThemeLibraryTest, ZstdThemesPastTheLimitAreRefusedAndRccsZstdThemesLoad)
{
    const QString zstd = QStandardPaths::findExecutable(QStringLiteral("zstd"));
    const QString rcc = QStandardPaths::findExecutable(QStringLiteral("rcc"));
    ASSERT_FALSE(zstd.isEmpty()) << "the zstd program is needed (scripts/install-deps)";
    ASSERT_FALSE(rcc.isEmpty()) << "Qt's rcc is needed (scripts/install-deps)";
    constexpr qint64 gibibyte = qint64(1) << 30;
    const auto littleEndian = [](quint64 value, int count) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
        return bytes;
    };
    const QByteArray window("import QtQuick 2.15\nItem {}\n");
    // The size in eight bytes, then the window in one raw block, the last.
    const QByteArray claimed = QByteArray("\x28\xB5\x2F\xFD\xE0", 5) +
                               littleEndian(quint64(gibibyte), 8) +
                               littleEndian((quint64(window.size()) << 3) | 1, 3) + window;
    const QByteArray zeros =
        programOutput(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("head -c %1 /dev/zero | '%2' -q -1 --stream-size=%1 -c")
                           .arg(gibibyte)
                           .arg(zstd)});
    ASSERT_FALSE(zeros.isEmpty());
    EXPECT_LT(zeros.size(), 100000);
    // From a pipe zstd does not know the size and states none.
    const QByteArray unsized =
        programOutput(zstd, {QStringLiteral("-q"), QStringLiteral("-c")}, window);
    ASSERT_FALSE(unsized.isEmpty());
    const std::pair<const char*, QByteArray> refused[] = {
        {"ClaimsOneGibibyte", claimed},
        {"OneGibibyteOfZeros", zeros},
        {"StatesNoSize", unsized},
    };
    for (const auto& [name, data] : refused) {
        QTemporaryDir folder;
        writeTheme(folder.path() + QStringLiteral("/bad"),
                   "{\"uuid\":\"" + lowUuid.toString().toLatin1() + "\",\"name\":\"Broken\"}");
        TestFiles::writeFile(folder.path() + QStringLiteral("/bad/theme.rcc"),
                             zstdWindowResource(data));
        ThemeLibrary library(false);
        library.loadFromFolders({folder.path()});
        EXPECT_FALSE(library.contains(lowUuid)) << name;
        ASSERT_EQ(library.refusedThemes().size(), 1u) << name;
        const QString message = library.refusedThemes().front().message;
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("Broken cannot be used: its theme.rcc is damaged (")))
            << name << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(name == std::string("StatesNoSize")
                                         ? QStringLiteral("does not state its size")
                                         : QStringLiteral("unpacks to too much")))
            << name << ": " << message.toStdString();
    }

    // rcc's own zstd output.
    QTemporaryDir folder;
    const QString source = folder.path() + QStringLiteral("/source");
    QByteArray qml = window;
    for (int i = 0; i < 200; ++i)
        qml += "// The window shows nothing, line " + QByteArray::number(i) + ".\n";
    TestFiles::writeFile(source + QStringLiteral("/ProjectWindow.qml"), qml);
    TestFiles::writeFile(
        source + QStringLiteral("/theme.qrc"),
        "<RCC><qresource prefix=\"/\"><file>ProjectWindow.qml</file></qresource></RCC>");
    const QString themeFolder = folder.path() + QStringLiteral("/themes/zstd");
    ASSERT_TRUE(QDir().mkpath(themeFolder));
    TestFiles::writeFile(themeFolder + QStringLiteral("/theme.json"), descriptionWith(highUuid));
    ASSERT_FALSE(programOutput(rcc,
                               {QStringLiteral("--compress-algo"), QStringLiteral("zstd"),
                                QStringLiteral("-binary"), QStringLiteral("theme.qrc"),
                                QStringLiteral("-o"), themeFolder + QStringLiteral("/theme.rcc")},
                               QByteArray(), source)
                     .isNull());
    QFile compiled(themeFolder + QStringLiteral("/theme.rcc"));
    ASSERT_TRUE(compiled.open(QIODevice::ReadOnly));
    const QByteArray compiledBytes = compiled.readAll();
    ASSERT_TRUE(compiledBytes.contains(QByteArray("\x28\xB5\x2F\xFD", 4)))
        << "rcc wrote no zstd frame";
    EXPECT_LT(compiledBytes.size(), qml.size());
    ThemeLibrary library(false);
    library.loadFromFolders({folder.path() + QStringLiteral("/themes")});
    EXPECT_TRUE(library.refusedThemes().empty());
    ASSERT_TRUE(library.contains(highUuid));
    const QString root = QStringLiteral("/zstd-theme");
    ASSERT_TRUE(QResource::registerResource(library.rccPath(highUuid), root));
    QFile read(QStringLiteral(":") + root + QStringLiteral("/ProjectWindow.qml"));
    EXPECT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), qml);
    read.close();
    QResource::unregisterResource(library.rccPath(highUuid), root);
}

// Previews stay inside the theme's folder, by name and by where a link leads.
TEST_F(ThemeLibraryTest, PreviewsOutsideTheFolderAreDropped)
{
    const QString folder = theme(QStringLiteral("a"));
    QDir().mkpath(folder + QStringLiteral("/sub"));
    TestFiles::writeFile(folder + QStringLiteral("/sub/p.png"), "png");
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/hostname"), folder + QStringLiteral("/link.png")));
    const std::pair<const char*, bool> cases[] = {
        {"p.png", true},
        {"sub/p.png", true},
        {"sub/../p.png", true},
        {"../../../../etc/hostname", false},
        {"/etc/hostname", false},
        {"sub/../../a/p.png", false},
        {"..", false},
        {"link.png", false},
    };
    for (const auto& [preview, kept] : cases) {
        writeTheme(folder, descriptionWith(lowUuid, QByteArray(",\"preview\":\"") + preview +
                                                        "\",\"skins\":[{\"id\":1,\"name\":\"S\","
                                                        "\"preview\":\"" +
                                                        preview + "\"}]"));
        ThemeLibrary library(false);
        library.loadFromFolders({themes()});
        ASSERT_EQ(library.count(), 1) << preview;
        const Touch::ThemeFiles files = library.files(lowUuid);
        EXPECT_EQ(files.preview, kept ? QString::fromLatin1(preview) : QString()) << preview;
        EXPECT_EQ(files.skinPreviews.at(1), kept ? QString::fromLatin1(preview) : QString())
            << preview;
    }
}

} // namespace
