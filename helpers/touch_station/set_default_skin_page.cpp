#include "helpers/touch_station/set_default_skin_page.h"

#include "helpers/touch_station/available_skins_widget.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "touch/appengine/theme_library_model.h"

#include "widgets/tovik_title_label.h"

#include <QVBoxLayout>

ThemeLibraryModel* coordinatorThemeLibrary(const ThemeModelCoordinator& coordinator)
{
    return qobject_cast<ThemeLibraryModel*>(coordinator.themeLibraryModel());
}

SetDefaultSkinPage::SetDefaultSkinPage(QWidget* helper, ThemeModelCoordinator* coordinator)
    : HelperPage(helper), m_titleLabel(new TovikTitleLabel(this)),
      m_skinsWidget(new AvailableSkinsWidget(coordinatorThemeLibrary(*coordinator), this))
{
    m_skinsWidget->setThemeId(coordinator->themeId());
    m_skinsWidget->setSkin(coordinator->defaultSkin());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_skinsWidget, 1);
    connect(coordinator, &ThemeModelCoordinator::currentThemeIdChanged, m_skinsWidget,
            &AvailableSkinsWidget::setThemeId);
    connect(coordinator, &ThemeModelCoordinator::currentDefaultSkinChanged, m_skinsWidget,
            &AvailableSkinsWidget::setSkin);
    retranslate();
}

void SetDefaultSkinPage::retranslate()
{
    m_titleLabel->setText(tr("Select your default skin"));
    setFinishButtonText(tr("Select"));
}
