// The self-contained passes that bring the objects of an older project up to date after it has
// been loaded, and the helpers that the project fix-ups call from their own steps. Each pass is
// told the archive version the project was saved with and decides itself which of its steps
// apply (the limits are inclusive). They run inside the load step's edit transaction on the
// project's database, read objects as that transaction sees them and report nothing themselves:
// what they look for and do not find is skipped; database errors pass to the caller.
#pragma once

#include "model/fix_or_group_key.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <vector>

class AbstractTabBarState;
class Group;
class LegacyStreamedData;
class Look;

// The DALI device type of the fixture as the calling thread sees it; 255 for a fixture that is
// not a DALI fixture or does not exist.
std::uint8_t currentFixtureDaliType(int dbId, std::uint32_t fixtureId);

// Up to 379: the fixtures of the legacy DALI set get their model's DALI device type. Up to
// 737: every DALI fixture gets the DALI block 0, 254, 1, 255, 0, 1, 0, false, 2500 K, 7000 K.
void upgradeDaliFixtures(quint16 archiveVersion, int dbId, const LegacyStreamedData& legacy);

// Up to 71: every pixture container gets the capacity of the video controller that uses it
// (256,000 for type 4 and for a container no controller uses, 512,000 for type 5) and its
// legacy pixel records back; up to 67 each placed pixel is numbered position + 1.
void upgradePixtureContainers(quint16 archiveVersion, int dbId, const LegacyStreamedData& legacy);

// Below 112 and for 120 to 124: the frame arrays of timeline elements get the source record
// {8, the pixel matrix of the element's target}. Up to 502: every element that plays a frame
// array ends with one of its own (spare frame arrays reused first, new ones made when none is
// left); frame arrays no element plays are removed.
void upgradeFrameArrays(quint16 archiveVersion, int dbId);

// Copies source into target (they may be one look) with every DALI fixture key (kind 7) of its
// preset elements rebuilt from the fixture's current DALI device type (255 for a fixture that
// no longer exists), its upper 32 bits cleared. Whether any kind-7 key was met.
bool rebuildLookKeys(int dbId, const Look& source, Look& target);

// Up to 149: rebuildLookKeys on the look of every static scene and on every cue look of every
// cuelist; a scene or cuelist is written back only when one of its looks has a DALI fixture key.
void rebuildStaticSceneAndCueLookKeys(quint16 archiveVersion, int dbId);

// The member test of the group fix-up: a plain fixture key (kind 1) whose fixture is missing
// or is a DALI fixture.
std::function<bool(const FixOrGroupKey&)> isStaleFixtureKey(int dbId);

// A new empty pixel matrix and, under the same id, a new empty fixture sampler; the group (taken
// for editing by the caller) gets the matrix id, which is answered.
Archive::ObjectId addGroupPixelMatrix(int dbId, Group& group);

// A new universe {DVI (32), number} of the controller; its id.
Archive::ObjectId addControllerUniverse(int dbId, Archive::ObjectId controllerId,
                                        std::uint32_t number);

// Up to 271: controllers 0 to 39 without a DVI universe get one: number 0 for a type-2
// controller with a pixel matrix (only up to 152), number 1 for a type-5 controller whose
// type-specific flag is set.
void addMissingControllerUniverses(quint16 archiveVersion, int dbId);

// Every scene that carries one of the tags loses all of them.
void removeTagsFromScenes(const std::vector<std::uint32_t>& tagIds, int dbId);

// Drops from the view state (taken for editing by the caller) every tab whose object is not in
// the typed array, keeping the order; a current tab that is gone becomes the first tab left,
// or none.
void pruneTabBarState(int dbId, AbstractTabBarState& state, Archive::ArrayId arrayId);

// pruneTabBarState on the tab-bar view states of layouts, DALI interfaces, pixel matrices,
// timelines, interface configurations and trigger scripts; a state is taken for editing only
// when it changes.
void pruneTabBarStates(int dbId);

// An object the upgrade's steps share: taken for editing on first use and then handed to every
// later step; null when the object does not exist (or is of another class).
template <class T> class LazyEditedObject
{
public:
    LazyEditedObject(int dbId, Archive::ObjectId objectId) : m_dbId(dbId), m_objectId(objectId) {}

    T* get()
    {
        if (!m_taken) {
            m_taken = true;
            m_object = Archive::ObjectPtr<T>::edit(m_objectId, m_dbId);
        }
        return m_object.get();
    }
    T* operator->() { return get(); }
    bool isTaken() const { return m_taken; }

private:
    int m_dbId;
    Archive::ObjectId m_objectId;
    bool m_taken = false;
    Archive::ObjectPtr<T> m_object;
};
