// The properties panel: the fixed-width column of the main window that edits what is selected.
// It holds one page per kind of object or editor and shows exactly one of them, or "Nothing is
// selected". Ordinary selections (in the current context) replace the page; the editor states
// stack their page on top of the one they interrupt and give it back when they end.
//
// Built once by the main window with the engine, before any project is open; the main window
// passes every selection change to onSelectionChanged.
#pragma once

#include "widgets/top_level_tile_widget.h"

#include "widgets/property_model_form_widget.h"

#include "archive/object_base.h"

#include <vector>

class IdChangeSet;
class PropertiesPlaceholderWidget;
class PropertiesStackedWidget;
class TovikAppEngine;

class PropertiesWidget : public TopLevelTileWidget
{
    Q_OBJECT

public:
    explicit PropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    // Shows the page of what is selected in the current context, unless an editor's page is up.
    void showSelectionProperties();
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    PropertiesStackedWidget* stack() const { return m_stack; }

private:
    void createPages();
    // A form page over the model of the engine member; null while the member holds none.
    QWidget* remoteDevicePage(AbstractPropertyModel* devices, AbstractPropertyModel* stations);
    QWidget* modelPage(int member, std::vector<PropertyModelFormWidget::Row> rows,
                       const PropertyModelFormWidget::Tools& tools);
    void connectSignals();
    // On entered, the state stacks the page; on exited, the page below comes back. A state of
    // the machine that is not found is passed over.
    void connectEditorState(const char* stateName, QWidget* page);
    // Whether an object of the array that still exists is selected.
    bool isAnySelected(Archive::ArrayId arrayId) const;
    // Room for nine tool buttons in a page's tool bar.
    void fitWidthToToolBar();

    TovikAppEngine& m_engine;
    PropertiesStackedWidget* m_stack;
    // The array tool's page comes from the factory installed for its state.
    QWidget* m_arrayCreation = nullptr;
    // The pages, until their property widgets exist, are placeholders.
    QWidget* m_fixtureOrder = nullptr;
    // Form pages while the engine holds their models.
    QWidget* m_controllerProperties = nullptr;
    QWidget* m_fixtureProperties = nullptr;
    QWidget* m_fixtureSampler = nullptr;
    QWidget* m_groupProperties = nullptr;
    QWidget* m_mediaClipProperties = nullptr;
    QWidget* m_remoteDeviceProperties = nullptr;
    QWidget* m_sceneEditorProperties = nullptr;
    QWidget* m_sceneProperties = nullptr;
    QWidget* m_spaceProperties = nullptr;
    QWidget* m_timelineElementPainter = nullptr;
};
