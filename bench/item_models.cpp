// The fixture list (TovikItemModels::Fixtures) over a project of 2,000 fixtures beside a
// QStandardItemModel holding the same texts, in the same run: filling it (reload against a
// cleared and refilled standard model) and one commit that renames every fixture applied
// through onFixtureArrayChanged (against setData on every row). Goal: the fixture list at most
// 2x the standard model for both. Settings, documents and working folders live in a temporary
// home.
#include "models/fixtures.h"

#include "tests/support/default_project_database.h"

#include "appengine/tovik_app_engine.h"

#include "model/fixture.h"
#include "project/flavour_definition.h"

#include "archive/array_change_signal.h"
#include "archive/array_transponder.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QFile>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int fixtureCount = 2000;

QString fixtureName(int id, int round)
{
    return QStringLiteral("Fixture %1.%2").arg(id).arg(round);
}

// The engine with empty service slots and a project database of 2,000 fixtures, made once; two
// commits that rename every fixture, kept as the change signals the engine would forward.
class FixtureListProject
{
public:
    FixtureListProject()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path() + "/settings");
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        m_engine = std::make_unique<TovikAppEngine>(nullptr, m_flavour.get());
        m_dbId = createDefaultProjectDatabase(*m_flavour);
        edit([] {
            for (int id = 0; id < fixtureCount; ++id) {
                auto fixture = Archive::ObjectPtr<Fixture>::create();
                fixture->setUserId(UserObjectId(std::uint32_t(id + 1), fixtureName(id, 0)));
                Archive::ObjectId used = Archive::ObjectId(id);
                Archive::addObject(2, used, fixture);
            }
        });
        Archive::ArrayTransponder watch(2, m_dbId);
        watch.callback = [this](const Archive::ArrayChangeSignal& signal) {
            m_renames.push_back(signal);
        };
        for (int round = 1; round <= 2; ++round)
            edit([round] {
                for (int id = 0; id < fixtureCount; ++id)
                    Archive::ObjectPtr<Fixture>::edit(Archive::ObjectId(id))
                        ->setUserName(fixtureName(id, round));
            });
    }

    ~FixtureListProject()
    {
        m_engine.reset();
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
        QStandardPaths::setTestModeEnabled(false);
    }

    TovikAppEngine& engine() { return *m_engine; }
    const std::vector<Archive::ArrayChangeSignal>& renames() const { return m_renames; }

private:
    template <class F> void edit(F&& change)
    {
        Archive::EditTransaction transaction(m_dbId);
        change();
        transaction.commit();
    }

    QTemporaryDir m_home;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    int m_dbId = -1;
    std::vector<Archive::ArrayChangeSignal> m_renames;
};

FixtureListProject& project()
{
    static FixtureListProject instance;
    return instance;
}

void fillStandard(QStandardItemModel& model)
{
    model.clear();
    for (int id = 0; id < fixtureCount; ++id) {
        auto* item =
            new QStandardItem(QString::number(id + 1) + QStringLiteral(": ") + fixtureName(id, 0));
        item->setData(id, Qt::UserRole + 1);
        model.appendRow(item);
    }
}

void BM_FixturesReload(benchmark::State& state)
{
    TovikItemModels::Fixtures model(project().engine());
    for (auto _ : state)
        model.reload();
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_FixturesReload)->Unit(benchmark::kMicrosecond);

void BM_StandardModelFill(benchmark::State& state)
{
    QStandardItemModel model;
    for (auto _ : state)
        fillStandard(model);
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_StandardModelFill)->Unit(benchmark::kMicrosecond);

// One commit's 2,000 renames: every row named anew and one dataChanged per row.
void BM_FixturesRenameCommit(benchmark::State& state)
{
    TovikItemModels::Fixtures model(project().engine());
    model.reload();
    long changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
    std::size_t next = 0;
    for (auto _ : state) {
        model.onFixtureArrayChanged(project().renames()[next]);
        next = 1 - next;
    }
    state.counters["signals_per_commit"] = double(changed) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * fixtureCount);
}
BENCHMARK(BM_FixturesRenameCommit)->Unit(benchmark::kMicrosecond);

void BM_StandardModelRenameRows(benchmark::State& state)
{
    QStandardItemModel model;
    fillStandard(model);
    long changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
    int round = 1;
    for (auto _ : state) {
        for (int id = 0; id < fixtureCount; ++id)
            model.setData(model.index(id, 0),
                          QString::number(id + 1) + QStringLiteral(": ") + fixtureName(id, round));
        round = 3 - round;
    }
    state.counters["signals_per_commit"] = double(changed) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * fixtureCount);
}
BENCHMARK(BM_StandardModelRenameRows)->Unit(benchmark::kMicrosecond);

} // namespace
