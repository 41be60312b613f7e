// A proxy that shows project objects as check-box rows whose state lives elsewhere (in the
// schedule view state): the check state is read afresh for every row, and a click only reports
// the wish. The receiver changes the stored state; the row then shows what was stored.
#pragma once

#include "archive/object_base.h"

#include <QIdentityProxyModel>

class AbstractCheckableArchiveObjectModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Decorations hidden; the check state from isChecked of the row's id.
    QVariant data(const QModelIndex& index, int role) const override;
    // A check-state change emits checkedStateChanged and then dataChanged for the check role, so
    // that the row re-reads the stored state.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    virtual bool isChecked(Archive::ObjectId id) const = 0;
    // The source role that holds a row's object id.
    virtual int idRole() const = 0;

signals:
    void checkedStateChanged(Archive::ObjectId itemId, bool visible);

private:
    Archive::ObjectId idOf(const QModelIndex& index) const;
};
