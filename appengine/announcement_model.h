// The announcements of the inbox as a list, one row per entry in the order they were added:
// title (display role), key (257), subtitle (258), first-seen time (259), read (260) and
// priority (261). Only the database changes its rows.
#pragma once

#include <QAbstractListModel>

class AnnouncementDatabase;

class AnnouncementModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        KeyRole = 257,
        SubtitleRole = 258,
        TimestampRole = 259,
        ReadRole = 260,
        PriorityRole = 261,
    };

    explicit AnnouncementModel(AnnouncementDatabase& database);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    friend class AnnouncementDatabase;
    // The database appends its entry between the two calls.
    void beginAppendRow();
    void endAppendRow();
    void readStateChanged(int row);

    AnnouncementDatabase& m_database;
};
