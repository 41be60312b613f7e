#include "appengine/walkthrough/shown_walkthrough_store.h"

#include "zelkor_core/versioned_settings.h"

namespace {

const QString& walkthroughGroup()
{
    static const QString group = QStringLiteral("Walkthrough");
    return group;
}

} // namespace

ShownWalkthroughStore::ShownWalkthroughStore(VersionedSettings& settings) : m_settings(settings) {}

QString ShownWalkthroughStore::seenKey(const QUuid& id)
{
    return walkthroughGroup() + QLatin1Char('/') + id.toString(QUuid::WithBraces) +
           QStringLiteral("/Seen");
}

void ShownWalkthroughStore::markSeen(const QUuid& id)
{
    if (id.isNull())
        return;
    m_settings.setValue(seenKey(id), true);
}

bool ShownWalkthroughStore::isSeen(const QUuid& id) const
{
    if (id.isNull())
        return false;
    return m_settings.value(seenKey(id), false, true).toBool();
}

void ShownWalkthroughStore::resetSeen()
{
    m_settings.removeGroup(walkthroughGroup(), true);
}
