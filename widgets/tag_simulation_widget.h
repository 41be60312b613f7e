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

    // Wide enough to show the widest tag set or tag whole, headers above their tags, beside the
    // vertical scroll bar; it follows the tags the model holds.
    QSize minimumSizeHint() const override;

private:
    TovikAppEngine& m_engine;
    TagsView* m_view;
};
