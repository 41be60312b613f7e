#include "helpers/interactions/integration_binding_waypoint_widget.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/waypoint_label.h"

#include "widgets/arrow_icons.h"
#include "widgets/card_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int rightArrow = 4;

// Shows the detail line exactly when the text is not empty.
void setCardDetail(WaypointLabel* card, const QString& text)
{
    card->cardStyle().detail = text;
    if (text.isEmpty())
        card->cardStyle().options &= ~CardStyle::Options(CardStyle::ShowDetailedText);
    else
        card->cardStyle().options |= CardStyle::ShowDetailedText;
    card->updateGeometry();
    card->update();
}

} // namespace

IntegrationBindingWaypointWidget::IntegrationBindingWaypointWidget(IntegrationBindingEditor* editor,
                                                                   QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_editor(editor),
      m_inputCard(new WaypointLabel(this)), m_propertiesCard(new WaypointLabel(this)),
      m_outputCard(new WaypointLabel(this)), m_firstChevron(new QLabel(this)),
      m_secondChevron(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_inputCard, 1);
    layout->addWidget(m_firstChevron);
    layout->addWidget(m_propertiesCard, 1);
    layout->addWidget(m_secondChevron);
    layout->addWidget(m_outputCard, 1);
    updateChevrons();
    connect(editor, &IntegrationBindingEditor::sourceChanged, this, [this] {
        updateInput();
        updateProperties();
    });
    connect(editor, &IntegrationBindingEditor::transformChanged, this,
            [this] { updateProperties(); });
    connect(editor, &IntegrationBindingEditor::sinkChanged, this, [this] {
        updateOutput();
        updateProperties();
    });
}

void IntegrationBindingWaypointWidget::setCurrentStep(int step)
{
    m_inputCard->setCurrent(step == 0);
    m_propertiesCard->setCurrent(step == 1);
    m_outputCard->setCurrent(step == 2);
}

void IntegrationBindingWaypointWidget::retranslate()
{
    m_inputCard->setText(tr("Input"));
    m_propertiesCard->setText(tr("Properties"));
    m_outputCard->setText(tr("Output"));
    updateInput();
    updateProperties();
    updateOutput();
}

void IntegrationBindingWaypointWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateChevrons();
    TranslatableWidget<QWidget, Ui::NoForm>::changeEvent(event);
}

void IntegrationBindingWaypointWidget::updateChevrons()
{
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const QPixmap chevron =
        arrowPixmap(rightArrow, QPalette::Active, side, palette(), devicePixelRatioF());
    m_firstChevron->setPixmap(chevron);
    m_secondChevron->setPixmap(chevron);
}

void IntegrationBindingWaypointWidget::updateInput()
{
    const bool complete = m_editor->binding().source().isComplete();
    setCardDetail(m_inputCard, complete ? m_editor->sourceText() : QString());
}

void IntegrationBindingWaypointWidget::updateOutput()
{
    const bool complete = m_editor->binding().sink().isComplete();
    setCardDetail(m_outputCard, complete ? m_editor->sinkText() : QString());
}

void IntegrationBindingWaypointWidget::updateProperties()
{
    const IntegrationBinding& binding = m_editor->binding();
    const bool both = binding.source().isComplete() && binding.sink().isComplete();
    m_propertiesCard->setVisible(both);
    m_secondChevron->setVisible(both);
    const auto& transform = binding.transform();
    setCardDetail(m_propertiesCard, transform ? transform->classMetaData().getName() : QString());
}
