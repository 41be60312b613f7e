// A sort proxy that orders rows by their display text in digit-aware order ("A2" before "A10"),
// case-sensitively unless told otherwise; equal texts keep their source order.
#pragma once

#include <QSortFilterProxyModel>

class NaturalOrderSortModel : public QSortFilterProxyModel
{
public:
    explicit NaturalOrderSortModel(QObject* parent = nullptr);

    Qt::CaseSensitivity caseSensitivity() const { return m_caseSensitivity; }
    void setCaseSensitivity(Qt::CaseSensitivity sensitivity);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseSensitive;
};
