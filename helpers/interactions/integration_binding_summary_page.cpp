#include "helpers/interactions/integration_binding_summary_page.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/integration_transform_card_button.h"

#include "integrations/integration_transform_library_sort_filter_model.h"

#include "widgets/arrow_icons.h"
#include "widgets/card_button.h"
#include "widgets/card_label.h"
#include "widgets/tovik_style.h"
#include "widgets/tovik_title_label.h"
#include "widgets/util/integration_description_texts.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/integration_property_registry.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int downArrow = 2;

// The title, and the value type's name on a detail line shown only while the key is complete.
void showEndpoint(CardButton* card, const IntegrationPropertyKey& key, const QString& prompt,
                  const QString& text)
{
    card->setText(key.isEmpty() ? prompt : text);
    card->cardStyle().detail =
        integrationValueTypeName(integrationPropertyValueType(key.propertyId));
    if (key.isComplete())
        card->cardStyle().options |= CardStyle::ShowDetailedText;
    else
        card->cardStyle().options &= ~CardStyle::Options(CardStyle::ShowDetailedText);
    card->updateGeometry();
    card->update();
}

void setDetailLine(CardButton* card, const QString& text)
{
    card->cardStyle().detail = text;
    if (text.isEmpty())
        card->cardStyle().options &= ~CardStyle::Options(CardStyle::ShowDetailedText);
    else
        card->cardStyle().options |= CardStyle::ShowDetailedText;
    card->updateGeometry();
    card->update();
}

// Why two chosen ends cannot make an interaction although their types would connect (the same
// endpoint twice, or a scene or tag output that ignores the other provider's input); empty
// otherwise. Without it, "Create interaction" would stay greyed with no reason given.
QString endpointProblemText(const IntegrationBinding& binding)
{
    if (!binding.source().isComplete() || !binding.sink().isComplete())
        return QString();
    return describeIntegrationBindingIssues(
        binding.problems() &
        (IntegrationBinding::SameInputAndOutput | IntegrationBinding::OutputIgnoresInput));
}

} // namespace

IntegrationBindingSummaryPage::IntegrationBindingSummaryPage(QWidget* helper,
                                                             IntegrationBindingEditor* editor)
    : HelperPage(helper), m_editor(editor), m_title(new TovikTitleLabel(this)),
      m_sourceCard(new CardButton(this)), m_transformCard(new IntegrationTransformCardButton(this)),
      m_errorLine(new CardLabel(this)), m_sinkCard(new CardButton(this)),
      m_upperChevron(new QLabel(this)), m_lowerChevron(new QLabel(this))
{
    m_sourceCard->cardStyle().options |= CardStyle::ShowArrow;
    m_sinkCard->cardStyle().options |= CardStyle::ShowArrow;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this);
    for (QLabel* chevron : {m_upperChevron, m_lowerChevron})
        chevron->setContentsMargins(0, spacing, 0, spacing);
    layout->addWidget(m_title);
    layout->addWidget(m_sourceCard);
    layout->addWidget(m_upperChevron, 0, Qt::AlignHCenter);
    layout->addWidget(m_transformCard);
    layout->addWidget(m_errorLine);
    layout->addWidget(m_lowerChevron, 0, Qt::AlignHCenter);
    layout->addWidget(m_sinkCard);
    layout->addStretch(1);
    setFocusProxy(m_sourceCard);

    connect(m_sourceCard, &CardButton::clicked, this,
            &IntegrationBindingSummaryPage::sourceClicked);
    connect(m_transformCard, &CardButton::clicked, this, [this] { onTransformCardClicked(); });
    connect(m_transformCard, &IntegrationTransformCardButton::editClicked, this,
            &IntegrationBindingSummaryPage::editTransformClicked);
    connect(m_transformCard, &IntegrationTransformCardButton::deleteClicked, this,
            &IntegrationBindingSummaryPage::deleteTransformClicked);
    connect(m_sinkCard, &CardButton::clicked, this, &IntegrationBindingSummaryPage::sinkClicked);
    connect(editor, &IntegrationBindingEditor::editStarted, this, [this] { updateTitles(); });
    connect(editor, &IntegrationBindingEditor::sourceChanged, this, [this] {
        onSourceChanged();
        emit validityChanged();
    });
    connect(editor, &IntegrationBindingEditor::transformChanged, this, [this] {
        updateTransformCard();
        m_transformCard->setTransform(m_editor->binding().transform());
        emit validityChanged();
    });
    connect(editor, &IntegrationBindingEditor::sinkChanged, this, [this] {
        onSinkChanged();
        emit validityChanged();
    });
    updateStyle();
}

IntegrationBindingSummaryPage::~IntegrationBindingSummaryPage() = default;

void IntegrationBindingSummaryPage::retranslate()
{
    updateTitles();
    updateSourceCard();
    updateTransformCard();
    updateSinkCard();
}

bool IntegrationBindingSummaryPage::isValid() const
{
    return m_editor->isValid();
}

void IntegrationBindingSummaryPage::enter()
{
    onSourceChanged();
    updateTransformCard();
    m_transformCard->setTransform(m_editor->binding().transform());
    onSinkChanged();
}

void IntegrationBindingSummaryPage::updateStyle()
{
    const int side = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    const QPixmap chevron =
        arrowPixmap(downArrow, QPalette::Active, side, palette(), devicePixelRatioF());
    m_upperChevron->setPixmap(chevron);
    m_lowerChevron->setPixmap(chevron);
    QPalette errorPalette = m_errorLine->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        errorPalette.setBrush(
            group, QPalette::Text,
            TovikStyle::colourOf(QApplication::style(), group, TovikStyle::Negative));
    m_errorLine->setPalette(errorPalette);
    m_errorLine->cardStyle().titleColour =
        TovikStyle::colourOf(QApplication::style(), QPalette::Active, TovikStyle::Negative);
}

void IntegrationBindingSummaryPage::updateTitles()
{
    if (m_editor->interactionId() == IntegrationBindingEditor::newInteraction) {
        m_title->setText(tr("Create an interaction"));
        setFinishButtonText(tr("Create interaction"));
    } else {
        m_title->setText(tr("Edit interaction"));
        setFinishButtonText(tr("Commit changes"));
    }
}

void IntegrationBindingSummaryPage::updateSourceCard()
{
    showEndpoint(m_sourceCard, m_editor->binding().source(), tr("Select an input..."),
                 m_editor->sourceText());
}

void IntegrationBindingSummaryPage::updateSinkCard()
{
    showEndpoint(m_sinkCard, m_editor->binding().sink(), tr("Select an output..."),
                 m_editor->sinkText());
}

void IntegrationBindingSummaryPage::updateTransformEnabled()
{
    const IntegrationBinding& binding = m_editor->binding();
    m_transformCard->setEnabled(binding.source().isComplete() && binding.sink().isComplete() &&
                                m_editor->transformFilter()->rowCount() > 0);
}

void IntegrationBindingSummaryPage::onSourceChanged()
{
    updateSourceCard();
    updateTransformEnabled();
    updateTransformCard();
}

void IntegrationBindingSummaryPage::onSinkChanged()
{
    updateSinkCard();
    updateTransformEnabled();
    updateTransformCard();
}

void IntegrationBindingSummaryPage::updateTransformCard()
{
    const IntegrationBinding& binding = m_editor->binding();
    const QString problem = endpointProblemText(binding);
    m_upperChevron->show();
    if (const auto& transform = binding.transform()) {
        m_transformCard->setText(transform->classMetaData().getName());
        setDetailLine(m_transformCard, describeIntegrationTransform(transform));
        m_transformCard->show();
        m_lowerChevron->show();
        m_errorLine->setText(problem);
        m_errorLine->setVisible(!problem.isEmpty());
        return;
    }
    const int offered = m_editor->transformFilter()->rowCount();
    const IntegrationValueType input = integrationPropertyValueType(binding.source().propertyId);
    const IntegrationValueType output = integrationPropertyValueType(binding.sink().propertyId);
    const bool known =
        input != IntegrationValueType::Unknown && output != IntegrationValueType::Unknown;
    const bool offer = offered > 0 && known;
    if (offer)
        m_transformCard->setText(
            tr("Edit the properties for %1 to %2...")
                .arg(integrationValueTypeName(input), integrationValueTypeName(output)));
    m_transformCard->setVisible(offer);
    setDetailLine(m_transformCard, QString());
    const bool impossible = known && input != output && offered == 0;
    if (impossible)
        m_errorLine->setText(
            tr("It is not possible to connect %1 to %2")
                .arg(integrationValueTypeName(input), integrationValueTypeName(output)));
    else
        m_errorLine->setText(problem);
    const bool explained = impossible || !problem.isEmpty();
    m_errorLine->setVisible(explained);
    m_lowerChevron->setVisible(offer || explained);
}

void IntegrationBindingSummaryPage::onTransformCardClicked()
{
    if (!m_editor->binding().transform())
        emit transformClicked();
}
