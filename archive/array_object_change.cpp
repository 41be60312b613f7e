#include "archive/array_object_change.h"

namespace Archive {

void mergeArrayChanges(ArrayObjectChanges& accumulated, const ArrayObjectChanges& newer)
{
    if (accumulated.empty()) {
        if (&accumulated != &newer)
            accumulated = newer;
        return;
    }
    if (&accumulated == &newer) {
        // The loop below changes the set it walks; merge from a copy instead.
        const ArrayObjectChanges copy(newer);
        mergeArrayChanges(accumulated, copy);
        return;
    }
    for (const ArrayObjectChange& change : newer) {
        auto found = accumulated.find(change);
        if (found == accumulated.end()) {
            if (change.newVersion.holdsObject() || change.oldVersion.holdsObject())
                accumulated.insert(change);
            continue;
        }
        if (found->oldVersion.holdsObject() || change.newVersion.holdsObject()) {
            ArrayObjectChange merged{change.objectId, change.newVersion, found->oldVersion};
            found = accumulated.erase(found);
            accumulated.insert(found, std::move(merged));
        } else {
            accumulated.erase(found);
        }
    }
}

} // namespace Archive
