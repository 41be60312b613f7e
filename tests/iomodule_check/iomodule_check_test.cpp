// tessaro_iomodule_check on module folders written by the test: what it prints (compared with
// the golden files in tests/data/io_modules/check, the module folder written "@FOLDER@"), its
// exit codes, and the copies it makes.
#include "io_modules/io_m_module_folder_fixture.h"

#include "io_modules/qt_text_printers.h"
#include "support/test_data_dir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

namespace {

struct CheckerRun
{
    int exitCode = -1;
    QString output;
    QString errors;
};

CheckerRun runChecker(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.start(QStringLiteral(TESSARO_IOMODULE_CHECK), arguments);
    CheckerRun run;
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.output.replace(folder, QStringLiteral("@FOLDER@"));
    return run;
}

QString golden(const char* name)
{
    QFile file(testDataPath(QStringLiteral("io_modules/check/") + QString::fromUtf8(name)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(IoModuleCheck, PrintsTheListsAndStorageOfEachFolder)
{
    ModuleFolderFixture plain;
    CheckerRun run = runChecker({plain.path()}, plain.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, golden("plain.txt"));

    ModuleFolderFixture mixed;
    mixed.write(QStringLiteral("package.json"),
                modulePackageJson("settings/config.json", "[\"lib/util.lua\", \"libs/json.lua\"]"));
    mixed.write(QStringLiteral("settings/config.json"), moduleConfigJson());
    mixed.scramble(QStringLiteral("settings/config.json"));
    mixed.write(QStringLiteral("lib/util.lua"), "return 2\n");
    QTemporaryDir library;
    writeScriptFile(library.path() + QStringLiteral("/json/json.lua"), "return {}\n");
    run = runChecker({QStringLiteral("--libs"), library.path(), mixed.path()}, mixed.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, golden("mixed.txt"));

    ModuleFolderFixture faulty;
    faulty.write(QStringLiteral("package.json"),
                 modulePackageJson("config.json", "[\"gone.lua\", \"../../etc/passwd\"]"));
    faulty.write(QStringLiteral("config.json"),
                 moduleConfigJson("[{\"name\": \"Dimmer\"}, {\"name\": \"Dimmer\"}]"));
    run = runChecker({faulty.path()}, faulty.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, golden("faulty.txt"));

    const QString absent = plain.root.path() + QStringLiteral("/absent");
    run = runChecker({absent}, absent);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, golden("missing.txt"));
}

// A package description that is a FIFO is not opened (the read would wait for a writer for
// ever): the checker says it could not open it and exits with 1 at once.
TEST(IoModuleCheck, AFifoPackageDescriptionIsRefusedAtOnce)
{
    ModuleFolderFixture fifo;
    const QString package = fifo.path() + QStringLiteral("/package.json");
    QFile::remove(package);
    ASSERT_EQ(mkfifo(QFile::encodeName(package).constData(), 0600), 0);
    QElapsedTimer timer;
    timer.start();
    const CheckerRun run = runChecker({fifo.path()}, fifo.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_LT(timer.elapsed(), 10000) << "safety net only: the checker must not wait";
    EXPECT_TRUE(run.output.contains(QStringLiteral("@FOLDER@/package.json")))
        << run.output.toStdString();
}

TEST(IoModuleCheck, CopiesPlainAndScrambled)
{
    ModuleFolderFixture fixture;
    QTemporaryDir copies;
    const QString scrambledCopy = copies.filePath(QStringLiteral("scrambled"));
    const QString plainCopy = copies.filePath(QStringLiteral("plain"));
    CheckerRun run = runChecker({QStringLiteral("--copy-scrambled"), scrambledCopy, fixture.path()},
                                fixture.path());
    EXPECT_EQ(run.exitCode, 0);
    run = runChecker({scrambledCopy}, scrambledCopy);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, golden("scrambled.txt"));

    run = runChecker({QStringLiteral("--copy-plain"), plainCopy, scrambledCopy}, scrambledCopy);
    EXPECT_EQ(run.exitCode, 0);
    run = runChecker({plainCopy}, plainCopy);
    EXPECT_EQ(run.output, golden("plain.txt"));
    QFile copied(plainCopy + QStringLiteral("/main.lua"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("local x = 1\nreturn x\n"));

    // An invalid folder is not copied.
    const QString refused = copies.filePath(QStringLiteral("refused"));
    fixture.remove(QStringLiteral("main.lua"));
    run = runChecker({QStringLiteral("--copy-plain"), refused, fixture.path()}, fixture.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(refused));
}

// A copy that cannot be made is not reported as made: a destination that is a file, one below a
// file, and a folder holding an older copy (whose files a copy would keep) each end with exit
// code 1 and a message naming the destination, and the older copy stays as it was.
TEST(IoModuleCheck, ACopyThatCannotBeMadeFailsWithItsReason)
{
    ModuleFolderFixture fixture;
    QTemporaryDir copies;
    const QString file = copies.filePath(QStringLiteral("a file"));
    const QString older = copies.filePath(QStringLiteral("older"));
    {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QDir().mkpath(older));
        QFile old(older + QStringLiteral("/main.lua"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("return 'old'\n");
    }
    const struct
    {
        const char* option;
        QString destination;
        const char* reason;
    } cases[] = {
        {"--copy-plain", file, "is not a folder"},
        {"--copy-scrambled", file + QStringLiteral("/below"), "could not be made"},
        {"--copy-plain", older, "is not empty"},
        {"--copy-scrambled", older, "is not empty"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.option) + " " + test.destination.toStdString());
        const CheckerRun run = runChecker(
            {QString::fromLatin1(test.option), test.destination, fixture.path()}, fixture.path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(test.destination)) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(test.reason)))
            << run.errors.toStdString();
    }
    QFile old(older + QStringLiteral("/main.lua"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("return 'old'\n"));
    EXPECT_EQ(QDir(older).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
}

} // namespace
