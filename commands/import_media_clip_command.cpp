#include "commands/import_media_clip_command.h"

#include "commands/object_created_event.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "components/lx_engine/playback/media_video_reader.h"
#include "operations/capacity_checks.h"
#include "operations/media_clip_operations.h"
#include "project/pendax_project_resource_manager.h"
#include "project/resource_kind.h"

#include "model/media_clip.h"
#include "model/programming/preset_template_state.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_recordings.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "zelkor_core/app/selection_manager.h"
#include "zelkor_core/resource_manager.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <memory>
#include <stdexcept>

namespace {

// The media clip capacity of a project.
constexpr std::size_t mediaClipCapacity = 256;

Archive::ArrayId mediaClipArray()
{
    return getArrayIdForType<MediaClip>();
}

// Whether the file is to be left out of the import.
bool skipFile(const QString& path, const ResourceManager* resources)
{
    if (!QFile::exists(path))
        return true;
    MediaVideoReader reader;
    if (!reader.open(path))
        return true;
    reader.close();
    if (!resources)
        return false;
    const QUuid present = resources->uuidForFile(path);
    return !present.isNull() && resources->contains(present, MediaClipResource);
}

} // namespace

ImportMediaClipCommand::ImportMediaClipCommand(TovikAppEngine& engine, const QStringList& paths)
    : TovikUndoCommand(tr("Import Media"), engine), m_paths(paths),
      m_createdClips(mediaClipCapacity)
{
}

ImportMediaClipCommand::~ImportMediaClipCommand() = default;

void ImportMediaClipCommand::importFiles(TovikAppEngine& engine, const QStringList& paths)
{
    TovikUndoManager* manager = engineUndoManager(engine);
    if (!manager)
        return;
    auto command = std::make_unique<ImportMediaClipCommand>(engine, paths);
    manager->push(command);
}

bool ImportMediaClipCommand::prepare()
{
    const auto resources = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
        PendaxProjectResourceManager::fixedId);
    QStringList kept;
    // The contents kept so far: a copy of a file chosen before it is the same medium.
    QSet<QByteArray> keptContents;
    for (const QString& path : m_paths) {
        if (skipFile(path, resources.get()))
            continue;
        const QByteArray content = ResourceManager::hashOfFile(path);
        if (keptContents.contains(content))
            continue;
        keptContents.insert(content);
        kept << path;
    }
    m_paths = kept;
    if (m_paths.isEmpty())
        return false;
    return PendaxOperations::checkMediaCapacity(std::uint64_t(m_paths.size()));
}

void ImportMediaClipCommand::doRedo()
{
    if (state == 0)
        createClips();
    else
        Archive::applyEditUndoData(m_undoData);
    m_undoData = Archive::capturePendingEdits();
}

void ImportMediaClipCommand::doUndo()
{
    Archive::applyEditUndoData(m_undoData);
    m_undoData = Archive::capturePendingEdits();
}

void ImportMediaClipCommand::createClips()
{
    auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
        PendaxProjectResourceManager::fixedId);
    auto presets = Archive::ObjectPtr<PresetTemplateState>::edit(PresetTemplateState::fixedId);
    if (!resources || !presets)
        throw std::runtime_error("the project has no resource manager or preset template map");
    PresetTemplates::PresetTemplateId key = nextFreePresetKey(*presets);
    for (const QString& path : m_paths) {
        PendaxOperations::MediaClipUndoData record;
        PendaxOperations::createMediaClip(path, QString(), *resources, record);
        const auto clip = Archive::ConstObjectPtr<MediaClip>::findCurrent(record.clipId);
        presets->templateIds[clip->resourceId()] = key++;
        m_createdClips.set(record.clipId);
    }
}

void ImportMediaClipCommand::beforeExecute()
{
    if (state != 1)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectMediaClips(m_createdClips, SelectionManager::Deselect);
}

void ImportMediaClipCommand::afterCommit()
{
    if (state != 0)
        return;
    // The new clips alone: other kinds leave the selection and the panels turn to the clips.
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectMediaClips(m_createdClips, SelectionManager::ClearAndSelect);
    QCoreApplication::postEvent(engine.applicationObject() ? engine.applicationObject()
                                                           : QCoreApplication::instance(),
                                new ObjectCreatedEvent(mediaClipArray(), m_createdClips));
}
