// Opening a project file at capacity through the application engine: the file is expanded into a
// working folder, its database opened and initialised, the engine prepares the loaded project,
// activates it and deactivates it again, in the order the application's open and close run them.
// The project holds 40 controllers, 80 universes of which 20 are eDMX outputs (Art-Net and sACN),
// and as many fixtures as the fixture capacity rule admits: a one-element type fills the fixture
// and fixture-element limits together, two drawings per fixture the fixture-instance limit, and
// every element is patched once. It is made once through the project documents and saved to a
// file; settings, documents and working folders live in a temporary home.
#include "appengine/tovik_app_engine.h"

#include "project/application_version_record.h"
#include "project/flavour_definition.h"
#include "project/new_project_defaults.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_instance_settings.h"
#include "model/fixture_model.h"
#include "model/universe.h"

#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include "zelkor_core/progress_handler.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointF>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr Archive::ArrayId fixtureKind = 2;
constexpr Archive::ArrayId fixtureElementKind = 3;
constexpr Archive::ArrayId fixtureInstanceKind = 4;
constexpr Archive::ArrayId controllerKind = 19;
constexpr Archive::ArrayId universeKind = 30;
constexpr Archive::ArrayId fixtureModelKind = 34;

// The most eDMX outputs a project may hold (the application's capacity check).
constexpr std::uint32_t edmxOutputs = 20;
constexpr std::uint32_t drawingsPerFixture = 2;

// The autosave is switched off, as in the application.
constexpr int autosaveOff = INT_MAX;

// The fixtures the creation rule admits for a type of `elements` elements with `drawings`
// drawings each: the smallest of the free fixtures, the free drawings per drawing count and the
// free elements per element count.
std::uint32_t admittedFixtures(int dbId, std::uint32_t elements, std::uint32_t drawings)
{
    return std::min({Archive::arrayIdLimit(fixtureKind, dbId),
                     Archive::arrayIdLimit(fixtureInstanceKind, dbId) / drawings,
                     Archive::arrayIdLimit(fixtureElementKind, dbId) / elements});
}

Archive::DatabaseOpenOptions databaseOptions(const QString& workingFolder, bool existing)
{
    Archive::DatabaseOpenOptions options;
    options.path = workingFolder + QStringLiteral("/archive.quib");
    options.version = projectArchiveVersion;
    options.openExisting = existing;
    storeApplicationVersionRecord(options);
    return options;
}

int createProjectDatabase()
{
    return Archive::Database::create(makePendaxKindRecord(autosaveOff, autosaveOff),
                                     projectKindTable().data(), -1);
}

// Throws unless the opened project fills the fixture, element, drawing and universe limits and
// holds exactly the eDMX outputs allowed, so that the timings are of a project at capacity.
void requireCapacity(int dbId)
{
    for (const Archive::ArrayId kind :
         {fixtureKind, fixtureElementKind, fixtureInstanceKind, universeKind, controllerKind}) {
        if (Archive::objectCount(kind, dbId) != Archive::arrayIdLimit(kind, dbId))
            throw std::runtime_error("the opened project is not at capacity");
    }
    std::uint32_t edmx = 0;
    Archive::ObjectIterator<Universe> universes(dbId);
    while (universes.next()) {
        const OutputDriverType type = universes.get()->address().type();
        edmx += type == OutputDriverType::ArtNet || type == OutputDriverType::Sacn ||
                type == OutputDriverType::Kinet;
    }
    if (edmx != edmxOutputs)
        throw std::runtime_error("the opened project does not hold the eDMX outputs allowed");
}

void releaseDatabase(int dbId)
{
    Archive::Database::clear(dbId);
    Archive::Database::destroy(dbId);
    Archive::Database::setDefaultId(-1);
}

// Controllers, the one-element type, the fixtures with their drawings and the universes.
void fillToCapacity(int dbId)
{
    Archive::EditTransaction transaction(dbId);
    const std::uint32_t controllers = Archive::arrayIdLimit(controllerKind, dbId);
    for (std::uint32_t id = 0; id < controllers; ++id) {
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(7);
        Archive::ObjectId used = id;
        Archive::addObject(controllerKind, used, controller, dbId);
    }

    FixtureModel type;
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 1)};
    type.setElements({element});
    Archive::ObjectId typeId = Archive::INVALID_OBJECT;
    Archive::addObject(fixtureModelKind, typeId, Archive::ObjectPtr<FixtureModel>::create(type),
                       dbId);

    const std::uint32_t fixtures = admittedFixtures(dbId, 1, drawingsPerFixture);
    std::vector<std::uint32_t> elements;
    elements.reserve(fixtures);
    for (std::uint32_t f = 0; f < fixtures; ++f) {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(fixtureKind, id, Archive::ObjectPtr<Fixture>::create(), dbId);
        auto fixture = Archive::ObjectPtr<Fixture>::edit(id, dbId);
        fixture->setModel(typeId);
        elements.insert(elements.end(), fixture->elementIds().begin(), fixture->elementIds().end());
        for (std::uint32_t d = 0; d < drawingsPerFixture; ++d) {
            Archive::ObjectId drawing = Archive::INVALID_OBJECT;
            Archive::addObject(
                fixtureInstanceKind, drawing,
                Archive::ObjectPtr<FixtureInstance>::create(
                    id, QPointF(f % 50 * 2.0, f / 50 * 2.0 + d), FixtureInstanceSettings()),
                dbId);
        }
    }

    // The elements spread evenly over the universes, one channel each; the first 20 universes
    // are the eDMX outputs, half Art-Net and half sACN, the rest local DMX ports.
    const std::uint32_t universes = Archive::arrayIdLimit(universeKind, dbId);
    const std::size_t perUniverse = (elements.size() + universes - 1) / universes;
    for (std::uint32_t u = 0; u < universes; ++u) {
        const UniverseAddress address =
            u < edmxOutputs / 2 ? UniverseAddress(OutputDriverType::ArtNet, u)
            : u < edmxOutputs   ? UniverseAddress(OutputDriverType::Sacn, u + 1)
                                : UniverseAddress(OutputDriverType::Dmx, u % 2);
        auto universe = Archive::ObjectPtr<Universe>::create(u % controllers, address);
        for (std::size_t r = 0; r < perUniverse && u * perUniverse + r < elements.size(); ++r)
            universe->addPatchRecord(
                PatchRecord(elements[u * perUniverse + r], 0, std::uint16_t(r + 1), 1));
        Archive::ObjectId id = u;
        Archive::addObject(universeKind, id, universe, dbId);
    }
    transaction.commit();
}

// The engine and the project file at capacity, made once for the program.
class CapacityProjectFile
{
public:
    CapacityProjectFile()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path() + "/settings");
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        m_engine = std::make_unique<TovikAppEngine>(nullptr, m_flavour.get());
        m_path = m_home.path() + QStringLiteral("/Capacity.tsproj");
        makeFile();
    }

    ~CapacityProjectFile()
    {
        m_engine.reset();
        QStandardPaths::setTestModeEnabled(false);
    }

    // The phases of one open and close, each in seconds.
    struct Phases
    {
        double open = 0;
        double activation = 0;
        double deactivation = 0;
    };

    Phases openActivateDeactivate()
    {
        Phases phases;
        QElapsedTimer timer;
        timer.start();
        PendaxTessaroProject document(*m_flavour, false);
        const int dbId = openDocument(document);
        phases.open = seconds(timer);

        ProgressHandler quiet;
        m_engine->activateProject(document, m_path, quiet);
        phases.activation = seconds(timer);
        m_engine->deactivateProject(quiet);
        phases.deactivation = seconds(timer);
        requireCapacity(dbId);
        releaseDatabase(dbId);
        return phases;
    }

private:
    static double seconds(QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e9; }

    void makeFile()
    {
        PendaxTessaroProject document(*m_flavour, false);
        const QUuid uuid = QUuid::createUuid();
        if (!document.create(uuid, QString(), nullptr))
            throw std::runtime_error("cannot create a working folder");
        const int dbId = createProjectDatabase();
        document.setDatabaseId(dbId);
        Archive::DatabaseOpenOptions options = databaseOptions(document.workingFolderPath(), false);
        Archive::Database::open(options, dbId);
        Archive::Database::setUuid(uuid, dbId);
        document.setUuid(uuid);
        Archive::Database::setDefaultId(dbId);
        {
            Archive::EditTransaction transaction(dbId);
            ensureProjectDefaults(dbId, *m_flavour);
            transaction.commit();
        }
        fillToCapacity(dbId);
        document.modifiedChanged(true);
        const bool prepared =
            document.prepareSave(m_path, nullptr, [](const auto&) { return false; });
        if (!prepared || !document.save(m_path, nullptr))
            throw std::runtime_error("cannot save the project file");
        releaseDatabase(dbId);
    }

    // The application's open: expand, open the database, initialise and load it in one edit,
    // then make it the current database.
    int openDocument(PendaxTessaroProject& document)
    {
        if (document.expand(m_path, nullptr) != WorkingFolder::Expanded)
            throw std::runtime_error("cannot expand the project file");
        const int dbId = createProjectDatabase();
        document.setDatabaseId(dbId);
        Archive::DatabaseOpenOptions options = databaseOptions(document.workingFolderPath(), true);
        document.prepareDatabaseSpec(options, false);
        Archive::Database::open(options, dbId);
        document.setUuid(Archive::Database::uuid(dbId));
        {
            Archive::EditTransaction transaction(dbId);
            ensureProjectDefaults(dbId, *m_flavour);
            m_engine->prepareLoadedProject(document);
            transaction.commit();
        }
        Archive::Database::setDefaultId(dbId);
        return dbId;
    }

    QTemporaryDir m_home;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    QString m_path;
};

CapacityProjectFile& projectFile()
{
    static CapacityProjectFile made;
    return made;
}

// The working folder's removal and the document's release run outside the timing.
void BM_OpenActivateDeactivateAtCapacity(benchmark::State& state)
{
    CapacityProjectFile& file = projectFile();
    CapacityProjectFile::Phases total;
    for (auto _ : state) {
        const CapacityProjectFile::Phases phases = file.openActivateDeactivate();
        state.SetIterationTime(phases.deactivation);
        total.open += phases.open;
        total.activation += phases.activation - phases.open;
        total.deactivation += phases.deactivation - phases.activation;
    }
    using benchmark::Counter;
    state.counters["open_s"] = Counter(total.open, Counter::kAvgIterations);
    state.counters["activation_s"] = Counter(total.activation, Counter::kAvgIterations);
    state.counters["deactivation_s"] = Counter(total.deactivation, Counter::kAvgIterations);
}
BENCHMARK(BM_OpenActivateDeactivateAtCapacity)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
