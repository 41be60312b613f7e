#include "zelkor_widgets/input/month_combo_box.h"

#include "zelkor_widgets/enum_combo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

MonthComboBox::MonthComboBox(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_comboBox(new QComboBox)
{
    Zelkor::registerMonthMetaType();
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { emit monthSelected(currentMonth()); });
    bindings.push_back(std::make_unique<EnumCombo<Zelkor::Month, Zelkor::NoMonth>>(
        m_comboBox, &Zelkor::monthName));
    {
        const QSignalBlocker blocker(m_comboBox);
        m_comboBox->setCurrentIndex(0);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_comboBox);
    setFocusProxy(m_comboBox);
}

Zelkor::Month MonthComboBox::currentMonth() const
{
    const QVariant data = m_comboBox->currentData(Qt::UserRole);
    if (!data.isValid() || !data.canConvert<Zelkor::Month>())
        return Zelkor::NoMonth;
    return data.value<Zelkor::Month>();
}

void MonthComboBox::setMonth(Zelkor::Month month)
{
    const QSignalBlocker blocker(m_comboBox);
    m_comboBox->setCurrentIndex(
        m_comboBox->findData(QVariant::fromValue(month), Qt::UserRole, Qt::MatchExactly));
}
