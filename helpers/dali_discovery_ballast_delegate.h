// The card of one short address in the DALI discovery wizard's ballast list: the ballast or clash
// icon and, for a ballast while the highlighter is active, a beacon button that toggles the
// ballast's highlight (checked while lit).
#pragma once

#include "widgets/card_action_event_handler.h"
#include "widgets/tovik_item_delegate.h"

#include <QIcon>
#include <QObject>

class ChannelHighlightBuffer;
class DaliBallastHighlighter;
class QAbstractItemView;

class DiscoveredDaliBallastDelegate : public TovikItemDelegate,
                                      public CardActionEventHandler<const QModelIndex&>
{
    Q_OBJECT

public:
    static constexpr quint32 beaconAction = 0;

    DiscoveredDaliBallastDelegate(ChannelHighlightBuffer* buffer,
                                  DaliBallastHighlighter* highlighter, QAbstractItemView* view);

    void updateIcons();

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool actionPressed(quint32 id, const QModelIndex& index) override;

    // initItem for the tests and the benchmarks.
    void fillCard(CardStyle& item, const QModelIndex& index) const { initItem(item, index); }

signals:
    void edited(QModelIndex index);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    ChannelHighlightBuffer* m_buffer;
    DaliBallastHighlighter* m_highlighter;
    QIcon m_ballastIcon;
    QIcon m_clashIcon;
    QIcon m_beaconIcon;
};
