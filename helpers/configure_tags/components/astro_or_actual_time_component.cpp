#include "helpers/configure_tags/components/astro_or_actual_time_component.h"

#include "helpers/configure_tags/components/box_layout_builder.h"

#include "commands/set_tag_actual_time_command.h"
#include "commands/set_tag_astro_offset_command.h"
#include "commands/set_tag_astronomical_event_command.h"

#include "model/astro_or_actual_time_tag.h"
#include "model/astronomical_event.h"
#include "model/object_display_names.h"

#include "scheduling/event/astro_time.h"

#include "archive/object_access.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

#include <chrono>

namespace {

constexpr int fixedTimeCode = 2;
constexpr int offsetLimit = 1440;

} // namespace

AstroOrActualTimeComponent::AstroOrActualTimeComponent(EventSet events) : m_events(events) {}

QWidget* AstroOrActualTimeComponent::createEditor()
{
    m_offsetLabel = new QLabel;
    m_eventCombo = new QComboBox;
    populateEvents();
    connect(m_eventCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { onEventChosen(index); });
    connect(m_eventCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormComponent::valueChanged);

    m_offsetSpinBox = new QSpinBox;
    m_offsetSpinBox->setRange(-offsetLimit, offsetLimit);
    connect(m_offsetSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int minutes) { onOffsetChanged(minutes); });
    connect(m_offsetSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &FormComponent::valueChanged);
    auto* offsetPage = new QWidget;
    auto* offsetRow = new QHBoxLayout(offsetPage);
    offsetRow->setContentsMargins(0, 0, 0, 0);
    offsetRow->addWidget(m_offsetLabel);
    offsetRow->addWidget(m_offsetSpinBox);
    offsetRow->addStretch(1);

    m_actualTimeEdit = new QTimeEdit;
    connect(m_actualTimeEdit, &QTimeEdit::timeChanged, this,
            [this](const QTime& time) { onActualTimeChanged(time); });
    auto* timePage = new QWidget;
    auto* timeRow = new QHBoxLayout(timePage);
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->addWidget(m_actualTimeEdit);
    timeRow->addStretch(1);

    m_pages = new QStackedWidget;
    m_pages->addWidget(timePage);
    m_pages->addWidget(offsetPage);

    QWidget* editor =
        BoxLayoutBuilder(1).addWidget(m_eventCombo).addWidget(m_pages).addStretch(0).takeWidget();
    editor->setFocusProxy(m_eventCombo);
    return editor;
}

void AstroOrActualTimeComponent::populateEvents()
{
    const auto add = [this](int code) {
        m_eventCombo->addItem(astronomicalEventName(AstronomicalEvent(code)), code);
    };
    add(fixedTimeCode);
    if (m_events == AllEvents || m_events == MorningEvents)
        for (const int code : {5, 3, 0})
            add(code);
    if (m_events == AllEvents || m_events == EveningEvents)
        for (const int code : {1, 4, 6})
            add(code);
}

void AstroOrActualTimeComponent::retranslate()
{
    if (m_eventCombo)
        for (int index = 0; index < m_eventCombo->count(); ++index)
            m_eventCombo->setItemText(index, astronomicalEventName(AstronomicalEvent(
                                                 m_eventCombo->itemData(index).toInt())));
    if (m_offsetLabel)
        m_offsetLabel->setText(tr("Offset"));
    if (m_offsetSpinBox)
        m_offsetSpinBox->setSuffix(tr("min"));
    updateStartLabel();
}

void AstroOrActualTimeComponent::setShowsTagName(bool shows)
{
    if (m_showsTagName == shows)
        return;
    m_showsTagName = shows;
    updateStartLabel();
}

void AstroOrActualTimeComponent::updateStartLabel()
{
    setLabelText(m_showsTagName ? tr("%1 starts at").arg(tagDisplayName(std::uint32_t(objectId())))
                                : tr("Start time"));
}

void AstroOrActualTimeComponent::refresh()
{
    if (!m_eventCombo)
        return;
    const bool comboBlocked = m_eventCombo->blockSignals(true);
    const bool timeBlocked = m_actualTimeEdit->blockSignals(true);
    const bool offsetBlocked = m_offsetSpinBox->blockSignals(true);
    const auto tag = objectId() < 0
                         ? Archive::ConstObjectPtr<AstroOrActualTimeTag>()
                         : Archive::findObject<AstroOrActualTimeTag>(Archive::ObjectId(objectId()));
    if (tag) {
        const int code = int(tag->getAstronomicalEvent());
        selectEvent(code);
        if (code == fixedTimeCode)
            m_actualTimeEdit->setTime(tag->actualTime());
        else
            m_offsetSpinBox->setValue(int(tag->getAstroOffset().count()));
    }
    updateStartLabel();
    m_offsetSpinBox->blockSignals(offsetBlocked);
    m_actualTimeEdit->blockSignals(timeBlocked);
    m_eventCombo->blockSignals(comboBlocked);
}

void AstroOrActualTimeComponent::selectEvent(int code)
{
    if (m_eventCombo->currentData().toInt() != code || m_eventCombo->currentIndex() < 0)
        m_eventCombo->setCurrentIndex(m_eventCombo->findData(code, Qt::UserRole));
    m_pages->setCurrentIndex(code == fixedTimeCode ? 0 : 1);
}

TovikOperations::TimeId AstroOrActualTimeComponent::startTime() const
{
    if (!m_eventCombo)
        return {};
    const int code = m_eventCombo->currentData().toInt();
    if (code == fixedTimeCode)
        return TovikOperations::TimeId(m_actualTimeEdit->time());
    const Scheduling::AstroTime astro(
        Scheduling::astroTypeFromAstronomicalEvent(std::uint8_t(code)),
        std::int64_t(m_offsetSpinBox->value()) * 60);
    return TovikOperations::TimeId(astro);
}

void AstroOrActualTimeComponent::setOffset(int minutes)
{
    if (m_offsetSpinBox)
        m_offsetSpinBox->setValue(minutes);
}

void AstroOrActualTimeComponent::setActualTime(const QTime& time)
{
    if (m_actualTimeEdit)
        m_actualTimeEdit->setTime(time);
}

void AstroOrActualTimeComponent::onEventChosen(int index)
{
    if (objectId() < 0 || index < 0)
        return;
    const int code = m_eventCombo->itemData(index).toInt();
    pushCommand(std::make_unique<SetTagAstronomicalEventCommand>(std::uint32_t(objectId()),
                                                                 std::uint8_t(code)));
}

void AstroOrActualTimeComponent::onOffsetChanged(int minutes)
{
    if (objectId() < 0 || minutes < -offsetLimit || minutes > offsetLimit)
        return;
    pushCommand(std::make_unique<SetTagAstroOffsetCommand>(std::uint32_t(objectId()), minutes));
}

void AstroOrActualTimeComponent::onActualTimeChanged(const QTime& time)
{
    if (objectId() < 0 || !time.isValid())
        return;
    if (pushCommand(std::make_unique<SetTagActualTimeCommand>(std::uint32_t(objectId()), time)))
        emit valueChanged();
}
