#include "widgets/placeholder_widget.h"

#include <QBoxLayout>
#include <QLabel>

PlaceholderWidget::PlaceholderWidget(const QString& text, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(text, this))
{
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
}

QString PlaceholderWidget::text() const
{
    return m_label->text();
}

void PlaceholderWidget::setText(const QString& text)
{
    m_label->setText(text);
}
