// Test entry point without an application object: each test makes its own ZelkorApp. Settings
// go to a temporary folder for the whole run.
#include "support/settings_sandbox.h"
#include "support/test_process_server.h"

#include <QByteArray>
#include <QCoreApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // As a process server, returns only in a forked test process, with that test's arguments.
    TestProcess::serveIfAsked(argc, argv);
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    QCoreApplication::setOrganizationName(QStringLiteral("Zelkor Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));
    useTemporarySettings();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
