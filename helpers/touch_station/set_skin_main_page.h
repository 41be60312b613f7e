// The skin page: one skin for the stations, or skins linked to the tags of the skin tag set, or
// a note that the stations use different skin tag sets. The helper acts on its signals.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QModelIndex>

class AvailableSkinsWidget;
class CardButton;
class QStackedWidget;
class SelectSkinTagWidget;
class ThemeModelCoordinator;
class TovikHeaderLabel;
class TovikSubtitleLabel;

class SetSkinMainPage : public HelperPage
{
    Q_OBJECT
public:
    // Also the index of the stack page shown.
    enum PageState { SingleSkin = 0, LinkedSkins = 1, MultipleTagSets = 2 };
    Q_ENUM(PageState)

    SetSkinMainPage(QWidget* helper, ThemeModelCoordinator* coordinator);

    PageState state() const { return m_state; }
    void setState(PageState state);
    AvailableSkinsWidget* skinsWidget() const { return m_skinsWidget; }
    SelectSkinTagWidget* tagWidget() const { return m_tagWidget; }
    CardButton* linkButton() const { return m_linkButton; }
    CardButton* otherDefaultButton() const { return m_otherDefaultButton; }
    QStackedWidget* stack() const { return m_stack; }
    void retranslate() override;
    // Leaving ahead, by Next or by a later checkpoint of the strip: with one skin for the
    // stations, the skin shown becomes their default skin.
    bool leave(HelperLeaveReason reason) override;

signals:
    void tagPressed(const QModelIndex& index);
    void defaultSkinChangeRequested();
    void stateChangeRequested(SetSkinMainPage::PageState newState);

private:
    void onSkinTagSetChanged(unsigned int tagSet);

    TovikHeaderLabel* m_header;
    QStackedWidget* m_stack;
    AvailableSkinsWidget* m_skinsWidget;
    SelectSkinTagWidget* m_tagWidget;
    TovikSubtitleLabel* m_multipleLabel;
    CardButton* m_linkButton;
    CardButton* m_otherDefaultButton;
    PageState m_state;
    ThemeModelCoordinator* m_coordinator;
};
