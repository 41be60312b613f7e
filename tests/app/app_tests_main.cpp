// Test entry point without an application object: each test makes its own TovikApp. Settings
// and the application's data folder (project working folders) go to temporary folders for the
// whole run, and the project operations are installed as the program installs them.
#include "commands/operations/tovik_new_project_operations.h"

#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/station_operations.h"
#include "operations/usage_capacity_counts.h"

#include "appengine/station_library.h"

#include "model/fixture_sampler_mapping.h"

#include "support/application_test_environment.h"
#include "support/test_process_server.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // As a process server, returns only in a forked test process, with that test's arguments.
    TestProcess::serveIfAsked(argc, argv);
    useApplicationTestEnvironment();
    UsageCapacityCounts capacityCounts;
    PendaxOperations::setCapacityCounts(&capacityCounts);
    PendaxTimelineOperationsCollector timelineCollector;
    FixtureSamplerMapping::setTimelineOperationsCollector(&timelineCollector);
    PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
    TovikNewProjectOperations newProjectOperations;
    NewProjectOperations::setInstance(&newProjectOperations);
    ::testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    NewProjectOperations::setInstance(nullptr);
    FixtureSamplerMapping::setTimelineOperationsCollector(nullptr);
    PendaxOperations::setCapacityCounts(nullptr);
    return result;
}
