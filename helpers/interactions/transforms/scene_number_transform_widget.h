// Assigns numbers to the scenes of the input's space for the scene-number transform: the scenes
// listed with their numbers; Edit, a double click, Return or a typed digit opens the number
// dialog for the selection, Clear, Backspace or Delete removes the selection's numbers.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include "helpers/interactions/lookup/number_input_dialog.h"

#include <optional>

class QAction;
class QListView;
class SceneFilterModel;
class SceneNumberProxyModel;
class TovikAppEngine;
class TovikSubtitleLabel;

class SceneNumberTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    SceneNumberTransformWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

    // The number every selected row has; none when a row has none, two differ or none is
    // selected.
    std::optional<int> commonNumber() const;
    void openNumberDialog(std::optional<int> number, NumberInputDialog::CursorMode mode);
    // Writes the value into every selected row; an invalid value removes their numbers.
    void applyNumber(const QVariant& value);

    QAction* editAction() const { return m_edit; }
    QAction* clearAction() const { return m_clear; }
    QListView* list() const { return m_list; }
    NumberInputDialog* dialog() const { return m_dialog; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateIcons();
    void updateActions();

    QAction* m_edit;
    QAction* m_clear;
    SceneFilterModel* m_scenes;
    SceneNumberProxyModel* m_numbers;
    TovikSubtitleLabel* m_subtitle;
    QListView* m_list;
    NumberInputDialog* m_dialog;
};
