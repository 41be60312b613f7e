#include "widgets/simulated_absolute_time_widget.h"

#include "widgets/arrow_icons.h"
#include "widgets/simulated_date_time_edit.h"
#include "widgets/theme_icons.h"

#include "appengine/simulation/simulated_absolute_time.h"
#include "zelkor_widgets/action_tool_tip.h"
#include "zelkor_widgets/popover_widget_action.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int rateIconSize = 18;

QToolButton* actionButton(QAction* action, int iconSize)
{
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setIconSize(QSize(iconSize, iconSize));
    return button;
}

} // namespace

SimulatedAbsoluteTimeWidget::SimulatedAbsoluteTimeWidget(SimulatedAbsoluteTime& clock,
                                                         QWidget* parent)
    : TranslatableWidget(parent), m_clock(clock),
      m_editor(std::make_unique<SimulatedDateTimeEdit>(clock)),
      m_dateTimeAction(new PopoverWidgetAction(m_editor.get(), QKeySequence(), this)),
      m_increaseRate(new QAction(this)), m_decreaseRate(new QAction(this)),
      m_resetRate(new QAction(this)), m_rateLabel(new QLabel)
{
    m_editor->setObjectName(QStringLiteral("simulatedDateTimeEdit"));
    m_dateTimeAction->setSide(Qt::TopEdge);
    m_dateTimeButton = qobject_cast<QToolButton*>(m_dateTimeAction->requestWidget(this));
    m_dateTimeButton->setObjectName(QStringLiteral("simulatedDateTimeButton"));
    m_dateTimeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_rateLabel->setObjectName(QStringLiteral("simulationRateLabel"));
    m_rateLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(m_increaseRate, &QAction::triggered, this, &SimulatedAbsoluteTimeWidget::increaseRate);
    connect(m_decreaseRate, &QAction::triggered, this, &SimulatedAbsoluteTimeWidget::decreaseRate);
    connect(m_resetRate, &QAction::triggered, this, [this] { m_clock.setRate(1); });
    m_decreaseButton = actionButton(m_decreaseRate, rateIconSize);
    m_increaseButton = actionButton(m_increaseRate, rateIconSize);
    m_resetButton =
        actionButton(m_resetRate, style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this));

    int gap = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    if (gap < 0)
        gap = style()->layoutSpacing(QSizePolicy::ToolButton, QSizePolicy::Label, Qt::Horizontal,
                                     nullptr, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_dateTimeButton);
    layout->addSpacing(std::max(gap, 0));
    layout->addWidget(m_rateLabel);
    layout->addWidget(m_decreaseButton);
    layout->addWidget(m_increaseButton);
    layout->addSpacing(std::max(gap, 0));
    layout->addWidget(m_resetButton);

    updateIcons();
    updateDateTimeFormat();
    showDateTime(m_clock.dateTime());
    showRate();
    connect(&m_clock, &SimulatedAbsoluteTime::timeChanged, this,
            &SimulatedAbsoluteTimeWidget::showDateTime);
    connect(&m_clock, &SimulatedAbsoluteTime::rateChanged, this,
            &SimulatedAbsoluteTimeWidget::showRate);
}

SimulatedAbsoluteTimeWidget::~SimulatedAbsoluteTimeWidget() = default;

void SimulatedAbsoluteTimeWidget::retranslate()
{
    setActionText(m_increaseRate, tr("Increase rate"), tr("Increase the simulation rate"));
    setActionText(m_decreaseRate, tr("Decrease rate"), tr("Decrease the simulation rate"));
    setActionText(m_resetRate, tr("Reset rate"), tr("Reset the simulation rate"));
    showRate();
}

void SimulatedAbsoluteTimeWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateIcons();
    else if (event->type() == QEvent::LocaleChange)
        updateDateTimeFormat();
    TranslatableWidget::changeEvent(event);
}

void SimulatedAbsoluteTimeWidget::increaseRate()
{
    const std::uint32_t rate = m_clock.rate();
    const auto next = std::upper_bound(rateSteps.begin(), rateSteps.end(), rate);
    if (next != rateSteps.end())
        m_clock.setRate(*next);
}

void SimulatedAbsoluteTimeWidget::decreaseRate()
{
    const std::uint32_t rate = m_clock.rate();
    const auto first = std::lower_bound(rateSteps.begin(), rateSteps.end(), rate);
    if (first != rateSteps.begin())
        m_clock.setRate(*(first - 1));
}

void SimulatedAbsoluteTimeWidget::showDateTime(const QDateTime& dateTime)
{
    const QString text = QLocale::system().toString(dateTime, m_dateTimeFormat);
    m_dateTimeAction->setText(text);
    // A style sheet may give the button its font after the format was read.
    if (m_dateTimeButton->font() != m_widestDateTimeFont)
        updateDateTimeWidth();
    // Measured as the button measures its text.
    const int textWidth = m_dateTimeButton->fontMetrics().size(Qt::TextShowMnemonic, text).width();
    m_dateTimeButton->setMinimumWidth(m_dateTimeButton->sizeHint().width() - textWidth +
                                      std::max(m_widestDateTime, textWidth));
}

void SimulatedAbsoluteTimeWidget::updateDateTimeWidth()
{
    // Every month with a two-digit day and hours of the morning and of the evening (the names
    // and the 12-hour clock's markers change the width), each digit drawn as the font's widest.
    const QLocale system = QLocale::system();
    m_widestDateTimeFont = m_dateTimeButton->font();
    const QFontMetrics metrics = m_dateTimeButton->fontMetrics();
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    m_widestDateTime = 0;
    for (int month = 1; month <= 12; ++month) {
        for (const int hour : {10, 22}) {
            QString text = system.toString(QDateTime(QDate(2028, month, 28), QTime(hour, 58, 58)),
                                           m_dateTimeFormat);
            for (QChar& character : text)
                if (character.isDigit())
                    character = widestDigit;
            m_widestDateTime =
                std::max(m_widestDateTime, metrics.size(Qt::TextShowMnemonic, text).width());
        }
    }
}

void SimulatedAbsoluteTimeWidget::showRate()
{
    const QString rate = tr("Rate") + QStringLiteral(": ");
    m_rateLabel->setText(rate + QString::number(m_clock.rate()) + QChar(0x00D7));
    m_rateLabel->setMinimumWidth(m_rateLabel->fontMetrics().horizontalAdvance(
        rate + QStringLiteral("0000") + QChar(0x00D7)));
}

void SimulatedAbsoluteTimeWidget::updateIcons()
{
    const QPalette colours = palette();
    const double ratio = devicePixelRatioF();
    m_decreaseRate->setIcon(arrowIcon(3, rateIconSize, colours, ratio));
    m_increaseRate->setIcon(arrowIcon(4, rateIconSize, colours, ratio));
    m_resetRate->setIcon(createThemeIcon(u"reset", {ThemeIconVariant{QIcon::Normal, QIcon::Off}}));
}

void SimulatedAbsoluteTimeWidget::updateDateTimeFormat()
{
    const QLocale system = QLocale::system();
    m_dateTimeFormat =
        system.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + simulatedTimeFormat(system);
    updateDateTimeWidth();
}
