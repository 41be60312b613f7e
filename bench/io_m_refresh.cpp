// The IO-module runtime's per-tick refresh: IoM::refresh with 20 loaded modules (one garbage
// collection step each) beside a bare round trip, a high-priority event posted to an object on
// another QThread and a std::future waited for. Goal: at most 3 times the bare round trip.
#include "io_modules/io_modules_api.h"
#include "model/io_m_meta_types.h"
#include "model/io_module.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "support/event_round_trip.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <climits>
#include <future>

namespace {

constexpr int benchModuleCount = 20;

// A project of 20 modules, each keeping a little garbage-producing state.
struct BenchProject
{
    BenchProject()
    {
        registerIoMMetaTypes();
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < benchModuleCount; ++i) {
            auto module = Archive::ObjectPtr<IoModule>::create();
            IoMPackage package;
            package.uuid = QUuid::createUuid();
            package.name = QStringLiteral("Bench %1").arg(i);
            package.ioModuleApiVersion = SoftwareVersion(2, 7, 0);
            package.moduleMain = QStringLiteral("main.lua");
            const QString folder = modules() + QLatin1Char('/') + package.uuid.toString();
            QDir().mkpath(folder);
            QFile script(folder + QStringLiteral("/main.lua"));
            script.open(QIODevice::WriteOnly);
            script.write("local t = {} for i = 1, 200 do t[i] = {i} end module.shared_table.t = t");
            module->setPackage(package);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<IoModule>(), id, module, dbId);
        }
        transaction.commit();
    }
    ~BenchProject() { Archive::Database::destroy(dbId); }

    QString modules() const { return root.filePath(QStringLiteral("io_modules")); }

    QTemporaryDir root;
    int dbId = -1;
};

void BM_IoMRefresh(benchmark::State& state)
{
    BenchProject project;
    IoM::initialise(project.modules(), QString(), QString());
    IoM::heartbeat();
    std::int64_t time = 0;
    for (auto _ : state)
        IoM::refresh(++time);
    IoM::shutdown();
}
BENCHMARK(BM_IoMRefresh);

void BM_BareEventRoundTrip(benchmark::State& state)
{
    BenchRoundTrip::run(state);
}
BENCHMARK(BM_BareEventRoundTrip);

} // namespace
