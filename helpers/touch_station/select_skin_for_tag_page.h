// "Select a skin for %1": the skin linked to the coordinator's current tag; the helper links the
// chosen one when the page is finished ("Select").
#pragma once

#include "widgets/util/helper/helper_page.h"

class AvailableSkinsWidget;
class ThemeModelCoordinator;
class TovikAppEngine;
class TovikTitleLabel;

class SelectSkinForTagPage : public HelperPage
{
    Q_OBJECT
public:
    SelectSkinForTagPage(QWidget* helper, TovikAppEngine& engine,
                         ThemeModelCoordinator* coordinator);

    AvailableSkinsWidget* skinsWidget() const { return m_skinsWidget; }
    TovikTitleLabel* titleLabel() const { return m_titleLabel; }
    void retranslate() override;

private:
    void showTag();

    ThemeModelCoordinator* m_coordinator;
    TovikTitleLabel* m_titleLabel;
    AvailableSkinsWidget* m_skinsWidget;
};
