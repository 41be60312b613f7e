// "Select your default skin": the skins of the coordinator's theme; the helper takes the chosen
// one as the default skin when the page is finished ("Select").
#pragma once

#include "widgets/util/helper/helper_page.h"

class AvailableSkinsWidget;
class ThemeModelCoordinator;
class TovikTitleLabel;

class SetDefaultSkinPage : public HelperPage
{
    Q_OBJECT
public:
    SetDefaultSkinPage(QWidget* helper, ThemeModelCoordinator* coordinator);

    AvailableSkinsWidget* skinsWidget() const { return m_skinsWidget; }
    void retranslate() override;

private:
    TovikTitleLabel* m_titleLabel;
    AvailableSkinsWidget* m_skinsWidget;
};

// The theme library model of the coordinator as the skin widgets take it.
class ThemeLibraryModel;
ThemeLibraryModel* coordinatorThemeLibrary(const ThemeModelCoordinator& coordinator);
