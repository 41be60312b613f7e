#include "tag_form_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_tags/components/allow_manual_overrides_component.h"
#include "helpers/configure_tags/components/allow_schedule_edits_component.h"
#include "helpers/configure_tags/components/astro_or_actual_time_component.h"
#include "helpers/configure_tags/components/blink_warning_question_component.h"
#include "helpers/configure_tags/components/description_component.h"
#include "helpers/configure_tags/components/enable_component.h"
#include "helpers/configure_tags/components/entering_emergency_fade_time_component.h"
#include "helpers/configure_tags/components/exiting_emergency_fade_time_component.h"
#include "helpers/configure_tags/components/fade_time_component.h"
#include "helpers/configure_tags/components/occupancy_timeout_component.h"
#include "helpers/configure_tags/components/reset_all_lighting_levels_component.h"
#include "helpers/configure_tags/components/schedule_default_tag_component.h"
#include "helpers/configure_tags/components/tag_name_component.h"
#include "helpers/configure_tags/components/tag_number_component.h"
#include "helpers/configure_tags/components/tag_set_colour_component.h"
#include "helpers/configure_tags/components/tag_set_name_component.h"
#include "helpers/configure_tags/components/tag_set_number_component.h"
#include "helpers/configure_tags/components/time_of_day_component.h"
#include "helpers/configure_tags/components/timeout_component.h"

#include "commands/operations/tag_set_operations.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include "model/custom_tag_set.h"
#include "model/emergency_tag_set.h"
#include "model/object_display_names.h"
#include "model/occupancy_tag_set.h"
#include "model/season_tag_set.h"
#include "model/tag.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QApplication>
#include <QGridLayout>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct TagFormSets
{
    std::uint32_t custom;
    std::uint32_t occupancy;
    std::uint32_t emergency;
    std::uint32_t rhythm;
    std::uint32_t season;
};

// One page of components; each is shown as a page shows it: object id, then the stored value.
class TagFormPage
{
public:
    TagFormPage(TovikAppEngine& engine, const TagFormSets& sets) : m_undo(engineUndoManager(engine))
    {
        m_widget.setWindowTitle(QStringLiteral("Tag form components"));
        m_grid = new QGridLayout(&m_widget);
        const auto custom = Archive::findObject<CustomTagSet>(sets.custom);
        const auto occupancy = Archive::findObject<OccupancyTagSet>(sets.occupancy);
        const auto emergency = Archive::findObject<EmergencyTagSet>(sets.emergency);
        const auto season = Archive::findObject<SeasonTagSet>(sets.season);
        const std::uint32_t tag = custom->tagIds().at(0);

        auto& name = add(std::make_unique<TagSetNameComponent>(), sets.custom, QString());
        static_cast<NameComponent&>(name).setPlaceholderText(tagSetDisplayName(sets.custom).text);
        add(std::make_unique<TagSetNumberComponent>(), sets.custom,
            custom->userObjectId().number());
        add(std::make_unique<TagSetColourComponent>(), sets.custom, custom->getColour());
        auto& tagName = add(std::make_unique<TagNameComponent>(), tag,
                            Archive::findObject<Tag>(tag)->getUserName());
        static_cast<NameComponent&>(tagName).setPlaceholderText(tagDisplayName(tag));
        add(std::make_unique<TagNumberComponent>(), tag,
            Archive::findObject<Tag>(tag)->userObjectId().number());
        add(std::make_unique<DescriptionComponent>(), sets.custom, custom->getDescription());
        add(std::make_unique<TimeoutComponent>(), sets.custom,
            int(custom->getTimeout().count() * 1000));
        add(std::make_unique<FadeTimeComponent>(), sets.custom, int(custom->getFadeTime().count()));
        add(std::make_unique<EnteringEmergencyFadeTimeComponent>(), sets.emergency,
            int(emergency->getEnterFadeTime().count() * 1000));
        add(std::make_unique<ExitingEmergencyFadeTimeComponent>(), sets.emergency,
            int(emergency->getExitFadeTime().count() * 1000));
        add(std::make_unique<OccupancyTimeoutComponent>(), sets.occupancy,
            int(occupancy->getTimeout().count() / 60));
        auto& start = add(
            std::make_unique<AstroOrActualTimeComponent>(AstroOrActualTimeComponent::MorningEvents),
            Archive::findObject<TagSet>(sets.rhythm)->tagIds().at(0), QVariant());
        auto& astro = static_cast<AstroOrActualTimeComponent&>(start);
        astro.setShowsTagName(true);
        astro.refresh();
        astro.setWarningText(QCoreApplication::translate(
            "DayOrNightTagsWidget", "Night-time start must be later than Daytime start"));
        astro.setWarningVisible(true);
        add(std::make_unique<TimeOfDayComponent>(), sets.season, season->updateTime());
        add(std::make_unique<EnableComponent>(), sets.custom, custom->isEnabled());
        add(std::make_unique<ResetAllLightingLevelsComponent>(), sets.custom,
            custom->getRecallType() == SceneRecallResetAllLevels);
        add(std::make_unique<AllowManualOverridesComponent>(), sets.custom,
            custom->canControlPanelEdit());
        add(std::make_unique<AllowScheduleEditsComponent>(), sets.custom,
            custom->canCalendarEdit());
        add(std::make_unique<BlinkWarningQuestionComponent>(), sets.occupancy,
            occupancy->isBlinkWarningOn());
        add(std::make_unique<ScheduleDefaultTagComponent>(), sets.custom,
            custom->isDefaultTagVisibleOnSchedule());
        m_grid->setRowStretch(m_grid->rowCount(), 1);
        m_widget.resize(1000, 720);
    }

    QWidget& widget() { return m_widget; }

private:
    FormComponent& add(std::unique_ptr<FormComponent> component, std::uint32_t objectId,
                       const QVariant& value)
    {
        component->addToGridLayout(m_grid);
        component->setUndoManager(m_undo);
        component->retranslate();
        component->setObjectId(int(objectId));
        component->setValue(value);
        m_components.push_back(std::move(component));
        return *m_components.back();
    }

    TovikUndoManager* m_undo;
    QWidget m_widget;
    QGridLayout* m_grid = nullptr;
    std::vector<std::unique_ptr<FormComponent>> m_components;
};

} // namespace

bool writeTagFormImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    if (!engine || !engine->hasActiveProject() || !engine->flavour()) {
        std::fprintf(stderr, "no project is open for tag-form.png\n");
        return false;
    }
    TagFormSets sets{};
    {
        Archive::EditTransaction transaction(0);
        sets.custom = TovikOperations::createTagSet(TagSet::Type::Custom, *engine->flavour());
        sets.occupancy = TovikOperations::createTagSet(TagSet::Type::Occupancy, *engine->flavour());
        sets.emergency = TovikOperations::createTagSet(TagSet::Type::Emergency, *engine->flavour());
        sets.rhythm =
            TovikOperations::createTagSet(TagSet::Type::TwentyFourHourRhythm, *engine->flavour());
        sets.season = TovikOperations::createTagSet(TagSet::Type::Season, *engine->flavour());
        transaction.commit();
    }
    QApplication::processEvents();
    TovikPreferences& preferences = engine->preferences();
    const QVariant theme = preferences.value(TovikPreferences::Theme);
    bool ok = true;
    for (const auto& [name, suffix] : {std::pair{"dark", ""}, std::pair{"light", "-light"}}) {
        preferences.setValue(TovikPreferences::Theme, QString::fromLatin1(name));
        QApplication::processEvents();
        TagFormPage page(*engine, sets);
        ok = writeWindowImage(page.widget(), folder + QStringLiteral("/tag-form") +
                                                 QLatin1String(suffix) + QStringLiteral(".png")) &&
             ok;
    }
    preferences.setValue(TovikPreferences::Theme, theme);
    QApplication::processEvents();
    return ok;
}
