// The walkthrough list as the help centre and the walkthroughs helper show it: available
// walkthroughs first, then by title in natural (digit-aware) order; kept sorted as availability
// changes. The caller sets the walkthrough library as source.
#pragma once

#include <QSortFilterProxyModel>

class WalkthroughSortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit WalkthroughSortFilterModel(QObject* parent = nullptr);
    ~WalkthroughSortFilterModel() override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
