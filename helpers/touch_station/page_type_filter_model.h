// Hides the rows of some page types (role 257 of column 0) of a page list.
#pragma once

#include "model/interface/touch_types.h"

#include <QSortFilterProxyModel>

#include <set>

class PageTypeFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit PageTypeFilterModel(std::set<Touch::PageTemplateType> hiddenTypes,
                                 QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::set<Touch::PageTemplateType> m_hiddenTypes;
};
