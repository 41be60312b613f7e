// Copies of single files between plain and scrambled form, and of whole loaded module folders;
// md5sum compares what arrived with what was meant to.
#include "io_m_module_folder_fixture.h"

#include "io_modules/io_m_scrambled_copies.h"
#include "io_modules/io_m_script_loader.h"

#include "qt_text_printers.h"

#include <QDirIterator>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QByteArray md5(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("md5sum"), {path});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QByteArray("md5sum failed for ") + path.toUtf8();
    return process.readAllStandardOutput().left(32);
}

QByteArray md5OfBytes(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bytes"));
    writeScriptFile(path, bytes);
    return md5(path);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below the folder, relative and sorted.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

TEST(IoMScrambledCopies, FilesMoveBetweenTheirPlainAndScrambledForms)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("main.lua"));
    const QString stored = dir.filePath(QStringLiteral("main.lua.dat"));
    writeScriptFile(plain, "return 'plain'\n");
    writeScrambledFile(stored, "return 'stored'\n");

    EXPECT_TRUE(isScrambledFile(QStringLiteral("a/main.lua.dat")));
    EXPECT_FALSE(isScrambledFile(QStringLiteral("main.dat.lua")));

    ASSERT_TRUE(writeScrambledCopy(plain, dir.filePath(QStringLiteral("D"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("D"))));
    EXPECT_EQ(md5(dir.filePath(QStringLiteral("D.dat"))),
              md5OfBytes(scrambled("return 'plain'\n")));

    ASSERT_TRUE(writeScrambledCopy(stored, dir.filePath(QStringLiteral("E"))));
    EXPECT_EQ(md5(dir.filePath(QStringLiteral("E"))), md5(stored));

    ASSERT_TRUE(writePlainCopy(stored, dir.filePath(QStringLiteral("F"))));
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("F"))), QByteArray("return 'stored'\n"));
    ASSERT_TRUE(writePlainCopy(plain, dir.filePath(QStringLiteral("G"))));
    EXPECT_EQ(md5(dir.filePath(QStringLiteral("G"))), md5(plain));

    ASSERT_TRUE(copyFile(stored, dir.filePath(QStringLiteral("H")), false));
    EXPECT_EQ(md5(dir.filePath(QStringLiteral("H"))), md5(stored));
    ASSERT_TRUE(copyFile(plain, dir.filePath(QStringLiteral("I")), true));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("I.dat"))));
}

TEST(IoMScrambledCopies, AnUnreadableOrEmptySourceNeverReplacesATarget)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("kept"));
    writeScriptFile(target, "precious");
    writeScriptFile(scrambledName(target), "precious too");
    const QString empty = dir.filePath(QStringLiteral("empty.svg.dat"));
    writeScriptFile(empty, QByteArray());
    EXPECT_FALSE(writePlainCopy(dir.filePath(QStringLiteral("missing.dat")), target));
    EXPECT_FALSE(writePlainCopy(empty, target));
    EXPECT_FALSE(writeScrambledCopy(dir.filePath(QStringLiteral("missing.lua")), target));
    EXPECT_EQ(bytesOf(target), QByteArray("precious"));
    EXPECT_EQ(bytesOf(scrambledName(target)), QByteArray("precious too"));
    EXPECT_TRUE(QFileInfo::exists(empty));
}

TEST(IoModuleFolderCopy, AScrambledCopyScramblesScriptsButNotReadmeAndIcons)
{
    ModuleFolderFixture fixture;
    fixture.scramble(QStringLiteral("main.lua"));
    const IoModuleFolder folder = fixture.load();
    ASSERT_TRUE(folder.isValid()) << folder.folderErrors.join('\n').toStdString();
    QTemporaryDir destination;
    folder.copyTo(destination.path(), true);
    EXPECT_EQ(filesBelow(destination.path()),
              (QStringList{"config.json.dat", "icons/on.svg", "main.lua.dat", "module.lua.dat",
                           "module.png", "package.json.dat", "readme.md", "util.lua.dat"}));
    const auto same = [&](const char* name) {
        return md5(fixture.file(QString::fromUtf8(name))) ==
               md5(destination.filePath(QString::fromUtf8(name)));
    };
    EXPECT_TRUE(same("main.lua.dat"));
    EXPECT_TRUE(same("readme.md"));
    EXPECT_TRUE(same("icons/on.svg"));
    EXPECT_EQ(md5(destination.filePath(QStringLiteral("util.lua.dat"))),
              md5OfBytes(scrambled(bytesOf(fixture.file(QStringLiteral("util.lua"))))));

    // The scrambled copy loads as a scrambled module.
    IoModuleFolder copy;
    copy.path = destination.path();
    copy.load();
    EXPECT_TRUE(copy.isValid());
    EXPECT_EQ(copy.scriptStorage(), IoModuleFolder::ScriptStorage::Scrambled);

    QTemporaryDir plainCopy;
    folder.copyTo(plainCopy.path(), false);
    EXPECT_EQ(filesBelow(plainCopy.path()),
              (QStringList{"config.json", "icons/on.svg", "main.lua.dat", "module.lua",
                           "module.png", "package.json", "readme.md", "util.lua"}));
}

TEST(IoModuleFolderCopy, APlainCopyUnscramblesEveryFile)
{
    ModuleFolderFixture original;
    QTemporaryDir scrambledFolder;
    original.load().copyTo(scrambledFolder.path(), true);
    IoModuleFolder folder;
    folder.path = scrambledFolder.path();
    folder.load();
    ASSERT_TRUE(folder.isValid());
    QTemporaryDir destination;
    folder.copyPlainTo(destination.path());
    const QStringList expected{"config.json", "icons/on.svg", "main.lua",  "module.lua",
                               "module.png",  "package.json", "readme.md", "util.lua"};
    EXPECT_EQ(filesBelow(destination.path()), expected);
    for (const QString& name : expected)
        EXPECT_EQ(md5(destination.filePath(name)), md5(original.file(name))) << name.toStdString();
}

} // namespace
