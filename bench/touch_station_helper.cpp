// "Configure Device Interface" over an engine activated on a project of 30 spaces, space groups
// spread over them, 40 tag sets and 100 touch stations, "Standard" in the theme library:
// - opening it, the wait between "Edit interface..." and the first painted page (the helper made
//   for the stations, its start with the working copy and the eleven pages, shown and painted
//   once): goals, doubling the stations (50 -> 100) at most 2 times the time, doubling the groups
//   (500 -> 1,000) at most 2.2 times;
// - finishing it for 100 stations with the theme, the default skin, the tag skins, a page set and
//   the access code changed (Finish on the settings page: the three writes inside the helper's
//   undo scope and the fold) against the same landed commands pushed directly inside a helper
//   undo scope of the same engine and folded: at most 1.5 times;
// - undoing and redoing the folded step: doubling the stations (50 -> 100) at most 2 times.
#include "support/touch_station_bench_project.h"

#include "helpers/touch_station/active_fixture_page_templates.h"
#include "helpers/touch_station/configure_touch_station_helper.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/tagged_skins_model.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "property_models/touch_station_property_model.h"

#include "widgets/util/helper/helper_undo_manager.h"

#include "commands/set_property_command.h"
#include "commands/set_touch_station_tagged_skin_map_command.h"
#include "commands/tovik_undo_manager.h"

#include "operations/station_page_operations.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace TouchStationBench;
using Helper = ConfigureTouchStationHelper;
using PageType = Touch::PageTemplateType;

// The stations hold an older revision of "Standard", so that writing the theme changes them.
void holdAnOlderTheme(WorkingCopyProject& ground)
{
    const bitvector stations = ground.stations(stationCount);
    Archive::EditTransaction transaction(ground.dbId());
    for (const std::size_t id : Zelkor::setBitIds(stations))
        Archive::editObject<TouchStation>(std::uint32_t(id))->setTheme({standardTheme(), 0});
    transaction.commit();
}

// Counts the failures the writes report: a failed write would be quick.
struct ReportedFailures
{
    ReportedFailures()
    {
        ArchiveCommand::archiveErrorHandler =
            [this](const QString&, const Archive::archive_exception&) { ++count; };
        ArchiveCommand::errorHandler = [this](const QString&) { ++count; };
    }
    ~ReportedFailures()
    {
        ArchiveCommand::archiveErrorHandler = {};
        ArchiveCommand::errorHandler = {};
    }
    int count = 0;
};

std::map<std::uint32_t, Touch::SkinId> changedTagSkins(const WorkingCopyProject& ground)
{
    return {{ground.tags()[0], 0}, {ground.tags()[2], 1}};
}

// The page set change: colour override pages for the first space below the project space.
void changePages(PageModelCoordinator& pages, const WorkingCopyProject& ground)
{
    pages.activeTemplates()->setPageTemplateActive(
        Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, ground.spaces()[1]),
        PageType::ColourOverride, true);
    pages.storeCurrentPageSet();
}

void changeSettings(TouchStationPropertyModel& properties)
{
    properties.setValue(TouchStationPropertyModel::AccessCodeRequired, true);
    properties.setValue(TouchStationPropertyModel::AccessCode, QStringLiteral("0042"));
}

// The helper open for the stations on its settings page, every change made and not yet written.
std::unique_ptr<Helper> changedHelper(WorkingCopyProject& ground, int stations)
{
    auto helper = Helper::createForStations(ground.stations(stations), ground.engine(), nullptr);
    helper->open();
    if (!helper->isVisible())
        return nullptr;
    ThemeModelCoordinator* themes = helper->themeCoordinator();
    themes->setThemeId(standardTheme());
    themes->setDefaultSkin(1);
    themes->setSkinTagSet(ground.tagSets()[0]);
    for (const auto& [tag, skin] : changedTagSkins(ground))
        themes->taggedSkins()->setTagSkin(tag, skin);
    changePages(*helper->pageCoordinator(), ground);
    changeSettings(*helper->propertyModel());
    helper->showPage(Helper::SelectProjectPagesPageId);
    helper->showPage(Helper::StationSettingsPageId);
    return helper;
}

// Arguments: groups, stations.
void BM_OpenHelper(benchmark::State& state)
{
    WorkingCopyProject& ground = project(int(state.range(0)));
    const bitvector stations = ground.stations(int(state.range(1)));
    for (auto _ : state) {
        auto helper = Helper::createForStations(stations, ground.engine(), nullptr);
        helper->open();
        if (!helper->isVisible()) {
            state.SkipWithError("the helper did not open");
            break;
        }
        helper->repaint();
        state.PauseTiming();
        helper->reject();
        helper.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHelper)
    ->Args({500, 100})
    ->Args({1000, 100})
    ->Args({1000, 50})
    ->Unit(benchmark::kMillisecond);

// Finish on the settings page: theme, skins, pages and settings written, the scope folded.
void BM_FinishHelper(benchmark::State& state)
{
    WorkingCopyProject& ground = project(1000);
    holdAnOlderTheme(ground);
    QUndoStack& stack = ground.stack();
    ReportedFailures failures;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Helper> helper = changedHelper(ground, stationCount);
        if (!helper) {
            state.SkipWithError("the helper did not open");
            break;
        }
        const int steps = stack.count();
        state.ResumeTiming();
        helper->finishButton()->click();
        state.PauseTiming();
        if (stack.count() != steps + 1) {
            state.SkipWithError("Finish left no undo step");
            break;
        }
        stack.undo();
        stack.clear();
        helper.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (failures.count > 0)
        state.SkipWithError("a write failed");
}
BENCHMARK(BM_FinishHelper)->Unit(benchmark::kMillisecond);

// The same landed commands pushed directly inside a helper undo scope and folded.
void BM_FinishReference(benchmark::State& state)
{
    WorkingCopyProject& ground = project(1000);
    holdAnOlderTheme(ground);
    TovikAppEngine& engine = ground.engine();
    const bitvector stations = ground.stations(stationCount);
    PageModelCoordinator pages(stations, engine);
    changePages(pages, ground);
    const PendaxOperations::PageSetList pageSets = pages.pageSets();
    const std::map<std::uint32_t, Touch::SkinId> tagSkins = changedTagSkins(ground);
    using ThemeCommand =
        SetPropertyCommand<TouchStation, TouchStation::ThemeKey, const TouchStation::ThemeKey&>;
    QUndoStack& stack = ground.stack();
    ReportedFailures failures;
    for (auto _ : state) {
        state.PauseTiming();
        auto scope = std::make_unique<HelperUndoManager>(engine);
        scope->setText(QStringLiteral("Configure Device Interface"));
        scope->begin();
        auto properties = std::make_unique<TouchStationPropertyModel>(stations, engine);
        properties->setValue(TouchStationPropertyModel::DefaultSkin, 1);
        properties->setValue(TouchStationPropertyModel::SkinTagSet, ground.tagSets()[0]);
        changeSettings(*properties);
        const int steps = stack.count();
        state.ResumeTiming();
        TovikUndoManager& undo = ground.undoManager();
        auto theme = std::make_unique<ThemeCommand>(
            stations, TouchStation::ThemeKey(standardTheme(), 1u), &TouchStation::getTheme,
            QStringLiteral("Set Theme"), &TouchStation::setTheme, true, -1);
        undo.push(theme);
        auto skins = std::make_unique<SetTouchStationTaggedSkinMapCommand>(stations, tagSkins);
        undo.push(skins);
        properties->apply();
        {
            Archive::EditTransaction transaction(ground.dbId());
            PendaxOperations::setStationPages(stations, pageSets);
            transaction.commit();
        }
        scope->finish(HelperLeaveReason::Finish);
        state.PauseTiming();
        if (stack.count() != steps + 1) {
            state.SkipWithError("the scope left no undo step");
            break;
        }
        stack.undo();
        stack.clear();
        properties.reset();
        scope.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (failures.count > 0)
        state.SkipWithError("a write failed");
}
BENCHMARK(BM_FinishReference)->Unit(benchmark::kMillisecond);

// Argument: stations. Undo and redo of the folded step of a Finish.
void BM_UndoRedoFinished(benchmark::State& state)
{
    WorkingCopyProject& ground = project(1000);
    holdAnOlderTheme(ground);
    QUndoStack& stack = ground.stack();
    ReportedFailures failures;
    const int steps = stack.count();
    std::unique_ptr<Helper> helper = changedHelper(ground, int(state.range(0)));
    if (!helper) {
        state.SkipWithError("the helper did not open");
        return;
    }
    helper->finishButton()->click();
    helper.reset();
    QCoreApplication::processEvents();
    if (stack.count() != steps + 1 || failures.count > 0) {
        state.SkipWithError("Finish left no undo step");
        return;
    }
    for (auto _ : state) {
        stack.undo();
        stack.redo();
    }
    stack.undo();
    stack.clear();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_UndoRedoFinished)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
