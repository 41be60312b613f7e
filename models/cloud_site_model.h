// The remote sites of a cloud account, sorted by name, with at most one checked: the current
// site. The remote-site configuration pages fill it after the portal answered and follow
// `currentSiteChanged`.
#pragma once

#include <QAbstractListModel>

#include <utility>
#include <vector>

class CloudSiteModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int SiteIdRole = 257;
    // Site id, site name.
    using Site = std::pair<QString, QString>;

    using QAbstractListModel::QAbstractListModel;

    void setSites(const std::vector<Site>& sites);
    void setCurrentSite(const QString& siteId);
    const QString& currentSite() const { return m_currentSite; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void currentSiteChanged(QString siteId);

private:
    bool isValidRow(const QModelIndex& index) const;
    void announceCurrentSite();

    std::vector<Site> m_sites;
    QString m_currentSite;
};
