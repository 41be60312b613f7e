#include "property_models/project_summary_property_model.h"

#include "property_models/engine_city_lookup.h"

#include "widgets/util/location_summary_generator.h"

#include "model/programming/scene.h"
#include "model/project_properties.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QCoreApplication>

namespace {

constexpr Archive::ArrayId tagArray = 47;
constexpr Archive::ArrayId eventArray = 52;
constexpr Archive::ArrayId interactionArray = 53;

QString summaryText(const char* none, const char* counted, int count)
{
    if (count <= 0)
        return QCoreApplication::translate("ProjectSummaryPropertyModel", none);
    return QCoreApplication::translate("ProjectSummaryPropertyModel", counted, nullptr, count);
}

int countOf(Archive::ArrayId arrayId)
{
    return int(Archive::objectCount(arrayId));
}

} // namespace

ProjectSummaryPropertyModel::ProjectSummaryPropertyModel(TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

ProjectSummaryPropertyModel::~ProjectSummaryPropertyModel() = default;

QVariant ProjectSummaryPropertyModel::value(int propertyId) const
{
    if (propertyId < Tags || propertyId > Interactions)
        return {};
    return m_texts[propertyId];
}

std::vector<int> ProjectSummaryPropertyModel::propertyIds() const
{
    return {Tags, TaggedScenes, Events, Location, Interactions};
}

void ProjectSummaryPropertyModel::refreshAll()
{
    updateEvents();
    updateTags();
    updateTaggedScenes();
    updateInteractions();
    const auto properties =
        Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId);
    updateLocation(properties.get());
}

void ProjectSummaryPropertyModel::updateTags()
{
    store(Tags, summaryText(QT_TRANSLATE_NOOP("ProjectSummaryPropertyModel", "There are no tags"),
                            QT_TRANSLATE_N_NOOP("ProjectSummaryPropertyModel", "%n tag(s)"),
                            countOf(tagArray)));
}

void ProjectSummaryPropertyModel::updateTaggedScenes()
{
    int tagged = 0;
    Archive::ObjectIterator<Scene> scenes;
    while (scenes.next())
        if (scenes.get()->tags().any())
            ++tagged;
    store(TaggedScenes,
          summaryText(QT_TRANSLATE_NOOP("ProjectSummaryPropertyModel", "No scenes are tagged"),
                      QT_TRANSLATE_N_NOOP("ProjectSummaryPropertyModel", "%n scene(s) tagged"),
                      tagged));
}

void ProjectSummaryPropertyModel::updateEvents()
{
    store(Events,
          summaryText(QT_TRANSLATE_NOOP("ProjectSummaryPropertyModel", "There are no events"),
                      QT_TRANSLATE_N_NOOP("ProjectSummaryPropertyModel", "%n event(s)"),
                      countOf(eventArray)));
}

void ProjectSummaryPropertyModel::updateInteractions()
{
    store(Interactions,
          summaryText(QT_TRANSLATE_NOOP("ProjectSummaryPropertyModel", "There are no interactions"),
                      QT_TRANSLATE_N_NOOP("ProjectSummaryPropertyModel", "%n interaction(s)"),
                      countOf(interactionArray)));
}

void ProjectSummaryPropertyModel::updateLocation(const ProjectProperties* properties)
{
    const LocationData location = properties ? properties->getLocationData() : LocationData();
    const EngineCityLookup cities(m_engine);
    store(Location,
          LocationSummaryGenerator::summary(location.latitude, location.longitude, cities));
}

void ProjectSummaryPropertyModel::store(int propertyId, const QString& text)
{
    if (m_texts[propertyId] == text)
        return;
    m_texts[propertyId] = text;
    emitValueChanged(propertyId);
}
