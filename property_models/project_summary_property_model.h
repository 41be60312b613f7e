// The read-only summary of the open project for the Control tab's cards: how many tags, tagged
// scenes, schedule events and interactions it has, and where it lies. The engine owns one
// (member 45): it fills it at activation and keeps each text current from its change callbacks.
// Each update emits only when its text changed.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

#include <QString>

class ProjectProperties;
class TovikAppEngine;

class ProjectSummaryPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property { Tags = 0, TaggedScenes = 1, Events = 2, Location = 3, Interactions = 4 };

    explicit ProjectSummaryPropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ProjectSummaryPropertyModel() override;

    QVariant value(int propertyId) const override;
    std::vector<int> propertyIds() const override;

    void refreshAll();
    void updateTags();
    void updateTaggedScenes();
    void updateEvents();
    void updateInteractions();
    // Without a project properties object the location reads as not set.
    void updateLocation(const ProjectProperties* properties);

private:
    void store(int propertyId, const QString& text);

    TovikAppEngine& m_engine;
    QString m_texts[5];
};
