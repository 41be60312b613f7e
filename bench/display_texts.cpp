// The display texts that views repaint for every row: fixture and group names over 10,000
// objects (numbered, about half of them unnamed so that the default is made), the text of an
// 80-universe sACN and Art-Net set, and the reuse of the universe number patterns by a
// validator.
#include "output/universe_display_texts.h"

#include "model/fixture.h"
#include "model/group.h"
#include "model/object_display_names.h"

#include "archive/array_definition.h"
#include "archive/array_id_for_type.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int displayTextObjects = 10000;

// A database of fixtures and groups, every second one unnamed; the ids of each kind.
class DisplayTextProject
{
public:
    DisplayTextProject()
    {
        const Archive::ArrayDefinition definitions[] = {
            {2, 0xBFFFFFFFu, QStringLiteral("fixture"), displayTextObjects + 10},
            {5, 0xBFFFFFFFu, QStringLiteral("group"), displayTextObjects + 10},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("display text bench");
        m_dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        for (int i = 0; i < displayTextObjects; ++i) {
            const QString name = (i % 2) ? QString() : QStringLiteral("Object %1").arg(i);
            auto fixture = Archive::ObjectPtr<Fixture>::create();
            fixture->setUserId(UserObjectId(std::uint32_t(i + 1), name));
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixtureId, fixture, m_dbId);
            fixtures.push_back(fixtureId);
            auto group = Archive::ObjectPtr<Group>::create();
            group->setUserId(UserObjectId(std::uint32_t(i + 1), name));
            Archive::ObjectId groupId = Archive::INVALID_OBJECT;
            Archive::addObject(5, groupId, group, m_dbId);
            groups.push_back(groupId);
        }
        transaction.commit();
    }
    ~DisplayTextProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

    std::vector<Archive::ObjectId> fixtures;
    std::vector<Archive::ObjectId> groups;

private:
    int m_dbId = -1;
};

void fixtureNames(benchmark::State& state)
{
    const DisplayTextProject project;
    for (auto _ : state) {
        int length = 0;
        for (const Archive::ObjectId id : project.fixtures)
            length += fixtureDisplayName(id, true).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * displayTextObjects);
}

void groupNames(benchmark::State& state)
{
    const DisplayTextProject project;
    for (auto _ : state) {
        int length = 0;
        bool defaulted = false;
        for (const Archive::ObjectId id : project.groups)
            length += groupDisplayName(id, true, &defaulted).size();
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(defaulted);
    }
    state.SetItemsProcessed(state.iterations() * displayTextObjects);
}

// 80 universes with gaps every seventh number, so that the list has many runs.
void universeSets(benchmark::State& state)
{
    UniverseSet set{std::uint16_t(state.range(0)), QBitArray(200)};
    int count = 0;
    for (int n = 0; count < 80; ++n) {
        if (n % 7 == 6)
            continue;
        set.numbers.setBit(n);
        ++count;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(universeSetText(set));
}

// A validator asks for the pattern at every keystroke: the kept text is handed out again, and
// an expression compiled once is matched against the typed list.
void universePatternReuse(benchmark::State& state)
{
    const QString typed = QStringLiteral("1-4, 7, 9 - 12, 300");
    const QRegularExpression expression(universeNumberPattern(16));
    for (auto _ : state) {
        benchmark::DoNotOptimize(universeNumberPattern(16).size());
        benchmark::DoNotOptimize(expression.match(typed).hasMatch());
    }
}

// The same check with the expression compiled at every keystroke, for comparison.
void universePatternCompiledEachTime(benchmark::State& state)
{
    const QString typed = QStringLiteral("1-4, 7, 9 - 12, 300");
    for (auto _ : state) {
        const QRegularExpression expression(universeNumberPattern(16));
        benchmark::DoNotOptimize(expression.match(typed).hasMatch());
    }
}

} // namespace

BENCHMARK(fixtureNames)->Unit(benchmark::kMillisecond);
BENCHMARK(groupNames)->Unit(benchmark::kMillisecond);
BENCHMARK(universeSets)->Arg(16)->Arg(4);
BENCHMARK(universePatternReuse);
BENCHMARK(universePatternCompiledEachTime);
