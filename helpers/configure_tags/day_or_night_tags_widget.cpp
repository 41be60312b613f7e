#include "helpers/configure_tags/day_or_night_tags_widget.h"

#include "helpers/configure_tags/end_time_after_start_time_validator.h"

#include "helpers/configure_tags/components/astro_or_actual_time_component.h"

#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The Daytime tag follows the Night-time tag in the set's list.
constexpr std::uint32_t nightTagIndex = 0;
constexpr std::uint32_t dayTagIndex = 1;

std::int32_t tagOrNone(const TagSet& tagSet, std::uint32_t index)
{
    const std::uint32_t id = tagSet.tagAt(index);
    return id == Archive::INVALID_OBJECT ? -1 : std::int32_t(id);
}

} // namespace

DayOrNightTagsWidget::DayOrNightTagsWidget(TovikAppEngine& engine, QWidget* parent)
    : ConfigureTagSetWidget(engine, parent), m_header(new QLabel(this)),
      m_day(
          std::make_unique<AstroOrActualTimeComponent>(AstroOrActualTimeComponent::MorningEvents)),
      m_night(
          std::make_unique<AstroOrActualTimeComponent>(AstroOrActualTimeComponent::EveningEvents))
{
    auto* components = new QVBoxLayout;
    components->setContentsMargins(0, 0, 0, 0);
    for (AstroOrActualTimeComponent* component : {m_day.get(), m_night.get()}) {
        component->setUndoManager(undoManager());
        component->addToColumn(components);
        component->setShowsTagName(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addLayout(components);
    layout->addStretch(1);
    setFocusProxy(m_day->editor());
    connect(m_day.get(), &FormComponent::valueChanged, this,
            &DayOrNightTagsWidget::emitDayStartChanged);
    connect(m_night.get(), &FormComponent::valueChanged, this,
            &DayOrNightTagsWidget::emitNightStartChanged);
    retranslate();
}

DayOrNightTagsWidget::~DayOrNightTagsWidget() = default;

void DayOrNightTagsWidget::retranslate()
{
    m_header->setText(tr("The schedule will be automatically created based on these rules:"));
    m_day->setWarningText(tr("Night-time start must be later than Daytime start"));
    m_day->retranslate();
    m_night->retranslate();
}

void DayOrNightTagsWidget::emitDayStartChanged()
{
    emit dayStartChanged(m_day->startTime());
}

void DayOrNightTagsWidget::emitNightStartChanged()
{
    emit nightStartChanged(m_night->startTime());
}

void DayOrNightTagsWidget::createValidator()
{
    m_validator = std::make_unique<EndTimeAfterStartTimeValidator>();
    EndTimeAfterStartTimeValidator* validator = m_validator.get();
    connect(validator, &EndTimeAfterStartTimeValidator::validityChanged, this,
            &ConfigureTagSetWidget::validityChanged);
    connect(this, &DayOrNightTagsWidget::dayStartChanged, validator,
            &EndTimeAfterStartTimeValidator::setStartTime);
    connect(this, &DayOrNightTagsWidget::nightStartChanged, validator,
            &EndTimeAfterStartTimeValidator::setEndTime);
}

void DayOrNightTagsWidget::setTagSet(std::int32_t tagSetId)
{
    createValidator();
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(tagSetId));
    if (tagSet) {
        m_dayTag = tagOrNone(*tagSet, dayTagIndex);
        m_nightTag = tagOrNone(*tagSet, nightTagIndex);
    }
    m_day->setObjectId(m_dayTag);
    m_night->setObjectId(m_nightTag);
    m_day->refresh();
    m_night->refresh();
    refresh(tagSetId);
    emitDayStartChanged();
    emitNightStartChanged();
}

void DayOrNightTagsWidget::refresh(std::int32_t tagSetId)
{
    Q_UNUSED(tagSetId);
}

void DayOrNightTagsWidget::tagChanged(Archive::ObjectId tagId)
{
    if (m_dayTag >= 0 && tagId == Archive::ObjectId(m_dayTag))
        m_day->refresh();
    else if (m_nightTag >= 0 && tagId == Archive::ObjectId(m_nightTag))
        m_night->refresh();
}

void DayOrNightTagsWidget::updateWarning() const
{
    if (!m_validator) {
        m_day->setWarningVisible(false);
        return;
    }
    const bool valid = m_validator->isValid();
    m_day->setWarningVisible(!valid);
    if (valid)
        return;
    QWidget* focus = QApplication::focusWidget();
    const bool inEditors =
        focus && (m_day->editor()->isAncestorOf(focus) || m_night->editor()->isAncestorOf(focus) ||
                  focus == m_day->editor() || focus == m_night->editor());
    if (!inEditors)
        m_day->editor()->setFocus(Qt::OtherFocusReason);
}

bool DayOrNightTagsWidget::isValid() const
{
    updateWarning();
    return m_validator && m_validator->isValid();
}

bool DayOrNightTagsWidget::canFinish()
{
    if (m_validator)
        m_validator->validate();
    return isValid();
}

void DayOrNightTagsWidget::leave()
{
    m_validator.reset();
}
