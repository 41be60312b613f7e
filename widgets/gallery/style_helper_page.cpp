#include "widgets/gallery/style_helper_page.h"

#include "widgets/tovik_title_label.h"

#include "zelkor_widgets/semi_scroll_area.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

StyleHelperPage::StyleHelperPage(QWidget* helper)
    : HelperPage(helper), m_content(new QWidget), m_title(new TovikTitleLabel(this)),
      m_scrollArea(new SemiScrollArea(Qt::Vertical, this)), m_sizeLabel(new QLabel(this)),
      m_autoFill(new QCheckBox(this))
{
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidget(m_content);
    m_scrollArea->setFillViewport(true);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_autoFill, &QCheckBox::toggled, this,
            [this](bool on) { setAutoFillBackgrounds(on); });

    auto* sizeRow = new QWidget(this);
    auto* form = new QFormLayout(sizeRow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setContentsMargins(0, 0, 0, 0);
    m_sizeRowLabel = new QLabel(sizeRow);
    form->addRow(m_sizeRowLabel, m_sizeLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_scrollArea, 1);
    layout->addWidget(sizeRow);
    layout->addWidget(m_autoFill);
}

void StyleHelperPage::retranslate()
{
    m_autoFill->setText(tr("Auto-fill backgrounds"));
    m_sizeRowLabel->setText(tr("Size"));
}

void StyleHelperPage::setTitle(const QString& title)
{
    m_title->setText(title);
}

bool StyleHelperPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter)
        if (auto* widget = qobject_cast<QWidget*>(watched))
            showSizeOf(widget);
    return QObject::eventFilter(watched, event);
}

void StyleHelperPage::showSizeOf(const QWidget* widget)
{
    m_sizeLabel->setText(QString::number(widget->width()) + QLatin1Char('x') +
                         QString::number(widget->height()));
}

void StyleHelperPage::setAutoFillBackgrounds(bool on)
{
    const QColor pageWindow = palette().brush(QPalette::Current, QPalette::Window).color();
    for (QWidget* widget : m_demoWidgets) {
        QPalette palette = widget->palette();
        const QBrush brush(on ? QColor(Qt::red) : pageWindow);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, QPalette::Window, brush);
        widget->setPalette(palette);
        widget->setBackgroundRole(on ? QPalette::Window : backgroundRole());
        widget->setAutoFillBackground(on);
    }
}
