// Adds an announcement to an inbox as if an earlier run had met it first at the given time (UTC)
// and left it unread: the settings group of its key is written before the database reads it.
// Tests and the screenshot program use it to give announcements a known order.
#pragma once

#include "appengine/announcement.h"
#include "appengine/announcement_database.h"

#include <QDateTime>
#include <QSettings>

#include <memory>

inline Announcement::Key addFirstSeenAt(AnnouncementDatabase& database,
                                        std::unique_ptr<Announcement> announcement,
                                        const QDateTime& firstSeen)
{
    const Announcement::Key key = announcement->key();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Announcements/") + key.toString());
    settings.setValue(QStringLiteral("Timestamp"), firstSeen.toUTC());
    settings.setValue(QStringLiteral("State"), 0);
    settings.endGroup();
    database.add(std::move(announcement));
    return key;
}
