// The Control tab's tag simulation: the project's enabled tag sets and their tags, the active
// tags highlighted; a click on a tag activates it in the playback engine.
#pragma once

#include <QWidget>

class TagsView;
class TovikAppEngine;

class TagSimulationWidget : public QWidget
{
    Q_OBJECT
public:
    // The engine member that holds the tag simulation model.
    static constexpr int simulationModelMember = 69;

    explicit TagSimulationWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagsView* view() const { return m_view; }

private:
    TovikAppEngine& m_engine;
    TagsView* m_view;
};
