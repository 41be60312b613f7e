#include "helpers/configure_tags/custom_tag_widget.h"

#include "helpers/configure_tags/components/tag_name_component.h"
#include "helpers/configure_tags/components/tag_number_component.h"

#include "appengine/usage_tracker.h"

#include "model/object_display_names.h"

#include "archive/const_object_ptr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CustomTagWidget::CustomTagWidget(TovikAppEngine& engine, QWidget* parent)
    : ConfigureTagWidget(engine, true, parent), m_defaultButton(new QPushButton(this)),
      m_defaultLabel(new QLabel(this))
{
    auto* row = new QHBoxLayout;
    row->addWidget(m_defaultButton);
    row->addWidget(m_defaultLabel);
    row->addStretch();
    mainLayout()->addLayout(row);
    mainLayout()->addStretch(0);
    setTabOrder(numberComponent()->editor(), m_defaultButton);
    connect(m_defaultButton, &QPushButton::pressed, this, &CustomTagWidget::setAsDefault);
    retranslate();
}

void CustomTagWidget::retranslate()
{
    ConfigureTagWidget::retranslate();
    m_defaultButton->setText(tr("Set as default"));
    updateDefaultLabel();
}

void CustomTagWidget::updateDefaultLabel()
{
    m_defaultLabel->setText(tr("%1 is the default tag").arg(m_displayName));
}

void CustomTagWidget::setTag(std::int32_t tagId)
{
    bindNameAndNumber(tagId);
    refresh(tagId);
}

void CustomTagWidget::refresh(std::int32_t tagId)
{
    refreshNameAndNumber(tagId);
    if (tagId < 0)
        return;
    const QString name = tagDisplayName(std::uint32_t(tagId));
    if (name != m_displayName) {
        m_displayName = name;
        updateDefaultLabel();
    }
    const auto tagSet =
        Archive::ConstObjectPtr<TagSet>::find(UsageTracker::getTagSetForTag(std::uint32_t(tagId)));
    const bool isDefault = tagSet && tagSet->defaultTag() == std::uint32_t(tagId);
    m_defaultButton->setVisible(!isDefault);
    m_defaultLabel->setVisible(isDefault);
}
