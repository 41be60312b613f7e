#include "zelkor_core/models/recent_files_model.h"

#include "zelkor_core/recent_files.h"

#include <QFileInfo>
#include <QIcon>
#include <QStringList>

// The icons live in a resource file of this static library; nothing else references its object
// file, so the linker would leave it out unless it is registered by name (at global scope, as
// Q_INIT_RESOURCE asks).
static void registerIcons()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(zelkor_core_icons);
        return true;
    }();
    (void)registered;
}

RecentFilesModel::RecentFilesModel(RecentFiles* store, QObject* parent)
    : QAbstractListModel(parent), m_store(store)
{
    registerIcons();
    if (m_store) {
        connect(m_store, &RecentFiles::changed, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }
}

int RecentFilesModel::fileCount() const
{
    return m_store ? m_store->count() : 0;
}

void RecentFilesModel::setShowBrowseRow(bool show)
{
    if (show == m_showBrowseRow)
        return;
    const bool empty = fileCount() == 0;
    if (empty)
        beginResetModel();
    m_showBrowseRow = show;
    if (empty)
        endResetModel();
}

int RecentFilesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return std::max(fileCount(), m_showBrowseRow ? 1 : 0);
}

QVariant RecentFilesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const bool empty = fileCount() == 0;
    const QString path = empty ? QString() : m_store->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (empty)
            return tr("Browse for an existing file...");
        return QFileInfo(path).fileName();
    case Qt::DecorationRole:
        if (empty)
            return QIcon(QStringLiteral(":/icons/32x32/open_project.png"));
        return QVariant();
    case PathRole:
        return path;
    case FirstRowNumberRole:
        if (index.row() == 0 && m_firstRowNumber != 0)
            return m_firstRowNumber;
        return QVariant();
    default:
        return QVariant();
    }
}

bool RecentFilesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != FirstRowNumberRole)
        return QAbstractListModel::setData(index, value, role);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.row() != 0)
        return false;
    m_firstRowNumber = value.toUInt();
    emit dataChanged(index, index, {});
    return true;
}

bool RecentFilesModel::removeRows(int row, int count, const QModelIndex& parent)
{
    const int files = fileCount();
    if (parent.isValid() || row < 0 || row >= files || count < 1 || count > files - row)
        return false;
    QStringList paths;
    for (int i = row; i < row + count; ++i)
        paths << m_store->at(i);
    // Emptying the list brings the browse row back: the row count does not drop by count then,
    // so the change is announced as a reset.
    const bool reset = m_showBrowseRow && count == files;
    const bool wasBlocked = m_store->blockSignals(true);
    if (reset)
        beginResetModel();
    else
        beginRemoveRows(parent, row, row + count - 1);
    for (const QString& path : qAsConst(paths))
        m_store->remove(path);
    if (reset)
        endResetModel();
    else
        endRemoveRows();
    m_store->blockSignals(wasBlocked);
    return true;
}
