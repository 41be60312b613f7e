#include "helpers/configure_tags/day_check_box_widget.h"

#include "widgets/tovik_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>

namespace {

void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

DayCheckBoxWidget::DayCheckBoxWidget(QWidget* parent)
    : QWidget(parent), m_checkBox(new QCheckBox(this)), m_ownerLabel(new QLabel(this)),
      m_warningLabel(new QLabel(this))
{
    m_ownerLabel->hide();
    m_warningLabel->hide();
    QPalette palette = m_warningLabel->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        palette.setBrush(group, QPalette::WindowText,
                         TovikStyle::colourOf(QApplication::style(), group, TovikStyle::Negative));
    m_warningLabel->setPalette(palette);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_checkBox, 1);
    layout->addWidget(m_ownerLabel, 0);
    layout->addWidget(m_warningLabel, 0);
    layout->addStretch(2);
    connect(m_checkBox, &QCheckBox::toggled, this,
            [this](bool checked) { emit dayToggled(m_day, checked); });
}

void DayCheckBoxWidget::setDay(std::uint8_t day)
{
    m_day = day;
    if (day > 6)
        return;
    // Qt counts Monday 1 to Sunday 7.
    m_checkBox->setText(QLocale().standaloneDayName(day == 0 ? 7 : day, QLocale::LongFormat));
}

void DayCheckBoxWidget::setChecked(bool checked)
{
    const QSignalBlocker blocker(m_checkBox);
    m_checkBox->setChecked(checked);
}

bool DayCheckBoxWidget::isChecked() const
{
    return m_checkBox->isChecked();
}

void DayCheckBoxWidget::clearLabels()
{
    setLabelText(m_ownerLabel, QString());
    setLabelText(m_warningLabel, QString());
}

void DayCheckBoxWidget::setOwnerText(const QString& text)
{
    setLabelText(m_ownerLabel, text);
}

void DayCheckBoxWidget::setWarningText(const QString& text)
{
    setLabelText(m_warningLabel, text);
}
