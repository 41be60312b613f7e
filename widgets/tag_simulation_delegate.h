// The rows of the Control tab's tag simulation: tag sets as headers and tags as cards, the
// active tags highlighted. A press, double click, Space or Select on a tag activates it in the
// playback engine at the engine's current time.
#pragma once

#include "widgets/tagging_item_delegate.h"

class TagSimulationDelegate : public TaggingItemDelegate
{
public:
    // The simulation model's flag of an active tag.
    static constexpr int ActiveRole = 512;

    explicit TagSimulationDelegate(QObject* parent = nullptr);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    int cellKind(const QModelIndex& index) const override;
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
