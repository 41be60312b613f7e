// The engine's one universe model for views: the universe model's rows with the cached short
// name as display text, the full name as tool tip and the universe's owner at role 267. Any
// number of name changes within one pass of the event loop announce one refresh of column 0.
#pragma once

#include "models/tovik_universe_owner.h"

#include <QIdentityProxyModel>

class QTimer;
class UniverseNameCache;

class TovikUniverseProxyModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    static constexpr int ownerRole = Qt::UserRole + 11;

    // The cache is not owned.
    explicit TovikUniverseProxyModel(UniverseNameCache* cache, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The owner of a universe row of the universe model: by its driver type and carrier (264).
    static TovikUniverseOwner ownerOf(const QModelIndex& sourceIndex);

private:
    void announceNames();

    UniverseNameCache* m_cache = nullptr;
    QTimer* m_timer = nullptr;
};
