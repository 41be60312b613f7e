#include "helpers/configure_tags/components/box_layout_builder.h"

#include <QBoxLayout>
#include <QWidget>

BoxLayoutBuilder::BoxLayoutBuilder(int direction)
    : m_direction(direction), m_layout(makeLayout(direction))
{
}

BoxLayoutBuilder::BoxLayoutBuilder(BoxLayoutBuilder&& other) noexcept
    : m_direction(other.m_direction), m_layout(other.m_layout)
{
    other.m_layout = nullptr;
}

BoxLayoutBuilder::~BoxLayoutBuilder()
{
    delete m_layout;
}

QBoxLayout* BoxLayoutBuilder::makeLayout(int direction)
{
    QBoxLayout* layout = direction == 2 ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                        : static_cast<QBoxLayout*>(new QHBoxLayout);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

BoxLayoutBuilder& BoxLayoutBuilder::addWidget(QWidget* widget, int stretch)
{
    m_layout->addWidget(widget, stretch);
    return *this;
}

BoxLayoutBuilder& BoxLayoutBuilder::addLayout(QLayout* layout, int stretch)
{
    m_layout->addLayout(layout, stretch);
    return *this;
}

BoxLayoutBuilder& BoxLayoutBuilder::addStretch(int stretch)
{
    m_layout->addStretch(stretch);
    return *this;
}

QWidget* BoxLayoutBuilder::takeWidget()
{
    auto* widget = new QWidget;
    widget->setLayout(m_layout);
    m_layout = makeLayout(m_direction);
    return widget;
}
