#include "helpers/configure_tags/astro_or_actual_tag_widget.h"

#include "helpers/configure_tags/components/astro_or_actual_time_component.h"
#include "helpers/configure_tags/components/tag_number_component.h"

#include <QVBoxLayout>

AstroOrActualTagWidget::AstroOrActualTagWidget(TovikAppEngine& engine, QWidget* parent)
    : ConfigureTagWidget(engine, true, parent),
      m_time(std::make_unique<AstroOrActualTimeComponent>(AstroOrActualTimeComponent::AllEvents))
{
    m_time->setUndoManager(undoManager());
    m_time->addToGridLayout(grid());
    m_time->retranslate();
    mainLayout()->addStretch(1);
    setTabOrder(numberComponent()->editor(), m_time->editor());
    retranslate();
}

AstroOrActualTagWidget::~AstroOrActualTagWidget() = default;

void AstroOrActualTagWidget::retranslate()
{
    ConfigureTagWidget::retranslate();
    m_time->retranslate();
}

void AstroOrActualTagWidget::setTag(std::int32_t tagId)
{
    bindNameAndNumber(tagId);
    m_time->setObjectId(tagId);
    refresh(tagId);
}

void AstroOrActualTagWidget::refresh(std::int32_t tagId)
{
    refreshNameAndNumber(tagId);
    if (tagId >= 0)
        m_time->refresh();
}
