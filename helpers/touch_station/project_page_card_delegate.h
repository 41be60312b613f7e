// The cards of a touch station's project pages: checkable, and while the Tags or the Welcome page
// is switched on its card carries a settings button that reports the page type instead of
// toggling the card.
#pragma once

#include "model/interface/touch_types.h"

#include "widgets/card_action_event_handler.h"
#include "widgets/checked_item_delegate.h"

#include <QIcon>

class ProjectPageCardDelegate : public CheckedItemDelegate,
                                public CardActionEventHandler<const QModelIndex&>
{
    Q_OBJECT
public:
    explicit ProjectPageCardDelegate(QObject* parent = nullptr);

    // Loads the settings icon again; the page calls it when the application style changes.
    void updateIcons();

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void settingsClicked(Touch::PageTemplateType type);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
    bool actionPressed(quint32 id, const QModelIndex& index) override;
    // Emits settingsClicked with the row's page type (0 when the row holds none).
    virtual bool onSettingsPressed(quint32 id, const QModelIndex& index);

private:
    QIcon m_settingsIcon;
};
