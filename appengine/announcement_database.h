// The user's inbox of announcements for this run: the entries in the order they were added with
// their first-seen time and read state, the list model over them, the "Notifications" action
// that opens the inbox and the short summary of the landing page's notification card. Only the
// read state survives the run, in the settings group "Announcements/<key>" of each
// announcement. Main thread only.
#pragma once

#include "appengine/announcement.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class AnnouncementModel;
class QAction;

class AnnouncementDatabase : public QObject
{
    Q_OBJECT

public:
    enum State : std::uint32_t { Unread = 0, Read = 1 };

    struct Entry
    {
        std::unique_ptr<Announcement> announcement;
        QDateTime timestamp; // UTC, when first seen
        std::uint32_t state = Unread;
    };

    struct Summary
    {
        QString text;
        Announcement::Priority priority = Announcement::Normal;
    };

    explicit AnnouncementDatabase(QObject* parent = nullptr);
    ~AnnouncementDatabase() override;

    // Appends the announcement with the read state remembered for its key (unread when never
    // seen, and again once a snooze has run out).
    void add(std::unique_ptr<Announcement> announcement);

    Announcement* announcement(const Announcement::Key& key) const;
    Announcement* at(int row) const;
    const Entry* entryAt(int row) const;
    int count() const { return int(m_entries.size()); }
    bool isRead(const Announcement::Key& key) const;
    // Null when no entry has the key.
    QDateTime timestamp(const Announcement::Key& key) const;
    // Nothing for an unknown or an already read key.
    void markRead(const Announcement::Key& key);

    Summary summary() const;

    AnnouncementModel* model() const { return m_model; }
    QAction* action() const { return m_action; }

    void retranslate();
    // "notifications_new" with anything unread, else "notifications".
    void updateIcon();

private:
    const Entry* find(const Announcement::Key& key) const;
    QString groupOf(const Announcement::Key& key) const;
    void updateAction();
    Summary buildSummary() const;

    std::vector<Entry> m_entries;
    mutable std::optional<Summary> m_summary;
    AnnouncementModel* m_model = nullptr;
    QAction* m_action = nullptr;
    const QString m_groupPrefix;
    const QString m_snoozeUntilKey;
    const QString m_stateKey;
    const QString m_timestampKey;
};
