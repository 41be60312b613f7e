#include "widgets/properties_placeholder_widget.h"

#include <QLabel>
#include <QVBoxLayout>

PropertiesPlaceholderWidget::PropertiesPlaceholderWidget(const char* text, QWidget* parent)
    : PropertiesView<TranslatableWidget<QWidget, Ui::NoForm>>(parent), m_sourceText(text),
      m_label(new QLabel(this))
{
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label, 1);
}

void PropertiesPlaceholderWidget::retranslate()
{
    m_label->setText(tr(m_sourceText));
}

QString PropertiesPlaceholderWidget::text() const
{
    return m_label->text();
}
