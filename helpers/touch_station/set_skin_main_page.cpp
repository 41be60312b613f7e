#include "helpers/touch_station/set_skin_main_page.h"

#include "helpers/touch_station/available_skins_widget.h"
#include "helpers/touch_station/select_skin_tag_widget.h"
#include "helpers/touch_station/set_default_skin_page.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "widgets/card_button.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_subtitle_label.h"

#include "archive/object_access.h"

#include <QStackedWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace {

constexpr Archive::ArrayId skinPageTagSetArray = 46;

void styleSkinPageCard(CardButton* button)
{
    button->cardStyle().size = CardStyle::Compact;
    button->cardStyle().options |= CardStyle::ShowArrow;
}

} // namespace

SetSkinMainPage::SetSkinMainPage(QWidget* helper, ThemeModelCoordinator* coordinator)
    : HelperPage(helper), m_header(new TovikHeaderLabel(this)), m_stack(new QStackedWidget(this)),
      m_skinsWidget(new AvailableSkinsWidget(coordinatorThemeLibrary(*coordinator))),
      m_tagWidget(new SelectSkinTagWidget(coordinator)), m_multipleLabel(new TovikSubtitleLabel),
      m_linkButton(new CardButton(this)), m_otherDefaultButton(new CardButton),
      m_state(!coordinator->hasSkinTagSet()                          ? MultipleTagSets
              : coordinator->skinTagSet() != Archive::INVALID_OBJECT ? LinkedSkins
                                                                     : SingleSkin),
      m_coordinator(coordinator)
{
    m_header->setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description, true);
    m_skinsWidget->setThemeId(coordinator->themeId());
    m_skinsWidget->setSkin(coordinator->defaultSkin());
    auto* tagPanel = new QWidget;
    auto* tagLayout = new QVBoxLayout(tagPanel);
    tagLayout->setContentsMargins(0, 0, 0, 0);
    tagLayout->addWidget(m_tagWidget, 1);
    tagLayout->addWidget(m_otherDefaultButton);
    styleSkinPageCard(m_otherDefaultButton);
    styleSkinPageCard(m_linkButton);
    m_stack->addWidget(m_skinsWidget);
    m_stack->addWidget(tagPanel);
    m_stack->addWidget(m_multipleLabel);
    m_stack->setCurrentIndex(int(m_state));
    m_linkButton->setVisible(Archive::objectCount(skinPageTagSetArray) != 0);
    m_linkButton->setEnabled(!coordinator->themeId().isNull());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_linkButton);

    connect(coordinator, &ThemeModelCoordinator::currentThemeIdChanged, m_skinsWidget,
            &AvailableSkinsWidget::setThemeId);
    connect(coordinator, &ThemeModelCoordinator::currentDefaultSkinChanged, m_skinsWidget,
            &AvailableSkinsWidget::setSkin);
    connect(m_otherDefaultButton, &CardButton::clicked, this,
            &SetSkinMainPage::defaultSkinChangeRequested);
    connect(m_tagWidget, &SelectSkinTagWidget::tagSelected, this, &SetSkinMainPage::tagPressed);
    connect(m_linkButton, &CardButton::clicked, this, [this] {
        emit stateChangeRequested(m_state == SingleSkin ? LinkedSkins : SingleSkin);
    });
    connect(coordinator, &ThemeModelCoordinator::currentThemeIdChanged, this,
            [this](const QUuid& theme) { m_linkButton->setEnabled(!theme.isNull()); });
    connect(coordinator, &ThemeModelCoordinator::currentSkinTagsetChanged, this,
            &SetSkinMainPage::onSkinTagSetChanged);
    retranslate();
}

void SetSkinMainPage::onSkinTagSetChanged(unsigned int tagSet)
{
    setState(tagSet != Archive::INVALID_OBJECT ? LinkedSkins : SingleSkin);
}

void SetSkinMainPage::setState(PageState state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_stack->setCurrentIndex(int(m_state));
    retranslate();
}

void SetSkinMainPage::retranslate()
{
    m_multipleLabel->setText(tr("Multiple tag sets selected"));
    m_otherDefaultButton->setText(tr("Select a different default skin"));
    if (m_state == SingleSkin) {
        m_header->setTitle(tr("Select a skin"));
        m_header->setDescription(tr("The skin defines a particular appearance for the theme."));
        m_linkButton->setText(tr("Link skins to tags"));
    } else {
        m_header->setTitle(tr("Assign skins to tags"));
        m_header->setDescription(
            tr("When a tag is active, the device will use the assigned skin."));
        m_linkButton->setText(tr("Unlink skins from tags"));
    }
    m_linkButton->updateGeometry();
    m_otherDefaultButton->updateGeometry();
}

bool SetSkinMainPage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Next && m_state == SingleSkin)
        m_coordinator->setDefaultSkin(m_skinsWidget->skin());
    return HelperPage::leave(reason);
}
