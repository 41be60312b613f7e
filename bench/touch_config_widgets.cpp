// The touch station configuration's widgets: the space delegate drawing the rows of an
// expanded fixture page tree (30 spaces and 970 space groups, half of them with two pages on;
// 950 and 1,870 rows for the doubling, as a project holds at most 1,867 groups) beside a reference
// delegate that draws the same cards from prepared values; the preview stepping through 100 skin
// previews, each step painted, beside an image view and a label given the same pixmaps and
// captions; and the default page selector built and refreshed over 500 and 1,000 keys.
#include "support/engine_bench_project.h"

#include "helpers/touch_station/fixture_page_model.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/preview_station_widget.h"
#include "helpers/touch_station/select_default_page_widget.h"
#include "helpers/touch_station/space_item_delegate.h"

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/image_view.h"

#include "models/item_model_engine_services.h"
#include "models/tags/engine_tag_model.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/selection_engine_services.h"
#include "appengine/space_group_cache.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_app_engine.h"

#include "model/group.h"
#include "model/interface/page_meta_types.h"
#include "model/interface/page_set.h"
#include "model/space.h"
#include "model/touch_station.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using PageType = Touch::PageTemplateType;
using Key = Touch::FixturePageKey;
constexpr int rowHeight = 70;
constexpr int rowWidth = 360;

// A project of spaces below the project space and space groups spread over them; one touch
// station in the project space whose page set shows pages for the chosen owners.
struct TouchConfigProject
{
    int spaces = 0;
    int groups = 0;
    // Every how many owners one shows pages (1: all, 2: half), and how many it shows.
    int pagesEvery = 2;
    int pagesEach = 2;

    void build(int) const
    {
        PageSet pages;
        int owner = 0;
        const auto showPages = [&](const Key& key) {
            if (owner++ % pagesEvery != 0)
                return;
            std::vector<PageTemplateEntry> entries{PageTemplateEntry(PageType::SceneRecall, {})};
            if (pagesEach > 1)
                entries.push_back(PageTemplateEntry(PageType::IntensityMaster, {}));
            pages.fixturePages[key] = entries;
        };
        std::vector<Archive::ObjectId> spaceIds;
        for (int index = 0; index < spaces; ++index) {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setOutline(QPolygonF(QRectF(0, 0, 100, 100)));
            space->setLocation(SpaceLocation(0, QPointF(index * 10, 10)));
            space->setUserId(UserObjectId(std::uint32_t(index + 1), QString()));
            space->setColour(0xFF000000u | std::uint32_t(index * 0x070503));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<Space>(), id, space);
            spaceIds.push_back(id);
            showPages(Key(Key::SpaceOwner, id));
        }
        for (int index = 0; index < groups; ++index) {
            auto group = Archive::ObjectPtr<Group>::create(Group::Space);
            group->setSpaceId(spaceIds[std::size_t(index) % spaceIds.size()]);
            group->setUserId(UserObjectId(std::uint32_t(index + 1), QString()));
            group->setColour(0xFF000000u | std::uint32_t(index * 0x030507));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<Group>(), id, group);
            showPages(Key(Key::GroupOwner, id));
        }
        auto station = Archive::ObjectPtr<TouchStation>::create();
        station->setSpaceLocation(SpaceLocation(0, QPointF(5, 5)));
        station->setPageSets({pages});
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<TouchStation>(), id, station);
    }
};

// The engine members the configuration's models read, registered before the engine is made.
void registerTouchConfigServices()
{
    registerSelectionEngineServices();
    registerCanvasEngineServices();
    registerItemModelEngineServices();
    registerTagEngineServices();
}

std::unique_ptr<EngineBenchProject> openProject(const TouchConfigProject& shape)
{
    registerTouchConfigServices();
    return std::make_unique<EngineBenchProject>([shape](int dbId) { shape.build(dbId); });
}

bitvector theStation()
{
    bitvector stations(64);
    for (Archive::ObjectId id = 0; id < 64; ++id)
        if (Archive::findObject<TouchStation>(id)) {
            stations.set(id);
            break;
        }
    return stations;
}

// Every row of the tree, depth first.
void collectRows(const QAbstractItemModel& model, const QModelIndex& parent,
                 std::vector<QModelIndex>& rows)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        rows.push_back(index);
        collectRows(model, index, rows);
    }
}

// Draws the same cards as the space delegate from values read once: the strip brushes and the
// detail texts, in painting order.
class PreparedCardDelegate : public AbstractTovikItemDelegate
{
public:
    std::vector<QBrush> brushes;
    std::vector<QString> details;
    mutable std::size_t next = 0;

protected:
    void initItem(CardStyle& item, const QModelIndex&) const override
    {
        const std::size_t at = next++ % brushes.size();
        item.leftTagBrush = brushes[at];
        if (details[at].isEmpty()) {
            item.options &= ~CardStyle::Options(CardStyle::ShowDetailedText);
            item.detail.clear();
        } else {
            item.options |= CardStyle::ShowDetailedText;
            item.detail = details[at];
        }
    }
};

void paintTree(benchmark::State& state, bool reference)
{
    const int spaceCount = int(state.range(0));
    const int groupCount = int(state.range(1));
    const std::unique_ptr<EngineBenchProject> project = openProject({spaceCount, groupCount, 2, 2});
    TovikAppEngine& engine = project->engine();
    PageModelCoordinator coordinator(theStation(), engine);
    FixturePageModel& model = *coordinator.fixturePageModel();
    std::vector<QModelIndex> rows;
    collectRows(model, QModelIndex(), rows);
    QTreeView view;
    view.setModel(&model);
    view.resize(rowWidth, 400);
    SpaceItemDelegate spaces(engineSpaceMetaData(engine), engine.spaceGroupCache());
    spaces.detailRole = FixturePageModel::TemplateNamesRole;
    spaces.itemTemplate.options |= CardStyle::ShowDetailedText;
    PreparedCardDelegate prepared;
    prepared.detailRole = FixturePageModel::TemplateNamesRole;
    prepared.itemTemplate.options = CardStyle::ShowDetailedText | CardStyle::ShowLeftColourTag;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    for (const QModelIndex& index : rows) {
        // What the space delegate reads for the row, read once.
        const Key key = Touch::fixturePageKeyFromVariant(index.data(FixturePageModel::KeyRole));
        if (key.kind == Key::SpaceOwner) {
            const QColor colour = engineSpaceMetaData(engine)->colour(key.id);
            prepared.brushes.push_back(colour.isValid() ? QBrush(colour) : QBrush());
        } else {
            prepared.brushes.push_back(
                engine.spaceGroupCache().stripedBrush(key.id, option.palette, 1.0));
        }
        const bool shows =
            !Touch::pageTemplateTypesFromVariant(index.data(FixturePageModel::TemplatesRole))
                 .empty();
        prepared.details.push_back(
            shows ? index.data(FixturePageModel::TemplateNamesRole).toString() : QString());
    }
    QAbstractItemDelegate& delegate = reference ? static_cast<QAbstractItemDelegate&>(prepared)
                                                : static_cast<QAbstractItemDelegate&>(spaces);
    QImage image(rowWidth, rowHeight * 100, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        prepared.next = 0;
        QPainter target(&image);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            option.rect = QRect(0, int(row % 100) * rowHeight, rowWidth, rowHeight);
            delegate.paint(&target, option, rows[row]);
        }
        target.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows.size()));
    state.counters["rows"] = double(rows.size());
}

void BM_SpaceItemDelegateTree(benchmark::State& state)
{
    paintTree(state, false);
}
// 1,000 rows, and 950 and 1,870 for the doubling: a project holds at most 30 spaces below its
// own and 1,867 groups.
BENCHMARK(BM_SpaceItemDelegateTree)
    ->Args({30, 970})
    ->Args({30, 920})
    ->Args({30, 1840})
    ->Unit(benchmark::kMillisecond);

void BM_PreparedCardDelegateTree(benchmark::State& state)
{
    paintTree(state, true);
}
BENCHMARK(BM_PreparedCardDelegateTree)->Args({30, 970})->Unit(benchmark::kMillisecond);

constexpr int skinRows = 100;
const QSize previewSize(640, 400);

// A hundred skin rows, each with its own preview picture and caption.
void fillSkins(QStandardItemModel& model)
{
    for (int row = 0; row < skinRows; ++row) {
        QPixmap picture(previewSize);
        picture.fill(QColor::fromHsv(row * 3 % 360, 160, 200));
        auto* item = new QStandardItem(QStringLiteral("Skin %1").arg(row));
        item->setData(picture, Qt::DecorationRole);
        model.appendRow(item);
    }
}

void BM_PreviewStationWidgetSteps(benchmark::State& state)
{
    QStandardItemModel model;
    fillSkins(model);
    PreviewStationWidget preview;
    preview.setModel(&model);
    preview.resize(previewSize + QSize(120, 60));
    QImage image(preview.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        preview.setCurrentIndex(model.index(0, 0));
        for (int step = 0; step < skinRows; ++step) {
            preview.next();
            preview.render(&image);
        }
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetItemsProcessed(state.iterations() * skinRows);
}
BENCHMARK(BM_PreviewStationWidgetSteps)->Unit(benchmark::kMillisecond);

void BM_ImageViewAndLabelSteps(benchmark::State& state)
{
    QStandardItemModel model;
    fillSkins(model);
    QWidget frame;
    auto* layout = new QVBoxLayout(&frame);
    auto* view = new ImageView(&frame);
    auto* caption = new QLabel(&frame);
    layout->addWidget(view, 1);
    layout->addWidget(caption);
    frame.resize(previewSize + QSize(120, 60));
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int step = 0; step < skinRows; ++step) {
            const QModelIndex index = model.index((step + 1) % skinRows, 0);
            view->setPixmap(index.data(Qt::DecorationRole).value<QPixmap>());
            caption->setText(index.data(Qt::DisplayRole).toString());
            frame.render(&image);
        }
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetItemsProcessed(state.iterations() * skinRows);
}
BENCHMARK(BM_ImageViewAndLabelSteps)->Unit(benchmark::kMillisecond);

void BM_SelectDefaultPageWidget(benchmark::State& state)
{
    const int keys = int(state.range(0));
    // Every owner shows a Scene Recall page: the selector lists them all.
    const std::unique_ptr<EngineBenchProject> project =
        openProject({20, keys - 20, 1, 1});
    PageModelCoordinator coordinator(theStation(), project->engine());
    for (auto _ : state) {
        SelectDefaultPageWidget widget(&coordinator);
        widget.refresh();
        benchmark::DoNotOptimize(widget.objectBox()->count());
    }
    state.counters["keys"] = double(coordinator.keysShowingTemplate(PageType::SceneRecall).size());
}
BENCHMARK(BM_SelectDefaultPageWidget)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
