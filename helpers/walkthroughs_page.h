// The list of walkthroughs, in the help centre and in the walkthroughs helper: a header, one card
// per walkthrough (unavailable ones drawn disabled and not choosable) and a card that resets
// the memory of walkthroughs already shown, after asking.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QUuid>

#include <functional>

class CardButton;
class QAbstractItemModel;
class QListView;
class TovikAppEngine;
class TovikHeaderLabel;
class TovikItemDelegate;

class WalkthroughsPage : public HelperPage
{
    Q_OBJECT

public:
    using ResetSeenFunction = std::function<void()>;

    // walkthroughs: one row per walkthrough with its id under the id role (257), enabled while
    // available; the page does not own it. resetSeen forgets every walkthrough shown.
    WalkthroughsPage(QWidget* helper, TovikAppEngine& engine, QAbstractItemModel* walkthroughs,
                     ResetSeenFunction resetSeen);

    static constexpr int walkthroughIdRole = Qt::UserRole + 1;

    QListView* listView() const { return m_list; }
    CardButton* resetCard() const { return m_resetCard; }

    void retranslate() override;

    // The reset question; true when the user confirmed and the memory was cleared.
    bool askToResetWalkthroughs();

signals:
    void walkthroughActivated(QUuid uuid);

private:
    void onClicked(const QModelIndex& index);

    TovikAppEngine& m_engine;
    ResetSeenFunction m_resetSeen;
    TovikHeaderLabel* m_header;
    QListView* m_list;
    TovikItemDelegate* m_delegate;
    CardButton* m_resetCard;
};
