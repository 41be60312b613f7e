// The properties panel while a scene is edited: the scene's name, its transition fade (static and
// dynamic scenes), the timeline's length with "Crop to content", and below them the preset card
// of the selected timeline elements. Its tool actions commit or cancel the edit, reset or
// randomise the preset and show the rebuild progress. Built once with the properties panel.
#pragma once

#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class AbstractPropertyModel;
class NaturalTimeEditWidget;
class PresetTemplateEditorWidget;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class SceneEditor;
class SceneTransitionPropertyWidget;
class TovikAppEngine;
class ZelkorToolButton;

class SceneEditorPropertiesWidget : public TranslatableWidget<PropertiesView<QWidget>, Ui::NoForm>
{
    Q_OBJECT
public:
    // The engine's scene editor and scene property model must exist.
    explicit SceneEditorPropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~SceneEditorPropertiesWidget() override;

    QLineEdit* nameEdit() const { return m_nameEdit; }
    SceneTransitionPropertyWidget* transitionWidget() const { return m_transitionWidget; }
    QLabel* nameCaption() const { return m_nameCaption; }
    QLabel* lengthCaption() const { return m_lengthCaption; }
    NaturalTimeEditWidget* lengthEdit() const { return m_lengthEdit; }
    ZelkorToolButton* cropButton() const { return m_cropButton; }
    QStackedWidget* pages() const { return m_pages; }
    QWidget* emptyPage() const { return m_emptyPage; }
    PresetTemplateEditorWidget* presetEditor() const { return m_presetEditor; }

protected:
    void retranslate() override;

private:
    void connectSignals();
    void refreshPages();
    void refreshSelection();
    void showValue(int propertyId, const QVariant& value);
    void showFlags(int propertyId, int flags);
    void commitLength();

    TovikAppEngine& m_engine;
    SceneEditor* m_sceneEditor;
    AbstractPropertyModel* m_model;
    QLabel* m_nameCaption;
    QLineEdit* m_nameEdit;
    SceneTransitionPropertyWidget* m_transitionWidget;
    QLabel* m_lengthCaption;
    NaturalTimeEditWidget* m_lengthEdit;
    ZelkorToolButton* m_cropButton;
    QWidget* m_emptyPage;
    PresetTemplateEditorWidget* m_presetEditor;
    QStackedWidget* m_pages;
    QGridLayout* m_grid;
};
