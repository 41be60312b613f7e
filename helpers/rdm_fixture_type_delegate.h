// The card of an RDM device kind: the library type it was given (or "Unknown") over its key.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

#include <QCoreApplication>
#include <QIcon>

class FixtureLibrary;

class RdmFixtureTypeDelegate : public AbstractTovikItemDelegate
{
    Q_DECLARE_TR_FUNCTIONS(RdmFixtureTypeDelegate)

public:
    RdmFixtureTypeDelegate(const FixtureLibrary& library, QObject* parent = nullptr);

    void loadIcons();

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    const FixtureLibrary& m_library;
    QIcon m_unknownIcon;
    QIcon m_knownIcon;
};
