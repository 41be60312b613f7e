#include "patch_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_view.h"
#include "patch/patch_view_new_fixture_painter.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"

#include "widgets/tovik_gui.h"

#include "widgets/tovik_tab_widget.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "operations/patch_operations.h"
#include "operations/universe_operations.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// The universe the model shows; a DMX universe of controller 0 is made and selected when none
// is.
Archive::ObjectId shownUniverse(TovikAppEngine& engine, PatchModel& model)
{
    if (model.currentUniverse() >= 0 && model.channelCount() > 0)
        return model.universeId();
    Archive::EditTransaction transaction(0);
    const std::uint32_t id = PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 0});
    transaction.commit();
    QCoreApplication::processEvents();
    engine.afterArchiveEdit();
    if (TovikSelectionManager* selection = engineSelectionManager(engine))
        selection->selectUniverse(id, 5);
    QCoreApplication::processEvents();
    return model.universeId();
}

// The first fixtures of the project one after the other from channel 1, the fifth across the
// end of the grid's first row.
void patchFixtures(TovikAppEngine& engine, Archive::ObjectId universe, int columns)
{
    Archive::EditTransaction transaction(0);
    PatchRecordContainer records;
    std::uint32_t address = 0;
    int patched = 0;
    const std::uint32_t fixtureSlots = Archive::arraySlotCount(2);
    for (Archive::ObjectId id = 0; id < fixtureSlots && patched < 6; ++id) {
        if (!Archive::findObject<Fixture>(id))
            continue;
        if (patched == 4)
            address = std::max<std::uint32_t>(address, std::uint32_t(columns) - 2);
        PatchRecordContainer one;
        one.addFixturePatch(id, 0, universe, std::uint16_t(address));
        std::uint32_t channels = 0;
        for (const PatchRecordContainer::Entry& entry : one) {
            channels += entry.channelCount;
            records.insert(entry);
        }
        address += std::max<std::uint32_t>(channels, 1) + 1;
        ++patched;
    }
    TimelineBuilder::OperationsMap rebuilds;
    PendaxOperations::patchFixtures(records, nullptr, rebuilds);
    transaction.commit();
    QCoreApplication::processEvents();
    engine.afterArchiveEdit();
    QCoreApplication::processEvents();
}

// The tab's page that holds the view (the patch page around it).
QWidget* patchPageOf(TovikTabWidget& tabs, QWidget& view)
{
    QWidget* page = &view;
    while (page && tabs.indexOf(page) < 0)
        page = page->parentWidget();
    return page ? page : &view;
}

// The view has no meta-object of its own, so findChild would stop at any scroll area.
PatchView* patchViewOf(QWidget& window)
{
    for (auto* area : window.findChildren<QAbstractScrollArea*>())
        if (auto* view = dynamic_cast<PatchView*>(area))
            return view;
    return nullptr;
}

void sendMouse(QWidget& target, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

// patch-painting.png: the type of the first patched fixture painted as a run of three from the
// second entry's address, over the entries there; the run is then cancelled and painting ended.
bool writePaintingImage(TovikGui& window, TovikAppEngine& engine, PatchModel& model,
                        PatchView& view, TovikTabWidget& tabs, const QString& folder)
{
    FixturePainter* painter = engineFixturePainter(engine);
    if (!painter || model.entries().size() < 2) {
        std::fprintf(stderr, "no fixture painter or patch for patch-painting.png\n");
        return false;
    }
    const auto model0 = Archive::findObject<FixtureModel>(model.entries().front().fixtureModelId);
    if (!model0)
        return false;
    painter->startFromLibrary(model0->spec().key);
    tabs.setCurrentWidget(patchPageOf(tabs, view));
    QCoreApplication::processEvents();
    const std::uint32_t footprint = view.newFixturePainter().footprint();
    const int start = std::next(model.entries().begin())->address;
    QWidget& port = *view.viewport();
    const QPoint from = view.rectForChannel(start).center();
    const QPoint to = view.rectForChannel(start + 2 * int(std::max(footprint, 1u))).center();
    sendMouse(port, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(port, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(port, QEvent::MouseMove, to, Qt::LeftButton);
    QCoreApplication::processEvents();
    const bool written = writeWindowImage(window, folder + QStringLiteral("/patch-painting.png"));
    view.newFixturePainter().cancelRun();
    sendMouse(port, QEvent::MouseButtonRelease, to, Qt::NoButton);
    painter->stopPainting();
    QCoreApplication::processEvents();
    return written;
}

// patch-page.png: the page with an Art-Net universe beside the controller's own, so the list
// shows two owners, and the first patched fixture's type ghosted after the patch.
bool writePageImage(TovikGui& window, TovikAppEngine& engine, PatchModel& model, PatchView& view,
                    const QString& folder)
{
    FixturePainter* painter = engineFixturePainter(engine);
    const auto type =
        model.entries().empty()
            ? Archive::ConstObjectPtr<FixtureModel>()
            : Archive::findObject<FixtureModel>(model.entries().front().fixtureModelId);
    if (!painter || !type) {
        std::fprintf(stderr, "no fixture painter or patch for patch-page.png\n");
        return false;
    }
    {
        Archive::EditTransaction transaction(0);
        PendaxOperations::createUniverse(0, {OutputDriverType::ArtNet, 1});
        PendaxOperations::createUniverse(0, {OutputDriverType::ArtNet, 2});
        transaction.commit();
    }
    QCoreApplication::processEvents();
    engine.afterArchiveEdit();
    QCoreApplication::processEvents();
    painter->startFromLibrary(type->spec().key);
    const int last = model.entries().back().address + int(model.entries().back().channelCount);
    sendMouse(*view.viewport(), QEvent::MouseMove, view.rectForChannel(last + 2).center(),
              Qt::NoButton);
    QCoreApplication::processEvents();
    const bool written = writeWindowImage(window, folder + QStringLiteral("/patch-page.png"));
    painter->stopPainting();
    QCoreApplication::processEvents();
    return written;
}

} // namespace

bool writePatchImages(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    TovikAppEngine* engine = app.engine();
    PatchModel* model = engine ? enginePatchModel(*engine) : nullptr;
    PatchView* view = window ? patchViewOf(*window) : nullptr;
    auto* tabs =
        window ? window->findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"))
               : nullptr;
    if (!model || !view || !tabs || !app.isProjectOpen()) {
        std::fprintf(stderr, "the main window shows no patch view for patch-view.png\n");
        return false;
    }
    tabs->setCurrentWidget(patchPageOf(*tabs, *view));
    QCoreApplication::processEvents();
    const Archive::ObjectId universe = shownUniverse(*engine, *model);
    patchFixtures(*engine, universe, view->gridGeometry().columns);
    if (model->entries().size() >= 2) {
        const auto first = model->entries().begin();
        const auto second = std::next(first);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->rectForChannel(first->address).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view->rectForChannel(second->address).center());
    }
    QCoreApplication::processEvents();
    if (!writeWindowImage(*window, folder + QStringLiteral("/patch-view.png")))
        return false;
    return writePaintingImage(*window, *engine, *model, *view, *tabs, folder) &&
           writePageImage(*window, *engine, *model, *view, folder);
}
