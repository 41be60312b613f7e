#include "models/cloud_site_model.h"

#include "zelkor_core/natural_compare.h"

#include <algorithm>

void CloudSiteModel::setSites(const std::vector<Site>& sites)
{
    beginResetModel();
    m_sites = sites;
    std::sort(m_sites.begin(), m_sites.end(), [](const Site& a, const Site& b) {
        return Zelkor::naturalCompareMode0(a.second, b.second) < 0;
    });
    endResetModel();
}

void CloudSiteModel::setCurrentSite(const QString& siteId)
{
    if (siteId == m_currentSite)
        return;
    m_currentSite = siteId;
    announceCurrentSite();
}

int CloudSiteModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_sites.size());
}

Qt::ItemFlags CloudSiteModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    return index.isValid() ? flags | Qt::ItemIsUserCheckable : flags;
}

bool CloudSiteModel::isValidRow(const QModelIndex& index) const
{
    return checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid);
}

QVariant CloudSiteModel::data(const QModelIndex& index, int role) const
{
    if (!isValidRow(index))
        return QVariant();
    const Site& site = m_sites[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return site.second;
    case Qt::CheckStateRole:
        return site.first == m_currentSite ? Qt::Checked : Qt::Unchecked;
    case SiteIdRole:
        return site.first;
    default:
        return QVariant();
    }
}

bool CloudSiteModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !isValidRow(index))
        return false;
    const QString& id = m_sites[static_cast<std::size_t>(index.row())].first;
    const bool checked = static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked;
    if (checked && id != m_currentSite)
        m_currentSite = id;
    else if (!checked && id == m_currentSite && !m_currentSite.isNull())
        m_currentSite = QString();
    else
        return false;
    announceCurrentSite();
    return true;
}

void CloudSiteModel::announceCurrentSite()
{
    if (!m_sites.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit currentSiteChanged(m_currentSite);
}
