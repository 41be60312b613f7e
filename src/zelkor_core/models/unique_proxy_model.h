// Proxy over a flat source model that shows each distinct value of one column and role once, in
// the order the values first occur. Used over the list of discovered devices.
#pragma once

#include <QAbstractProxyModel>
#include <map>
#include <set>

class UniqueProxyModel : public QAbstractProxyModel
{
public:
    explicit UniqueProxyModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    void setColumn(int column);
    void setRole(int role);
    // While off (the default) the proxy is a snapshot of the source taken at the last rebuild.
    void setFollowsSource(bool follows);
    bool followsSource() const { return m_followsSource; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

private:
    void rebuild();
    void sourceDestroyed();

    bool m_followsSource = false;
    int m_column = 0;
    int m_role = Qt::DisplayRole;
    std::map<int, int> m_sourceToProxy;
    std::map<int, std::set<int>> m_proxyToSource;
};
