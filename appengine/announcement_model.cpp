#include "appengine/announcement_model.h"

#include "appengine/announcement_database.h"

AnnouncementModel::AnnouncementModel(AnnouncementDatabase& database)
    : QAbstractListModel(&database), m_database(database)
{
}

int AnnouncementModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_database.count();
}

QVariant AnnouncementModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const AnnouncementDatabase::Entry* entry = m_database.entryAt(index.row());
    if (!entry)
        return QVariant();
    const Announcement& announcement = *entry->announcement;
    switch (role) {
    case Qt::DisplayRole:
        return announcement.title();
    case KeyRole:
        return QVariant::fromValue(announcement.key());
    case SubtitleRole:
        return announcement.subtitle();
    case TimestampRole:
        return entry->timestamp;
    case ReadRole:
        return entry->state == AnnouncementDatabase::Read;
    case PriorityRole:
        return QVariant::fromValue(announcement.priority());
    default:
        return QVariant();
    }
}

void AnnouncementModel::beginAppendRow()
{
    const int row = m_database.count();
    beginInsertRows(QModelIndex(), row, row);
}

void AnnouncementModel::endAppendRow()
{
    endInsertRows();
}

void AnnouncementModel::readStateChanged(int row)
{
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {ReadRole});
}
