// A sort proxy that orders rows by up to three roles: the first read as signed (an invalid value
// sorts first), the other two as unsigned; a role of -1 takes no part (the first and third still
// compare, as -1 on both sides). The space lists sort with it by order key, depth and number.
#pragma once

#include <QSortFilterProxyModel>

class SpaceChildSortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SpaceChildSortModel(QObject* parent = nullptr);

    int primaryRole() const { return m_primaryRole; }
    int secondaryRole() const { return m_secondaryRole; }
    int tertiaryRole() const { return m_tertiaryRole; }
    // Each re-sorts only when the role differs from the current one.
    void setPrimaryRole(int role);
    void setSecondaryRole(int role);
    void setTertiaryRole(int role);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void replaceRole(int& current, int role);

    int m_primaryRole = -1;
    int m_secondaryRole = -1;
    int m_tertiaryRole = -1;
};
