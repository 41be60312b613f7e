#include "helpers/recurrence_edit.h"

#include "helpers/flag_check_boxes.h"

#include "scheduling/event/recurrence_flags.h"

#include "zelkor_widgets/shrink_wrapped_stacked_widget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using Scheduling::RecurrenceType;

std::map<quint64, QString> dayFlags()
{
    std::map<quint64, QString> flags;
    for (int bit = 0; bit < 7; ++bit)
        flags.emplace(quint64{1} << bit, QString());
    return flags;
}

std::map<quint64, QString> weekFlags()
{
    std::map<quint64, QString> flags;
    for (int bit = 0; bit < 5; ++bit)
        flags.emplace(quint64{1} << bit, QString());
    return flags;
}

// A row of widgets aligned to the top, ending in a stretch.
QWidget* rowPage(std::initializer_list<QWidget*> widgets)
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return page;
}

void setDayNames(FlagCheckBoxes* boxes)
{
    const QLocale locale = QLocale::system();
    for (int bit = 0; bit < 7; ++bit)
        boxes->setFlagText(quint64{1} << bit, locale.dayName(bit + 1, QLocale::LongFormat));
}

} // namespace

RecurrenceEdit::RecurrenceEdit(QWidget* parent)
    : TranslatableWidget(parent), m_type(new QComboBox(this)),
      m_pages(new ShrinkWrappedStackedWidget(this)), m_interval(new QSpinBox),
      m_weekly(new FlagCheckBoxes(dayFlags(), Qt::Vertical)),
      m_monthlyWeeks(new FlagCheckBoxes(weekFlags(), Qt::Vertical)),
      m_monthlyDays(new FlagCheckBoxes(dayFlags(), Qt::Vertical)), m_dayOfMonth(new QSpinBox),
      m_everyLabel(new QLabel), m_daysLabel(new QLabel), m_weeklyLabel(new QLabel),
      m_weeksLabel(new QLabel), m_monthlyDaysLabel(new QLabel), m_dayLabel(new QLabel),
      m_ofEveryMonthLabel(new QLabel)
{
    qRegisterMetaType<Scheduling::RecurrencePattern>("Scheduling::RecurrencePattern");
    m_type->setObjectName(QStringLiteral("typeEdit"));
    m_interval->setObjectName(QStringLiteral("daysEdit"));
    m_weekly->setObjectName(QStringLiteral("weeklyPicker"));
    m_monthlyWeeks->setObjectName(QStringLiteral("monthlyWeekPicker"));
    m_monthlyDays->setObjectName(QStringLiteral("monthlyDayPicker"));
    m_dayOfMonth->setObjectName(QStringLiteral("monthlyDateEdit"));
    for (int kind = 0; kind <= static_cast<int>(RecurrenceType::Yearly); ++kind)
        m_type->addItem(QString(), kind);
    m_interval->setRange(1, 366);
    m_dayOfMonth->setRange(1, 31);
    setFocusProxy(m_type);

    m_pages->addWidget(new QWidget);
    m_pages->addWidget(rowPage({m_everyLabel, m_interval, m_daysLabel}));
    auto* weeklyPage = new QWidget;
    auto* weeklyLayout = new QVBoxLayout(weeklyPage);
    weeklyLayout->setContentsMargins(0, 0, 0, 0);
    weeklyLayout->addWidget(m_weeklyLabel);
    weeklyLayout->addWidget(m_weekly);
    weeklyLayout->addStretch(1);
    m_pages->addWidget(weeklyPage);
    auto* monthlyPage = new QWidget;
    auto* monthlyLayout = new QGridLayout(monthlyPage);
    monthlyLayout->setContentsMargins(0, 0, 0, 0);
    monthlyLayout->addWidget(m_weeksLabel, 0, 0);
    monthlyLayout->addWidget(m_monthlyDaysLabel, 0, 1);
    monthlyLayout->addWidget(m_monthlyWeeks, 1, 0);
    monthlyLayout->addWidget(m_monthlyDays, 1, 1);
    monthlyLayout->setColumnStretch(2, 1);
    m_pages->addWidget(monthlyPage);
    m_pages->addWidget(rowPage({m_dayLabel, m_dayOfMonth, m_ofEveryMonthLabel}));
    m_pages->addWidget(new QWidget);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_type, 0, Qt::AlignLeft);
    layout->addWidget(m_pages);

    connect(m_type, qOverload<int>(&QComboBox::currentIndexChanged), m_pages,
            &QStackedWidget::setCurrentIndex);
    connect(m_type, &QComboBox::currentTextChanged, this, &RecurrenceEdit::emitEditingFinished);
    connect(m_interval, qOverload<int>(&QSpinBox::valueChanged), this,
            &RecurrenceEdit::emitEditingFinished);
    connect(m_dayOfMonth, qOverload<int>(&QSpinBox::valueChanged), this,
            &RecurrenceEdit::emitEditingFinished);
    for (FlagCheckBoxes* boxes : {m_weekly, m_monthlyWeeks, m_monthlyDays})
        connect(boxes, &FlagCheckBoxes::flagsChanged, this, &RecurrenceEdit::emitEditingFinished);
}

Scheduling::RecurrencePattern RecurrenceEdit::rule() const
{
    Scheduling::RecurrencePattern rule;
    const auto kind = static_cast<RecurrenceType>(std::max(0, m_type->currentIndex()));
    rule.setType(kind);
    switch (kind) {
    case RecurrenceType::Daily:
        rule.makeDaily(static_cast<std::uint16_t>(m_interval->value()));
        break;
    case RecurrenceType::Weekly:
        rule.makeWeekly(static_cast<std::uint8_t>(m_weekly->flags()));
        break;
    case RecurrenceType::MonthlyOnWeekDay:
        rule.makeMonthlyOnWeekDay(static_cast<std::uint8_t>(m_monthlyWeeks->flags()),
                                  static_cast<std::uint8_t>(m_monthlyDays->flags()));
        break;
    case RecurrenceType::MonthlyOnDate:
        rule.makeMonthlyOnDate(static_cast<std::uint8_t>(m_dayOfMonth->value()));
        break;
    default:
        break;
    }
    return rule;
}

void RecurrenceEdit::emitEditingFinished()
{
    emit editingFinished(rule());
}

void RecurrenceEdit::setRule(const Scheduling::RecurrencePattern& rule, const QDate& referenceDate)
{
    const QSignalBlocker typeBlocker(m_type);
    const QSignalBlocker intervalBlocker(m_interval);
    const QSignalBlocker dayBlocker(m_dayOfMonth);
    const QSignalBlocker weeklyBlocker(m_weekly);
    const QSignalBlocker weeksBlocker(m_monthlyWeeks);
    const QSignalBlocker daysBlocker(m_monthlyDays);

    const quint64 referenceDay = quint64{1} << (referenceDate.dayOfWeek() - 1);
    const quint64 referenceWeek = quint64{1} << ((referenceDate.day() - 1) / 7);
    const RecurrenceType kind = rule.type();
    const int index = m_type->findData(static_cast<int>(kind));
    m_type->setCurrentIndex(index);
    if (index >= 0)
        m_pages->setCurrentIndex(index);
    m_interval->setValue(kind == RecurrenceType::Daily ? rule.getInterval() : 1);
    if (kind == RecurrenceType::Weekly)
        m_weekly->setFlags(rule.getWeeklyDays());
    else if (kind == RecurrenceType::MonthlyOnWeekDay)
        m_weekly->setFlags(0);
    else
        m_weekly->setFlags(referenceDay);
    const bool monthly = kind == RecurrenceType::MonthlyOnWeekDay;
    m_monthlyDays->setFlags(monthly ? rule.getDayFlags() : referenceDay);
    m_monthlyWeeks->setFlags(monthly ? rule.getWeekFlags() : referenceWeek);
    m_dayOfMonth->setValue(kind == RecurrenceType::MonthlyOnDate ? rule.getDayOfMonth()
                                                                 : referenceDate.day());
}

void RecurrenceEdit::setTypeHidden(bool hidden)
{
    m_type->setHidden(hidden);
}

void RecurrenceEdit::retranslate()
{
    for (int index = 0; index < m_type->count(); ++index)
        m_type->setItemText(index, Scheduling::recurrenceTypeName(static_cast<RecurrenceType>(
                                       m_type->itemData(index).toInt())));
    setDayNames(m_weekly);
    setDayNames(m_monthlyDays);
    const char* weeks[] = {QT_TR_NOOP("First"), QT_TR_NOOP("Second"), QT_TR_NOOP("Third"),
                           QT_TR_NOOP("Fourth"), QT_TR_NOOP("Last")};
    for (int bit = 0; bit < 5; ++bit)
        m_monthlyWeeks->setFlagText(quint64{1} << bit, tr(weeks[bit]));
    m_everyLabel->setText(tr("Every", "Every %1 days"));
    m_daysLabel->setText(tr("days", "Every %1 days"));
    m_weeklyLabel->setText(tr("Every week on:"));
    m_weeksLabel->setText(tr("Weeks"));
    m_monthlyDaysLabel->setText(tr("Days"));
    m_dayLabel->setText(tr("Day", "Day %1 of every month"));
    m_ofEveryMonthLabel->setText(tr("of every month", "Day %1 of every month"));
}
