// The fixture panel's group list when 2,000 fixtures are selected in a project of 1,867 groups:
// the selection, the engine's group membership model resetting its rows, the panel's dynamically
// sorting proxy and its shrink-wrapped list view with the membership card delegate laying the
// rows out again, beside a QStandardItemModel of the same 1,867 check rows under a
// QSortFilterProxyModel in a plain QListView, in the same run. Goal: the panel's chain at most
// 3x the standard one.
#include "support/activated_engine_project.h"

#include "models/group_membership_model.h"
#include "models/item_model_engine_services.h"

#include "widgets/group_membership_item_delegate.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QColor>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int groupCount = 1867;

QString groupName(int id)
{
    return QStringLiteral("Group %1").arg(groupCount - id, 4, 10, QLatin1Char('0'));
}

// The standard rows' states: a third each of unchecked, partly and fully checked.
Qt::CheckState membership(int id, int round)
{
    return Qt::CheckState((id + round) % 3);
}

constexpr int fixtureCount = 2000;

// The selection, canvas and item model members, registered before the engine is made.
class PanelServices
{
protected:
    PanelServices()
    {
        registerSelectionEngineServices();
        registerCanvasEngineServices();
        registerItemModelEngineServices();
    }
};

// 2,000 fixtures placed in the root space and ordinary groups up to id 1,866 beside the built-in
// ones, each holding two of the fixtures; the activation lets the usage records learn them.
void addGroupsAndFixtures(int dbId)
{
    auto model = Archive::ObjectPtr<FixtureModel>::create();
    model->spec().name = QStringLiteral("Bench");
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 3)};
    model->setElements({element});
    Archive::ObjectId modelId = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<FixtureModel>(), modelId, model, dbId);
    for (int i = 0; i < fixtureCount; ++i) {
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), dbId);
        Archive::ObjectPtr<Fixture>::edit(fixtureId, dbId)->setModel(modelId);
        FixtureInstanceSettings settings;
        settings.spaceId = 0;
        settings.width = 300;
        settings.height = 300;
        Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
        Archive::addObject(4, instanceId,
                           Archive::ObjectPtr<FixtureInstance>::create(
                               fixtureId, QPointF(i % 50 * 400, i / 50 * 400), settings),
                           dbId);
    }
    for (std::uint32_t n = 0;; ++n) {
        auto group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
        group->setUserName(groupName(int(n)));
        group->insertMember(FixOrGroupKey::fixture(n % fixtureCount), -1);
        group->insertMember(FixOrGroupKey::fixture((n * 7 + 1) % fixtureCount), -1);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(5, id, group, dbId);
        if (id == Archive::INVALID_OBJECT || id + 1 >= Archive::ObjectId(groupCount))
            break;
    }
}

class GroupListProject : private PanelServices, public ActivatedEngineProject
{
public:
    GroupListProject() : ActivatedEngineProject(addGroupsAndFixtures) {}
};

void BM_PanelGroupListSelection(benchmark::State& state)
{
    GroupListProject project;
    GroupMembershipModel* rows = engineGroupMembershipModel(project.engine());
    TovikSelectionManager* selection = engineSelectionManager(project.engine());
    if (!rows || !selection) {
        state.SkipWithError("the membership model or the selection is missing");
        return;
    }
    // Every fixture, then all but the first: each round changes the selection and some states.
    bitvector all(fixtureCount);
    all.set();
    bitvector allButOne = all;
    allButOne.reset(0);
    QSortFilterProxyModel sorted;
    sorted.setDynamicSortFilter(true);
    sorted.setSourceModel(rows);
    sorted.sort(0, Qt::AscendingOrder);
    ShrinkWrappedListView view;
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setItemDelegate(new GroupMembershipItemDelegate(&view));
    view.setModel(&sorted);
    view.resize(300, 600);
    selection->selectFixtures(all, SelectionManager::ClearAndSelect);
    if (rows->rowCount() < groupCount - 1) {
        state.SkipWithError("the membership list holds too few groups");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        selection->selectFixtures(++round % 2 ? allButOne : all, SelectionManager::ClearAndSelect);
        view.doItemsLayout();
        benchmark::DoNotOptimize(view.sizeHint());
    }
    state.counters["rows"] = double(rows->rowCount());
}
BENCHMARK(BM_PanelGroupListSelection)->Unit(benchmark::kMillisecond);

void BM_StandardGroupListSelection(benchmark::State& state)
{
    QStandardItemModel rows;
    QSortFilterProxyModel sorted;
    sorted.setDynamicSortFilter(true);
    sorted.setSourceModel(&rows);
    sorted.sort(0, Qt::AscendingOrder);
    QListView view;
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setModel(&sorted);
    view.resize(300, 600);
    int round = 0;
    for (auto _ : state) {
        ++round;
        // The same reset: the rows are made again with their new states.
        rows.clear();
        for (int id = 0; id < groupCount; ++id) {
            auto* item = new QStandardItem(groupName(id));
            item->setCheckable(true);
            item->setData(QColor::fromHsv((id * 37) % 360, 160, 220), Qt::UserRole);
            item->setCheckState(membership(id, round));
            rows.appendRow(item);
        }
        view.doItemsLayout();
        benchmark::DoNotOptimize(view.sizeHint());
    }
}
BENCHMARK(BM_StandardGroupListSelection)->Unit(benchmark::kMillisecond);

} // namespace
