#include "helpers/duration_edit.h"

#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
constexpr std::int64_t secondsOfADay = 86400;
}

DurationEdit::DurationEdit(QWidget* parent)
    : TranslatableWidget(parent), m_days(new QSpinBox(this)), m_time(new QTimeEdit(this))
{
    qRegisterMetaType<std::chrono::seconds>("std::chrono::seconds");
    m_days->setRange(0, 366);
    m_time->setTimeSpec(Qt::UTC);
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    setFocusProxy(m_days);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_days);
    layout->addWidget(m_time);
    layout->addStretch();

    connect(m_days, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { emit valueChanged(value()); });
    connect(m_time, &QTimeEdit::timeChanged, this, [this] { emit valueChanged(value()); });
    connect(m_days, &QSpinBox::editingFinished, this, [this] { emit editingFinished(value()); });
    connect(m_time, &QTimeEdit::editingFinished, this, [this] { emit editingFinished(value()); });
}

std::chrono::seconds DurationEdit::value() const
{
    return std::chrono::seconds(m_days->value() * secondsOfADay +
                                QTime(0, 0).secsTo(m_time->time()));
}

void DurationEdit::setValue(std::chrono::seconds seconds)
{
    const QSignalBlocker daysBlocker(m_days);
    const QSignalBlocker timeBlocker(m_time);
    const std::int64_t total = seconds.count();
    m_days->setValue(static_cast<int>(total / secondsOfADay));
    m_time->setTime(QTime(0, 0).addSecs(static_cast<int>(total % secondsOfADay)));
}

void DurationEdit::setDaysHidden(bool hidden)
{
    m_days->setHidden(hidden);
}

void DurationEdit::retranslate()
{
    m_days->setSuffix(tr(" days"));
}
