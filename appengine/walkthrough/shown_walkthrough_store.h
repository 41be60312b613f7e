// Which walkthroughs were already shown: the bool true under "Walkthrough/{id}/Seen" (the id in
// QUuid's braced text form) for each walkthrough that was started, in the engine's versioned
// settings, so the marks of older versions are read as well. The one place that knows the key.
// A walkthrough is marked when it starts, not when it is completed; the automatic GUI tour
// checks the mark, and resetting the marks lets it start by itself again.
#pragma once

#include <QString>
#include <QUuid>

class VersionedSettings;

class ShownWalkthroughStore
{
public:
    explicit ShownWalkthroughStore(VersionedSettings& settings);

    // A null id is ignored.
    void markSeen(const QUuid& id);
    // False for a null id and for one never marked, in this version or an older one.
    bool isSeen(const QUuid& id) const;
    // Removes every mark, of this version and of all older ones.
    void resetSeen();

    // "Walkthrough/{id}/Seen".
    static QString seenKey(const QUuid& id);

private:
    VersionedSettings& m_settings;
};
