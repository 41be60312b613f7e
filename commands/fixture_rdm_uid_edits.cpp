#include "commands/fixture_rdm_uid_edits.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"

#include "archive/object_access.h"

namespace FixtureRdmUidEdits {

void addUid(Archive::ObjectId fixtureId, std::uint64_t uid)
{
    const Archive::ObjectPtr<Fixture> fixture = Archive::editObject<Fixture>(fixtureId);
    if (!fixture)
        return;
    fixture->addRdmUid(uid);
    UsageTracker::setFixtureKey(uid, fixtureId);
}

void removeUid(Archive::ObjectId fixtureId, std::uint64_t uid)
{
    const Archive::ObjectPtr<Fixture> fixture = Archive::editObject<Fixture>(fixtureId);
    if (!fixture || !fixture->hasRdmUid(uid))
        return;
    fixture->removeRdmUid(uid);
    // Only the holder's record goes: a step replayed after a failed one must not drop the UID
    // of another fixture.
    UsageTracker::removeFixtureKey(uid);
}

} // namespace FixtureRdmUidEdits
