// Entry point of the end-to-end tests: the program's own start and services, as main makes them,
// for the whole run; only the platform is offscreen, discovery stays on loopback, and the
// settings and data folders are temporary. Each test makes its application object.
#include "app/program_services.h"
#include "app/program_start.h"

#include "support/application_test_environment.h"
#include "support/test_process_server.h"

#include <QByteArray>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // As a process server, returns only in a forked test process, with that test's arguments.
    TestProcess::serveIfAsked(argc, argv);
    useApplicationTestEnvironment();
    prepareProgramStart();
    const ProgramServices services;
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
