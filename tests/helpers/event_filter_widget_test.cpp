// The schedule's colours and filter panel on an activated project: tag sets take their own colour
// or the palette in asking order and keep it, events take the colour of what they activate (the
// default for anything missing), the check rows read the view state and only report clicks, and
// the panel hides its tag part without schedulable tag sets and keeps its splitter in the view
// state.
#include "schedule_views_project.h"

#include "helpers/checked_visible_spaces_model.h"
#include "helpers/checked_visible_tag_set_model.h"
#include "helpers/event_filter_widget.h"
#include "helpers/schedule_colour_scheme.h"
#include "helpers/schedule_space_delegate.h"
#include "helpers/schedule_tag_set_delegate.h"

#include "appengine/selection_engine_services.h"
#include "appengine/space_meta_data.h"
#include "models/item_model_engine_services.h"
#include "models/space_model.h"
#include "models/tags/engine_tag_model.h"
#include "operations/tag_set_builder.h"

#include "model/programming/scene.h"
#include "model/programming/schedule_view_state.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "scheduling/scheduling_event.h"

#include "archive/array_change_signal.h"
#include "archive/array_transponder.h"
#include "archive/object_access.h"

#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class ScheduleFilterTest : public ScheduleViewsTest::ScheduleViewsProject
{
protected:
    void registerServices() override
    {
        registerSelectionEngineServices();
        registerItemModelEngineServices();
        registerTagEngineServices();
    }

    void SetUp() override
    {
        ScheduleViewsProject::SetUp();
        for (const Archive::ArrayId arrayId : {45, 46, 47}) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
            transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
                pending.push_back(signal);
            };
            transponders.push_back(std::move(transponder));
        }
    }

    void TearDown() override
    {
        transponders.clear();
        ScheduleViewsProject::TearDown();
    }

    // Hands the space, tag-set and tag changes to the engine, in that order, as the program's
    // transponders do.
    void deliver()
    {
        QCoreApplication::processEvents();
        std::stable_sort(pending.begin(), pending.end(), [](const auto& left, const auto& right) {
            return left.arrayId < right.arrayId;
        });
        const std::vector<Archive::ArrayChangeSignal> batch = std::move(pending);
        pending.clear();
        for (const Archive::ArrayChangeSignal& signal : batch) {
            if (signal.arrayId == 45)
                engine->onSpacesChanged(signal);
            else if (signal.arrayId == 46)
                engine->onTagSetsChanged(signal);
            else
                engine->onTagsChanged(signal);
        }
    }

    // A tag set of the kind with the given colour field; its first tag in firstTag.
    Archive::ObjectId addTagSet(TagSet::Type kind, std::uint32_t colour,
                                std::uint32_t* firstTag = nullptr)
    {
        const Archive::ObjectId id = ScheduleViewsProject::addTagSet(kind, colour);
        const auto& tags = Archive::ConstObjectPtr<TagSet>::find(id)->tagIds();
        if (firstTag != nullptr && !tags.empty())
            *firstTag = tags.front();
        deliver();
        return id;
    }

    Archive::ObjectId addScene(std::uint32_t spaceId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(Scene::Static);
            scene->setLocation(SpaceLocation(spaceId, QPointF()));
            Archive::addObject(getArrayIdForType<Scene>(), id, scene);
        });
        return id;
    }

    Archive::ObjectId addEvent(std::uint32_t targetType, std::uint32_t targetId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
            event->setTargetType(targetType);
            event->setTargetId(targetId);
            Archive::addObject(getArrayIdForType<Tovik::SchedulingEvent>(), id, event);
        });
        return id;
    }

    static Archive::ConstObjectPtr<ScheduleViewState> viewState()
    {
        return Archive::ConstObjectPtr<ScheduleViewState>::find(ScheduleViewState::singletonId);
    }

    void setViewState(const std::function<void(ScheduleViewState&)>& change)
    {
        edit([&] {
            auto state =
                Archive::ObjectPtr<ScheduleViewState>::edit(ScheduleViewState::singletonId);
            ASSERT_TRUE(state);
            change(*state);
        });
    }

    std::unique_ptr<EventFilterWidget> createFilter()
    {
        return std::make_unique<EventFilterWidget>(engineTagModel(*engine),
                                                   engineSpaceModel(*engine), &colours);
    }

    ScheduleColourScheme colours{nullptr};
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> transponders;
    std::vector<Archive::ArrayChangeSignal> pending;
};

const std::vector<QColor> palette = {QColor(0xee, 0x1c, 0x25), QColor(0xf5, 0x82, 0x25),
                                     QColor(0xfe, 0xf1, 0x02), QColor(0x70, 0xbe, 0x44),
                                     QColor(0x03, 0xa4, 0x5e), QColor(0x00, 0xac, 0xac),
                                     QColor(0x04, 0x65, 0xb2), QColor(0x21, 0x40, 0x9a),
                                     QColor(0x59, 0x2f, 0x93), QColor(0xa3, 0x21, 0x8e)};

TEST_F(ScheduleFilterTest, TagSetsTakeThePaletteInAskingOrderAndKeepTheirColour)
{
    std::vector<Archive::ObjectId> sets;
    for (int i = 0; i < 11; ++i)
        sets.push_back(addTagSet(TagSet::Type::Custom, 0));
    // Asked back to front: the order of asking decides, not the ids.
    for (int i = 10; i >= 0; --i)
        EXPECT_EQ(colours.tagSetColour(sets[std::size_t(i)]),
                  palette[std::size_t(10 - i) % palette.size()])
            << i;
    EXPECT_EQ(colours.tagSetColour(sets[10]), palette[0]);
    EXPECT_EQ(colours.tagSetColour(sets[0]), palette[0]);

    // Clearing forgets the colours but the palette goes on.
    colours.clearTagSetColours();
    EXPECT_EQ(colours.tagSetColour(sets[5]), palette[1]);
}

TEST_F(ScheduleFilterTest, OwnColoursAreOpaqueAndOnlyZeroMeansNone)
{
    const Archive::ObjectId black = addTagSet(TagSet::Type::Custom, 0xFF000000u);
    const Archive::ObjectId transparentRed = addTagSet(TagSet::Type::Custom, 0x00FF0000u);
    EXPECT_EQ(colours.tagSetColour(black), QColor(Qt::black));
    EXPECT_EQ(colours.tagSetColour(transparentRed), QColor(Qt::red));
    // Neither used a palette colour.
    EXPECT_EQ(colours.tagSetColour(addTagSet(TagSet::Type::Custom, 0)), palette[0]);
    // A missing tag set gets the default and takes no palette colour.
    EXPECT_FALSE(colours.tagSetColour(3999).isValid());
    EXPECT_EQ(colours.tagSetColour(addTagSet(TagSet::Type::Custom, 0)), palette[1]);
}

TEST_F(ScheduleFilterTest, EventsTakeTheColourOfWhatTheyActivate)
{
    ScheduleColourScheme scheme(engineSpaceMetaData(*engine));
    std::uint32_t tag = Archive::INVALID_OBJECT;
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom, 0xFF102030u, &tag);
    ASSERT_NE(tag, Archive::INVALID_OBJECT);
    const Archive::ObjectId space = addSpace(Archive::INVALID_OBJECT, QPointF(), QPolygonF());
    deliver();
    ASSERT_TRUE(engineSpaceMetaData(*engine)->colour(space).isValid());
    const Archive::ObjectId scene = addScene(space);

    EXPECT_EQ(scheme.eventColour(addEvent(Tovik::SchedulingEvent::tagTarget, tag)),
              scheme.tagSetColour(tagSet));
    EXPECT_EQ(scheme.eventColour(addEvent(Tovik::SchedulingEvent::tagTarget, tag)),
              QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(scheme.eventColour(addEvent(Tovik::SchedulingEvent::sceneTarget, scene)),
              engineSpaceMetaData(*engine)->colour(space));

    // Bad input: a missing tag, scene or event, another kind of target.
    for (const Archive::ObjectId event :
         {addEvent(Tovik::SchedulingEvent::tagTarget, 799),
          addEvent(Tovik::SchedulingEvent::sceneTarget, 999),
          addEvent(Tovik::SchedulingEvent::tagTarget, Archive::INVALID_OBJECT), addEvent(45, space),
          Archive::ObjectId(999)})
        EXPECT_FALSE(scheme.eventColour(event).isValid()) << event;
}

TEST_F(ScheduleFilterTest, CheckRowsReadTheViewStateAndOnlyReportClicks)
{
    QStandardItemModel source;
    for (const int id : {2, 7, 5000}) {
        auto* item = new QStandardItem(QString::number(id));
        item->setData(id, Qt::UserRole);
        item->setData(QColor(Qt::red), Qt::DecorationRole);
        item->setFlags(Qt::NoItemFlags);
        source.appendRow(item);
    }
    CheckedVisibleTagSetModel model;
    model.setSourceModel(&source);
    setViewState([](ScheduleViewState& state) { state.setTagSetVisible(7, true); });

    const auto checkOf = [&](int row) {
        return model.index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
    };
    EXPECT_EQ(checkOf(0), Qt::Unchecked);
    EXPECT_EQ(checkOf(1), Qt::Checked);
    // Beyond the set's size: unchecked.
    EXPECT_EQ(checkOf(2), Qt::Unchecked);
    EXPECT_FALSE(model.index(1, 0).data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEnabled);

    QSignalSpy checked(&model, &AbstractCheckableArchiveObjectModel::checkedStateChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const bitvector before = viewState()->visibleTagSets();
    EXPECT_TRUE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    ASSERT_EQ(checked.count(), 1);
    EXPECT_EQ(checked[0][0].value<Archive::ObjectId>(), 2u);
    EXPECT_TRUE(checked[0][1].toBool());
    // The row is told to re-read; nothing was stored, so it still reads unchecked.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][2].value<QVector<int>>(), QVector<int>{Qt::CheckStateRole});
    EXPECT_EQ(checkOf(0), Qt::Unchecked);
    EXPECT_EQ(viewState()->visibleTagSets(), before);

    // A value that is no check state reads as unchecked.
    EXPECT_TRUE(model.setData(model.index(1, 0), QStringLiteral("x"), Qt::CheckStateRole));
    EXPECT_FALSE(checked[1][1].toBool());
}

TEST_F(ScheduleFilterTest, SpaceRowsFollowTheVisibleSpaces)
{
    QStandardItemModel source;
    auto* item = new QStandardItem(QStringLiteral("space"));
    item->setData(3, Qt::UserRole + 1);
    source.appendRow(item);
    CheckedVisibleSpacesModel model;
    model.setSourceModel(&source);
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    setViewState([](ScheduleViewState& state) { state.setSpaceVisible(3, true); });
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
}

TEST_F(ScheduleFilterTest, WithoutSchedulableTagSetsOnlySceneEventsShow)
{
    auto filter = createFilter();
    filter->resize(300, 600);
    filter->show();
    // The new project holds no schedulable tag set.
    ASSERT_EQ(filter->tagSetModel()->rowCount(), 0);
    EXPECT_FALSE(filter->splitter()->widget(0)->isVisible());
    EXPECT_TRUE(filter->splitter()->widget(1)->isVisible());
    EXPECT_EQ(filter->splitter()->widget(0)->findChild<QLabel*>()->text(),
              QStringLiteral("Tag events"));
    EXPECT_EQ(filter->splitter()->widget(1)->findChild<QLabel*>()->text(),
              QStringLiteral("Scene events"));
    // A schedulable tag set made later shows once the panel is built again.
    addTagSet(TagSet::Type::TypeOfDay, 0);
    QCoreApplication::processEvents();
    ASSERT_GT(filter->tagSetModel()->rowCount(), 0);
    EXPECT_FALSE(filter->splitter()->widget(0)->isVisible());
    auto rebuilt = createFilter();
    rebuilt->show();
    EXPECT_TRUE(rebuilt->splitter()->widget(0)->isVisible());
}

TEST_F(ScheduleFilterTest, CheckingATagSetReportsItAndWritesNothing)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::TypeOfDay, 0);
    QCoreApplication::processEvents();
    auto filter = createFilter();
    QSignalSpy visibility(filter.get(), &EventFilterWidget::tagSetVisibilityChanged);
    CheckedVisibleTagSetModel* model = filter->tagSetModel();
    QModelIndex row;
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->index(i, 0).data(Qt::UserRole).toUInt() == tagSet)
            row = model->index(i, 0);
    }
    ASSERT_TRUE(row.isValid());
    const bitvector before = viewState()->visibleTagSets();
    EXPECT_TRUE(model->setData(row, Qt::Checked, Qt::CheckStateRole));
    ASSERT_EQ(visibility.count(), 1);
    EXPECT_EQ(visibility[0][0].value<Archive::ObjectId>(), tagSet);
    EXPECT_TRUE(visibility[0][1].toBool());
    EXPECT_EQ(viewState()->visibleTagSets(), before);
}

TEST_F(ScheduleFilterTest, SplitterStateIsStoredAndRestored)
{
    addTagSet(TagSet::Type::TypeOfDay, 0);
    QCoreApplication::processEvents();
    QByteArray stored;
    {
        auto filter = createFilter();
        filter->resize(300, 600);
        filter->show();
        QCoreApplication::processEvents();
        filter->splitter()->setSizes({150, 450});
        emit filter->splitter()->splitterMoved(150, 1);
        stored = viewState()->splitterState();
        EXPECT_FALSE(stored.isEmpty());
        EXPECT_EQ(stored, filter->splitter()->saveState());
    }
    auto reopened = createFilter();
    EXPECT_EQ(reopened->splitter()->saveState(), stored);

    // A corrupt state leaves the splitter's own sizes.
    setViewState([](ScheduleViewState& state) { state.setSplitterState("garbage"); });
    auto corrupt = createFilter();
    const QList<int> sizes = corrupt->splitter()->sizes();
    EXPECT_NE(corrupt->splitter()->saveState(), stored);
    EXPECT_EQ(sizes.size(), 2);
}

TEST_F(ScheduleFilterTest, OnlyTagSetRowsAndColouredSpacesGetAStrip)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom, 0xFF336699u);
    QStandardItemModel source;
    // A tag-set row, a tag row with the same id, and a tag set that does not exist.
    for (const auto& [kind, id] : std::vector<std::pair<int, Archive::ObjectId>>{
             {46, tagSet}, {47, tagSet}, {46, Archive::ObjectId(3999)}}) {
        auto* item = new QStandardItem(QStringLiteral("row"));
        item->setData(id, Qt::UserRole);
        item->setData(kind, Qt::UserRole + 1);
        source.appendRow(item);
    }
    ScheduleTagSetDelegate tagSets(&colours);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 44);
    const CardStyle setCard = tagSets.createItem(option, source.index(0, 0));
    EXPECT_TRUE(setCard.options & CardStyle::ShowLeftColourTag);
    EXPECT_EQ(setCard.leftTagBrush.color(), QColor(0x33, 0x66, 0x99));
    for (const int row : {1, 2}) {
        const CardStyle card = tagSets.createItem(option, source.index(row, 0));
        EXPECT_FALSE(card.options & CardStyle::ShowLeftColourTag) << row;
        EXPECT_EQ(card.leftTagBrush.style(), Qt::NoBrush) << row;
    }

    QStandardItemModel spaces;
    for (const QVariant& colour : {QVariant(QColor(Qt::green)), QVariant(QColor()), QVariant()}) {
        auto* item = new QStandardItem(QStringLiteral("space"));
        item->setData(colour, Qt::UserRole + 4);
        spaces.appendRow(item);
    }
    ScheduleSpaceDelegate spaceRows;
    spaceRows.setColourRole(Qt::UserRole + 4);
    const CardStyle green = spaceRows.createItem(option, spaces.index(0, 0));
    EXPECT_EQ(green.size, CardStyle::Compact);
    EXPECT_TRUE(green.options & CardStyle::ShowLeftColourTag);
    EXPECT_EQ(green.leftTagBrush.color(), QColor(Qt::green));
    for (const int row : {1, 2})
        EXPECT_EQ(spaceRows.createItem(option, spaces.index(row, 0)).leftTagBrush.style(),
                  Qt::NoBrush)
            << row;
}

} // namespace
