// The home page's order of the suggestions: incomplete first, then complete, ignored last; rows
// of one state keep the library's order. Sorted dynamically; the source is fixed at
// construction.
#pragma once

#include <QSortFilterProxyModel>

class SuggestionSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    SuggestionSortModel(QAbstractItemModel* source, QObject* parent);
    ~SuggestionSortModel() override;

    // The source stays the one given at construction.
    void setSourceModel(QAbstractItemModel* source) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
