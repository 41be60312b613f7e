#include "helpers/fixture_library/select_fixture_models_page.h"

#include "helpers/fixture_library/fixture_model_helper_module.h"
#include "helpers/fixture_library/generic_fixture_models_view.h"
#include "helpers/fixture_library/online_library_button.h"
#include "helpers/fixture_library/search_fixture_models_widget.h"
#include "helpers/fixture_library/selected_fixture_models_view.h"

#include "models/fixture_library_errors_model.h"

#include "widgets/card_button.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_title_label.h"

#include <QAction>
#include <QStackedWidget>
#include <QVBoxLayout>

SelectFixtureModelsPage::SelectFixtureModelsPage(QWidget* helper, FixtureModelHelperModule* module)
    : HelperPage(helper), m_module(module)
{
    createWidgets();
}

void SelectFixtureModelsPage::createWidgets()
{
    m_title = new TovikTitleLabel(this);
    m_segments = new TovikSegmentedControl(this);
    for (int segment = 0; segment < 3; ++segment)
        m_segments->addItem(QString());
    m_segments->setCurrentIndex(0);

    m_selectedView = new SelectedFixtureModelsView(m_module, this);
    m_genericView = new GenericFixtureModelsView(m_module, this);
    m_searchWidget = new SearchFixtureModelsWidget(m_module, this);
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_selectedView);
    m_stack->addWidget(m_genericView);
    m_stack->addWidget(m_searchWidget);

    m_onlineButton = new OnlineLibraryButton(this);
    m_onlineButton->cardStyle().options = CardStyle::ShowArrow;
    m_onlineButton->hide();
    connect(m_onlineButton, &CardButton::clicked, this,
            [this] { emit requestOnlineSearch(m_searchWidget->text()); });

    m_errorsButton = new CardButton(this);
    m_errorsButton->cardStyle().options = CardStyle::ShowArrow | CardStyle::ShowDetailedText;
    m_errorsButton->setDefaultAction(m_module->showErrorsAction());

    connect(m_segments, &TovikSegmentedControl::currentIndexChanged, this, [this](int index) {
        m_stack->setCurrentIndex(index);
        m_onlineButton->setVisible(index != 0);
        updateHighlight();
    });
    connect(m_searchWidget, &SearchFixtureModelsWidget::resultsChanged, this,
            &SelectFixtureModelsPage::updateHighlight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_segments, 0, Qt::AlignHCenter);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_onlineButton);
    layout->addWidget(m_errorsButton);
    // The page takes the focus on its segments, so Tab goes through the page's own controls
    // before it reaches the helper's buttons.
    setFocusProxy(m_segments);
}

void SelectFixtureModelsPage::updateHighlight()
{
    m_onlineButton->setHighlighted(m_stack->currentWidget() == m_searchWidget &&
                                   m_searchWidget->hasNoResults());
}

void SelectFixtureModelsPage::retranslate()
{
    m_title->setText(m_module->forProject() == 1
                         ? tr("Select the fixture types you are using")
                         : tr("Select the fixture types you are using in new projects"));
    m_segments->setItemText(0, tr("Selected"));
    m_segments->setItemText(1, tr("Generic"));
    m_segments->setItemText(2, tr("Search"));
    m_onlineButton->setText(tr("Search online"));
    setDescription(m_onlineButton, tr("Can't find the type you need? Try online..."));
    const int errors = m_module->errorsModel() ? m_module->errorsModel()->rowCount() : 0;
    m_module->showErrorsAction()->setText(tr("Show library errors"));
    setDescription(m_errorsButton, tr("There are %n error(s)", nullptr, errors));
}

void SelectFixtureModelsPage::setDescription(CardButton* button, const QString& description)
{
    CardStyle& card = button->cardStyle();
    card.detail = description;
    card.options.setFlag(CardStyle::ShowDetailedText, !description.isEmpty());
    button->updateGeometry();
    button->update();
}
