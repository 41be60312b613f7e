#include "helpers/touch_station/select_skin_for_tag_page.h"

#include "helpers/touch_station/available_skins_widget.h"
#include "helpers/touch_station/tagged_skins_model.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "touch/appengine/touch_engine_services.h"

#include "widgets/tovik_title_label.h"

#include <QVBoxLayout>

SelectSkinForTagPage::SelectSkinForTagPage(QWidget* helper, TovikAppEngine& engine,
                                           ThemeModelCoordinator* coordinator)
    : HelperPage(helper), m_coordinator(coordinator), m_titleLabel(new TovikTitleLabel(this)),
      m_skinsWidget(new AvailableSkinsWidget(engineThemeLibraryModel(engine), this))
{
    m_skinsWidget->setThemeId(coordinator->themeId());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_skinsWidget, 1);
    connect(coordinator, &ThemeModelCoordinator::currentThemeIdChanged, m_skinsWidget,
            &AvailableSkinsWidget::setThemeId);
    connect(coordinator, &ThemeModelCoordinator::currentTagChanged, this,
            &SelectSkinForTagPage::showTag);
    retranslate();
}

void SelectSkinForTagPage::showTag()
{
    const QModelIndex tag = m_coordinator->taggedSkins()->indexOfTag(m_coordinator->currentTag());
    const QVariant skin = tag.data(TaggedSkinsModel::SkinRole);
    m_skinsWidget->setSkin(skin.isValid() ? Touch::SkinId(skin.toUInt())
                                          : m_coordinator->defaultSkin());
    retranslate();
}

void SelectSkinForTagPage::retranslate()
{
    const QModelIndex tag = m_coordinator->taggedSkins()->indexOfTag(m_coordinator->currentTag());
    m_titleLabel->setText(tr("Select a skin for %1").arg(tag.data(Qt::DisplayRole).toString()));
    setFinishButtonText(tr("Select"));
}
