// The patch page on a real engine: the universe list follows and drives the shown universe,
// rests of a fixture drag on a row select it, rows are greyed where the painter's fixtures
// cannot go and are drawn indented with a bar while several owners show; the usage line; the
// page's splitter and tool bar; discovery by universe type through recording helper runners,
// with the controller question first and a universe removed meanwhile.
#include "patch_test.h"

#include "patch/patch_universe_item_delegate.h"
#include "patch/patch_universe_list_view.h"
#include "patch/patch_usage_widget.h"
#include "patch/patch_view.h"
#include "patch/patch_widget.h"
#include "patch/tovik_universe_patch_model.h"

#include "models/item_model_engine_services.h"
#include "models/tovik_universe_proxy_model.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"

#include "property_models/model_helper_runners.h"

#include "widgets/util/fixture_id_mime_data.h"
#include "widgets/util/fixture_model_key_mime_data.h"
#include "widgets/util/patch_records_mime_data.h"

#include "appengine/patch_usage.h"
#include "appengine/universe_name_cache.h"
#include "appengine/usage_tracker.h"

#include "operations/universe_operations.h"

#include "model/controller.h"
#include "model/universe.h"

#include "zelkor_widgets/action_tool_tip.h"
#include "zelkor_widgets/elided_label.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QKeySequence>
#include <QPainter>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

using namespace PatchTest;

struct HelperRun
{
    ModelHelperKind kind;
    ModelHelperTarget target;
};

class PatchPageTest : public PatchEngineTest
{
protected:
    void registerServices() override
    {
        PatchEngineTest::registerServices();
        registerPlanEditorEngineServices();
        registerItemModelEngineServices();
    }

    void SetUp() override
    {
        PatchEngineTest::SetUp();
        addProjectController();
        // The selection reaches the patch model as the engine's dispatch would hand it on.
        QObject::connect(selection, &SelectionManager::selectionChanged, model,
                         [this](const IdChangeSet& deselected, const IdChangeSet& selected) {
                             model->onSelectionChanged(deselected, selected);
                         });
        page = std::make_unique<PatchWidget>(*engine);
        page->resize(900, 400);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        list = page->universeList();
    }
    void TearDown() override
    {
        for (const ModelHelperKind kind :
             {ModelHelperKind::AssignController, ModelHelperKind::RdmDiscovery,
              ModelHelperKind::DaliDiscovery})
            ModelHelperRunners::set(kind, nullptr);
        page.reset();
        PatchEngineTest::TearDown();
    }

    QModelIndex rowOf(std::uint32_t universe) const
    {
        return ArchiveObjectModel::indexForObjectId(list->model(), universe);
    }
    QPoint centreOf(std::uint32_t universe) const
    {
        return list->visualRect(rowOf(universe)).center();
    }
    void recordRunner(ModelHelperKind kind, std::function<void()> effect = {})
    {
        ModelHelperRunners::set(
            kind, [this, kind, effect](TovikAppEngine&, const ModelHelperTarget& target) {
                runs.push_back({kind, target});
                if (effect)
                    effect();
            });
    }
    void setSerial(const QString& serial)
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectPtr<Controller>::edit(0)->setSerialNumber(0, serial);
        transaction.commit();
    }
    // The project's controller (object 0), which the usage and the serial number are read from.
    void addProjectController()
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(7);
        controller->setUserId(UserObjectId(1, QString()));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Controller>(), id, controller);
        transaction.commit();
        ASSERT_EQ(id, 0u);
    }
    // Enters the list with the payload and moves to the universe's row.
    bool dragOver(const QMimeData& data, std::uint32_t universe)
    {
        const QPoint at = centreOf(universe);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &move);
        return enter.isAccepted();
    }
    void leaveDrag()
    {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(list->viewport(), &leave);
    }

    std::unique_ptr<PatchWidget> page;
    PatchUniverseListView* list = nullptr;
    std::vector<HelperRun> runs;
};

TEST_F(PatchPageTest, ListSelectsTheUniverseAndFollowsTheShownOne)
{
    const std::uint32_t first = emptyUniverse();
    const std::uint32_t second = emptyUniverse();
    const std::uint32_t artNet = universeOf(OutputDriverType::ArtNet);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->groupingRole(), 267);
    ASSERT_TRUE(rowOf(artNet).isValid());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(second));
    processEvents();
    EXPECT_TRUE(selection->isSelected(30, second));
    EXPECT_EQ(model->universeId(), second);
    EXPECT_EQ(list->selectionModel()->selectedIndexes(), QModelIndexList{rowOf(second)});

    // Shown from elsewhere: the row follows.
    selectUniverses({artNet});
    EXPECT_EQ(list->selectionModel()->selectedIndexes(), QModelIndexList{rowOf(artNet)});
    model->setUniverse(first);
    EXPECT_EQ(list->selectionModel()->selectedIndexes(), QModelIndexList{rowOf(first)});
    emit model->universeChanged(-1);
    EXPECT_TRUE(list->selectionModel()->selectedIndexes().isEmpty());
    // The timer with nothing pending does nothing.
    list->hoverTimer()->start(0);
    QTest::qWait(20);
    EXPECT_TRUE(list->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(model->universeId(), first);
}

TEST_F(PatchPageTest, RestingAFixtureDragOnARowShowsItsUniverse)
{
    const std::uint32_t first = emptyUniverse();
    const std::uint32_t second = emptyUniverse();
    const std::uint32_t third = emptyUniverse();
    selectUniverses({first});
    ASSERT_EQ(model->universeId(), first);
    const FixtureModelKeyMimeData type(addModel(216, 1, 16));

    // On the selected row nothing starts.
    ASSERT_TRUE(dragOver(type, first));
    EXPECT_FALSE(list->hoverTimer()->isActive());
    // A second row, then a third before the timeout: only the third is shown.
    dragOver(type, second);
    EXPECT_TRUE(list->hoverTimer()->isActive());
    QTest::qWait(150);
    dragOver(type, third);
    QTest::qWait(150);
    EXPECT_EQ(model->universeId(), first);
    QTest::qWait(200);
    EXPECT_EQ(model->universeId(), third);
    EXPECT_EQ(page->patchView()->gridGeometry().channelCount, 512);
    leaveDrag();

    // Leaving stops a pending switch.
    dragOver(type, second);
    leaveDrag();
    QTest::qWait(300);
    EXPECT_EQ(model->universeId(), third);

    // A universe removed while the drag rests on it is not shown.
    dragOver(type, second);
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::removeObject(30, Archive::ConstObjectPtr<Universe>::find(second));
        transaction.commit();
    }
    processEvents();
    ASSERT_FALSE(rowOf(second).isValid());
    QTest::qWait(300);
    EXPECT_EQ(model->universeId(), third);
    EXPECT_FALSE(selection->isSelected(30, second));
    leaveDrag();
}

TEST_F(PatchPageTest, OneDraggedEntryIsTakenSeveralAreNot)
{
    const std::uint32_t universe = emptyUniverse();
    bitvector records(8);
    records.set(0);
    records.set(1);
    const PatchRecordsMimeData several(records, Archive::INVALID_OBJECT, 0);
    EXPECT_FALSE(dragOver(several, universe));
    leaveDrag();
    const FixtureIdMimeData one(patchedFixture(8, universe, 1));
    EXPECT_TRUE(dragOver(one, universe));
    leaveDrag();
}

TEST_F(PatchPageTest, RowsWhereThePainterCannotPatchAreGreyedButSelectable)
{
    const std::uint32_t dmx = emptyUniverse();
    const std::uint32_t dali = universeOf(OutputDriverType::Dali);
    TovikUniversePatchModel* patchModel = list->universeModel();
    EXPECT_EQ(patchModel->enabledDriverTypes(), 0xFFFF);
    EXPECT_TRUE(rowOf(dali).flags() & Qt::ItemIsEnabled);

    engineFixturePainter(*engine)->startFromLibrary(addModel(216, 1, 16));
    EXPECT_EQ(patchModel->enabledDriverTypes(), 0xFFFF & ~(512 | 1024));
    EXPECT_TRUE(rowOf(dmx).flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(rowOf(dali).flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(rowOf(dali).flags() & Qt::ItemIsSelectable);
    // A drag does not rest on a greyed row.
    const FixtureModelKeyMimeData type(addModel(217, 1, 16));
    dragOver(type, dali);
    EXPECT_FALSE(list->hoverTimer()->isActive());
    leaveDrag();

    engineFixturePainter(*engine)->stopPainting();
    EXPECT_EQ(patchModel->enabledDriverTypes(), 0xFFFF);
    EXPECT_TRUE(rowOf(dali).flags() & Qt::ItemIsEnabled);
}

TEST_F(PatchPageTest, SeveralOwnersIndentEveryRowAndDrawTheBar)
{
    const std::uint32_t dmx = emptyUniverse();
    PatchUniverseItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 120, 34);
    option.palette.setColor(QPalette::AlternateBase, QColor(0x12, 0x34, 0x56));
    const QModelIndex index = rowOf(dmx);
    EXPECT_EQ(delegate.itemTemplate.size, CardStyle::Chip);
    EXPECT_EQ(delegate.sizeHint(option, index).width(), 50);
    EXPECT_EQ(delegate.createItem(option, index).rect, QRectF(option.rect));
    EXPECT_EQ(delegate.createItem(option, index).elideMode, Qt::ElideMiddle);
    option.state |= QStyle::State_Sibling;
    EXPECT_EQ(delegate.createItem(option, index).rect, QRectF(10, 0, 110, 34));

    QImage image(120, 34, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    painter.end();
    EXPECT_EQ(image.pixelColor(5, 17), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(image.pixelColor(7, 17), QColor(0x12, 0x34, 0x56));
    EXPECT_NE(image.pixelColor(9, 17), QColor(0x12, 0x34, 0x56));
}

TEST_F(PatchPageTest, ListIsWideEnoughForEveryNameAndOwner)
{
    const std::uint32_t dmx = emptyUniverse();
    std::uint32_t first = Archive::INVALID_OBJECT;
    std::uint32_t eleventh = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(project->databaseId());
        first = PendaxOperations::createUniverse(0, {OutputDriverType::ArtNet, 1});
        eleventh = PendaxOperations::createUniverse(0, {OutputDriverType::ArtNet, 11});
        transaction.commit();
    }
    for (int i = 0; i < 6; ++i)
        universeOf(OutputDriverType::Sacn);
    // A short page, as below the plan, so the list scrolls.
    page->resize(900, 160);
    processEvents();
    ASSERT_TRUE(rowOf(first).isValid());
    ASSERT_TRUE(rowOf(eleventh).isValid());
    ASSERT_EQ(rowOf(first).data().toString(), QStringLiteral("0/0/1 (1)"));
    ASSERT_EQ(rowOf(eleventh).data().toString(), QStringLiteral("0/0/11 (11)"));

    const auto* delegate = static_cast<const PatchUniverseItemDelegate*>(list->itemDelegate());
    for (const std::uint32_t universe : {dmx, first, eleventh}) {
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualRect(rowOf(universe));
        option.state |= QStyle::State_Sibling;
        const CardStyle card = delegate->createItem(option, rowOf(universe));
        EXPECT_FALSE(card.titleElided()) << card.title.toStdString() << " in "
                                         << option.rect.width() << " pixels";
    }
    // The owner headings fit as well.
    const QString owner = rowOf(first).data(267).toString();
    EXPECT_EQ(owner, QStringLiteral("Art-Net"));
    EXPECT_GE(list->viewport()->width(), QFontMetrics(list->font()).horizontalAdvance(owner));
}

TEST_F(PatchPageTest, UsageLineGivesUsedTotalAndPercent)
{
    const std::uint32_t universe = emptyUniverse();
    for (const std::uint16_t address : {1, 101, 201})
        patchedFixture(100, universe, address);
    const auto capacity = [this](std::uint32_t channels) {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectPtr<Controller>::edit(0)->setCapacity(channels);
        transaction.commit();
        engine->patchUsage().refresh();
    };
    capacity(1024);
    ASSERT_EQ(engine->patchUsage().used(), 300u);
    PatchUsageWidget* usage = page->usageWidget();
    EXPECT_EQ(usage->text(), QStringLiteral("Used 300 of 1024 channel(s) (29%)"));
    capacity(0);
    if (engine->patchUsage().total() == 0)
        EXPECT_EQ(usage->text(), QStringLiteral("Used 300 channel(s)"));
}

TEST_F(PatchPageTest, SplitterAndToolBarInTheirOrder)
{
    QSplitter* splitter = page->splitter();
    EXPECT_FALSE(splitter->childrenCollapsible());
    EXPECT_EQ(splitter->count(), 2);
    // The list keeps its 120 pixels; the grid takes the rest.
    EXPECT_EQ(splitter->sizes().front(), 120);
    EXPECT_GT(splitter->sizes().back(), 600);
    const QList<QToolBar*> bars = splitter->widget(1)->findChildren<QToolBar*>();
    ASSERT_EQ(bars.size(), 1);
    const QList<QAction*> actions = bars.front()->actions();
    // Title, spacer, usage, separator, (highlight and separator with live output,) discover,
    // unpatch.
    ASSERT_GE(actions.size(), 6);
    EXPECT_EQ(bars.front()->widgetForAction(actions[0]), page->titleLabel());
    EXPECT_EQ(bars.front()->widgetForAction(actions[2]), page->usageWidget());
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_EQ(actions[actions.size() - 2], page->discoverAction());
    EXPECT_EQ(actions.back(), page->patchView()->actions().unpatchAction);
    EXPECT_EQ(page->titleLabel()->elideMode(), Qt::ElideMiddle);
    EXPECT_EQ(page->patchView()->objectName(), QStringLiteral("patchView"));
}

TEST_F(PatchPageTest, DiscoverFollowsTheUniverseType)
{
    recordRunner(ModelHelperKind::RdmDiscovery);
    recordRunner(ModelHelperKind::DaliDiscovery);
    struct Case
    {
        OutputDriverType type;
        bool visible;
        const char* description;
    };
    const Case cases[] = {
        {OutputDriverType::Dmx, true, "Discover fixtures using RDM"},
        {OutputDriverType::Sacn, false, nullptr},
        {OutputDriverType::ArtNet, true, "Discover fixtures using RDM"},
        {OutputDriverType::Kinet, false, nullptr},
        {OutputDriverType::FqwDmx, true, "Discover fixtures using RDM"},
        {OutputDriverType::Dali, true, "Discover fixtures using DALI discovery"},
    };
    QAction* discover = page->discoverAction();
    EXPECT_FALSE(discover->isVisible());
    for (const Case& c : cases) {
        const std::uint32_t universe = universeOf(c.type);
        model->setUniverse(universe);
        EXPECT_EQ(discover->isVisible(), c.visible) << int(c.type);
        if (c.description) {
            EXPECT_EQ(discover->text(), QStringLiteral("Discover..."));
            EXPECT_EQ(discover->toolTip(),
                      makeActionToolTip(QStringLiteral("Discover..."), QKeySequence(),
                                        QString::fromUtf8(c.description)))
                << int(c.type);
            EXPECT_TRUE(discover->isEnabled());
        }
    }
    // Without the helper the action shows but is disabled and says so.
    ModelHelperRunners::set(ModelHelperKind::RdmDiscovery, nullptr);
    model->setUniverse(emptyUniverse());
    EXPECT_TRUE(discover->isVisible());
    EXPECT_FALSE(discover->isEnabled());
    EXPECT_EQ(discover->toolTip(), ModelHelperRunners::unavailableText());
    setSerial(QStringLiteral("T-1"));
    page->discover();
    EXPECT_TRUE(runs.empty());
}

TEST_F(PatchPageTest, DiscoveryAsksForAControllerFirst)
{
    const std::uint32_t universe = emptyUniverse();
    model->setUniverse(universe);
    recordRunner(ModelHelperKind::RdmDiscovery);
    // Closed without assigning: no discovery.
    recordRunner(ModelHelperKind::AssignController);
    page->discover();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, ModelHelperKind::AssignController);
    EXPECT_EQ(runs[0].target.title,
              QStringLiteral("There is no Tessaro Control assigned to the project"));
    EXPECT_EQ(runs[0].target.text, QStringLiteral("Discovery requires a Tessaro Control."));

    // Assigned in the helper: the discovery follows for the shown universe.
    runs.clear();
    recordRunner(ModelHelperKind::AssignController, [this] { setSerial(QStringLiteral("T-1")); });
    page->discover();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].kind, ModelHelperKind::RdmDiscovery);
    EXPECT_EQ(runs[1].target.id, universe);

    // Assigned already: straight to the discovery.
    runs.clear();
    page->discover();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, ModelHelperKind::RdmDiscovery);
}

TEST_F(PatchPageTest, UniverseRemovedWhileTheControllerIsAssignedStartsNothing)
{
    const std::uint32_t universe = emptyUniverse();
    model->setUniverse(universe);
    recordRunner(ModelHelperKind::RdmDiscovery);
    recordRunner(ModelHelperKind::AssignController, [this, universe] {
        setSerial(QStringLiteral("T-2"));
        Archive::EditTransaction transaction(project->databaseId());
        Archive::removeObject(30, Archive::ConstObjectPtr<Universe>::find(universe));
        transaction.commit();
    });
    page->discover();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, ModelHelperKind::AssignController);
}

TEST_F(PatchPageTest, TitleFollowsRenamesOfTheShownUniverseOnly)
{
    const std::uint32_t shown = emptyUniverse();
    const std::uint32_t other = emptyUniverse();
    model->setUniverse(shown);
    const QString name = engine->universeNameCache().fullName(shown);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(page->titleLabel()->text(), name);
    page->titleLabel()->setText(QStringLiteral("stale"));
    emit engine->universeNameCache().universeNameChanged(other);
    EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("stale"));
    emit engine->universeNameCache().universeNameChanged(shown);
    EXPECT_EQ(page->titleLabel()->text(), name);

    // A style change loads the discover icon again.
    QSignalSpy changed(page->discoverAction(), &QAction::changed);
    QEvent style(QEvent::StyleChange);
    QCoreApplication::sendEvent(page.get(), &style);
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
