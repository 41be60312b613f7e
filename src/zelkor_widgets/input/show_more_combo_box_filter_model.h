// Shows the rows of a combo box's model that a predicate picks, or every row in show-all mode.
#pragma once

#include <QSortFilterProxyModel>

class ShowMoreComboBoxFilterModel : public QSortFilterProxyModel
{
public:
    using Predicate = bool (*)(const QModelIndex& sourceIndex);

    explicit ShowMoreComboBoxFilterModel(QObject* parent = nullptr);

    // Without a predicate nothing is shown until show-all mode.
    void setPredicate(Predicate predicate);
    Predicate predicate() const { return m_predicate; }
    void setShowAll(bool showAll);
    bool showAll() const { return m_showAll; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    Predicate m_predicate = nullptr;
    bool m_showAll = false;
};
