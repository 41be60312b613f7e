// Test entry point: a QApplication (offscreen) so that widgets, timers and queued signals work.
//
// A death test's child process ends without running any destructor, so the temporary folders it
// made (its fixture's, the settings sandbox) would stay behind. The children put their temporary
// files in one folder of the parent's, which the parent removes when it ends.
#include "support/test_process_server.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr const char* deathTestFolderVariable = "ZELKOR_DEATH_TEST_TEMP";

bool isDeathTestChild(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // As a process server, returns only in a forked test process, with that test's arguments.
    TestProcess::serveIfAsked(argc, argv);
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const bool deathTestChild = isDeathTestChild(argc, argv);
    if (deathTestChild && !qEnvironmentVariableIsEmpty(deathTestFolderVariable))
        qputenv("TMPDIR", qgetenv(deathTestFolderVariable));
    QApplication app(argc, argv);
    std::unique_ptr<QTemporaryDir> deathTestFolder;
    if (!deathTestChild) {
        deathTestFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') +
                                                          QCoreApplication::applicationName() +
                                                          QStringLiteral("-death-tests-XXXXXX"));
        if (deathTestFolder->isValid())
            qputenv(deathTestFolderVariable, QFile::encodeName(deathTestFolder->path()));
    }
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
