#include "commands/delete_media_clips_command.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "build/build_task.h"
#include "operations/media_clip_operations.h"
#include "operations/pendax_operations.h"
#include "project/pendax_project_resource_manager.h"

#include "model/media_clip.h"
#include "model/object_display_names.h"
#include "model/programming/preset_template_state.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "zelkor_core/app/app_user_interface.h"
#include "zelkor_core/app/selection_manager.h"

#include <stdexcept>

namespace {

bool clipExists(std::size_t clipId)
{
    return bool(Archive::ConstObjectPtr<MediaClip>::find(Archive::ObjectId(clipId)));
}

bool clipInUse(std::size_t clipId)
{
    return !UsageTracker::getMediaClipElements(std::uint32_t(clipId)).empty();
}

} // namespace

DeleteMediaClipsCommand::DeleteMediaClipsCommand(const bitvector& clips, TovikAppEngine& engine)
    : TovikUndoCommand(tr("Delete Media"), engine), m_clips(clips)
{
}

DeleteMediaClipsCommand::~DeleteMediaClipsCommand() = default;

bool DeleteMediaClipsCommand::prepare()
{
    for (auto bit = m_clips.find_first(); bit != bitvector::npos; bit = m_clips.find_next(bit))
        if (!clipExists(bit))
            m_clips.reset(bit);
    if (m_clips.none())
        return false;
    bitvector inUse(m_clips.size());
    for (auto bit = m_clips.find_first(); bit != bitvector::npos; bit = m_clips.find_next(bit))
        if (clipInUse(bit))
            inUse.set(bit);
    if (inUse.none())
        return true;
    return askAboutClipsInUse(inUse);
}

bool DeleteMediaClipsCommand::askAboutClipsInUse(const bitvector& inUse)
{
    AppUserInterface* ui = PendaxOperations::userInterface();
    if (inUse == m_clips) {
        if (ui) {
            const QString message =
                m_clips.count() == 1
                    ? tr("%1 is in use and cannot be deleted.")
                          .arg(mediaDisplayName(std::uint32_t(m_clips.find_first())))
                    : tr("All of the selected media is in use and cannot be deleted.");
            ui->showMessage(AppUserInterface::Information, text(), message, QString());
        }
        return false;
    }
    if (!ui)
        return false;
    AppUserInterface::Choice choice;
    choice.icon = AppUserInterface::Question;
    choice.title = text();
    choice.text = tr("Some of the selected media is in use and cannot be deleted.\nDo you want "
                     "to delete the unused media?");
    choice.buttons = {AppUserInterface::DeleteUnusedMedia, AppUserInterface::Cancel};
    choice.defaultButton = AppUserInterface::DeleteUnusedMedia;
    if (ui->ask(choice) != AppUserInterface::DeleteUnusedMedia)
        return false;
    m_clips -= inUse;
    return true;
}

void DeleteMediaClipsCommand::beforeExecute()
{
    if (state == 1)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->select(getArrayIdForType<MediaClip>(), m_clips, SelectionManager::Deselect);
    BuildTask::waitForBuilds();
}

void DeleteMediaClipsCommand::doRedo()
{
    recordOrSwap([this] { deleteClips(); });
}

void DeleteMediaClipsCommand::doUndo()
{
    recordOrSwap([this] { deleteClips(); });
}

void DeleteMediaClipsCommand::afterCommit()
{
    keepCapturedEdits();
}

void DeleteMediaClipsCommand::deleteClips()
{
    auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
        PendaxProjectResourceManager::fixedId);
    auto presets = Archive::ObjectPtr<PresetTemplateState>::edit(PresetTemplateState::fixedId);
    if (!resources || !presets)
        throw std::runtime_error("the project has no resource manager or preset template map");
    for (auto bit = m_clips.find_first(); bit != bitvector::npos; bit = m_clips.find_next(bit)) {
        // The clip's own folder, so that a clip filed below the root leaves it too.
        PendaxOperations::MediaClipUndoData record{std::uint32_t(bit)};
        if (record.folderId == Archive::INVALID_OBJECT)
            record.folderId = 0;
        PendaxOperations::deleteMediaClip(record, *resources);
        if (record.clip)
            presets->templateIds.erase(record.clip->resourceId());
    }
}
