// The card of a fixture the RDM discovery helper will patch: a new fixture of its type or the
// fixture that carries the UID, over its new start address.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

#include <QCoreApplication>

class FixtureLibrary;

class RdmDiscoveryPatchItemDelegate : public AbstractTovikItemDelegate
{
    Q_DECLARE_TR_FUNCTIONS(RdmDiscoveryPatchItemDelegate)

public:
    RdmDiscoveryPatchItemDelegate(const FixtureLibrary& library, QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    const FixtureLibrary& m_library;
};
