// The canvas property model of the open project: it shows the project's first canvas (layout 0)
// and the plan units, and turns every edit into an undo command on the engine's undo manager.
// The engine owns one (member 35): it activates it with a project, follows the layouts and the
// project properties through it, and drops its layout at deactivation (the values stay shown,
// and every edit is refused until the next activation). Its "Show grid" action is the tool bar's.
#pragma once

#include "property_models/canvas_property_model.h"

#include "model/layout.h"

#include "archive/const_object_ptr.h"

#include <QSize>

#include <cstdint>
#include <memory>

class QAction;
class TovikAppEngine;

namespace Archive {
class ObjectChangeSignal;
}

class ProjectCanvasPropertyModel : public CanvasPropertyModel
{
    Q_OBJECT

public:
    explicit ProjectCanvasPropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ProjectCanvasPropertyModel() override;

    QAction* action(int actionId) const override;
    void retranslate() override;

    std::shared_ptr<Zelkor::LengthStrategy> lengthStrategy() const override;
    bool setUnits(Zelkor::LengthUnit units) override;
    bool setWidth(unsigned width) override;
    bool setHeight(unsigned height) override;
    // The size is edited through the width and the height; a cached change alone would be shown
    // as an edit that never reached the project.
    bool setSize(const QSize& size) override;
    bool setBackgroundColour(unsigned colour) override;
    bool setGridVisible(bool visible) override;
    bool setGridColour(unsigned colour) override;
    bool setGridSpacing(unsigned spacing) override;
    bool setGridSubdivisions(unsigned subdivisions) override;
    void fitToBackground() override;

    // The engine's calls.
    void setIcons();
    void activate();
    void deactivate();
    void onLayoutsChanged();
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);

    // The size adjuster of the width and height commands: raises the size to the right and
    // bottom edges of what lies on the layout, rounded up.
    static void fitSizeToContents(std::uint32_t layoutId, QSize& size);

    bool holdsLayout() const { return bool(m_layout); }

private:
    void refresh();
    template <class Command> bool pushCommand(std::unique_ptr<Command> command);
    std::uint32_t layoutId() const;

    TovikAppEngine& m_engine;
    Archive::ConstObjectPtr<Layout> m_layout;
    QAction* m_showGrid;
};
