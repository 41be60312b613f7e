// The steps the interaction tests of the running application share: a new project shown in the
// main window, its first space named "Foyer", and the intensity master of a space driven by a
// tag while the engine ticks.
#pragma once

#include "app/tovik_app.h"
#include "app_run.h"

#include "widgets/tovik_gui.h"
#include "zelkor_core/app/archive_project.h"

#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/playback_api.h"

#include "appengine/tovik_app_engine.h"

#include "model/space.h"

#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QString>

#include <cstdint>

namespace FoyerInteractionTest {

inline bool projectShown(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->mainWindow() && run.app->mainWindow()->isVisible();
}

// Inside the caller's transaction: the project's first space, named "Foyer"; -1 without one.
inline Archive::ObjectId nameFirstSpaceFoyer(int dbId)
{
    Archive::ObjectIterator<Space> spaces(dbId);
    if (!spaces.next())
        return Archive::INVALID_OBJECT;
    auto space = Archive::ObjectPtr<Space>::edit(spaces.id());
    space->setUserId(UserObjectId(space->userId().number(), QStringLiteral("Foyer")));
    return spaces.id();
}

// Lets the engine tick, activating the tag until the space's master reads the level (percent).
inline bool tagSetsMaster(Archive::ObjectId space, Archive::ObjectId tag, int level)
{
    const GroupFaderKey master = GroupFaderKeys::forSpace(std::uint8_t(space));
    PlaybackAPI::resumeTicks();
    return AppRun::waitUntil(
        [&] {
            PlaybackAPI::activateTag(std::int32_t(tag), PlaybackAPI::getCurrentTime());
            return PlaybackAPI::getIntensityMasterLevel(master) == level;
        },
        20000);
}

} // namespace FoyerInteractionTest
