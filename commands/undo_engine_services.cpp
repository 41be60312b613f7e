#include "commands/undo_engine_services.h"

#include "commands/canvas_nudge_commands.h"
#include "commands/import_media_clip_command.h"
#include "commands/offset_fixture_instance_position_command.h"
#include "commands/offset_scene_position_command.h"
#include "commands/offset_station_position_command.h"
#include "commands/tovik_undo_manager.h"

#include "widgets/painter_widget.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <memory>

namespace {

constexpr int undoManagerMember = 20;
// The deactivation step that drops the undo history of the closed project.
constexpr int clearUndoHistoryStep = 37;

class UndoManagerService : public EngineService
{
public:
    void detach(int step) override
    {
        if (step != clearUndoHistoryStep)
            return;
        if (QUndoStack* stack = m_manager.activeStack())
            stack->clear();
    }
    void refreshThemeIcons() override { m_manager.updateIcons(); }
    QObject* object() override { return &m_manager.group(); }
    TovikUndoManager& manager() { return m_manager; }

private:
    TovikUndoManager m_manager;
};

} // namespace

void registerUndoEngineServices()
{
    // The painter panel lies below the commands and reaches its media import through this.
    PainterWidget::setMediaImport(&ImportMediaClipCommand::importFiles);
    // The canvas nudges selected fixture instances with the offset command. The command has no
    // text of its own; the nudge names its step as the scene and station nudges name theirs.
    CanvasNudgeCommands::setMaker(4, [](TovikAppEngine&, const bitvector& instances,
                                        const QPointF& offset) {
        auto command = std::make_unique<OffsetFixtureInstancePositionCommand>(instances, offset);
        command->setText(QCoreApplication::translate("QObject", "Set Fixture Position"));
        return std::unique_ptr<ArchiveCommand>(std::move(command));
    });
    // ... selected scenes with theirs, and selected stations with theirs.
    CanvasNudgeCommands::setMaker(
        48, [](TovikAppEngine&, const bitvector& scenes, const QPointF& offset) {
            return std::unique_ptr<ArchiveCommand>(
                std::make_unique<OffsetScenePositionCommand>(scenes, offset));
        });
    CanvasNudgeCommands::setMaker(
        50, [](TovikAppEngine&, const bitvector& stations, const QPointF& offset) {
            return std::unique_ptr<ArchiveCommand>(
                std::make_unique<OffsetStationPositionCommand>(stations, offset));
        });
    EngineServiceFactories::set(undoManagerMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<UndoManagerService>());
    });
}

TovikUndoManager* engineUndoManager(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<UndoManagerService>(undoManagerMember);
    return service ? &service->manager() : nullptr;
}
