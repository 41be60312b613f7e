// Assigns levels to the tags of the input's tag set for the tag-fraction transform: the tags
// listed with their levels; Edit, a double click, Return or a typed digit opens the level dialog
// for the selection, Clear, Backspace or Delete removes the selection's levels.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include "helpers/interactions/lookup/number_input_dialog.h"

#include <optional>

class FractionInputDialog;
class QAction;
class QListView;
class TagFractionProxyModel;
class TagSortFilterModel;
class TovikAppEngine;
class TovikSubtitleLabel;

class TagFractionTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    TagFractionTransformWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

    // The level every selected row has; none when a row has none, two differ or none is
    // selected.
    std::optional<double> commonLevel() const;
    void openLevelDialog(std::optional<double> level, NumberInputDialog::CursorMode mode);
    // Writes the value into every selected row; an invalid value removes their levels.
    void applyLevel(const QVariant& value);

    QAction* editAction() const { return m_edit; }
    QAction* clearAction() const { return m_clear; }
    QListView* list() const { return m_list; }
    FractionInputDialog* dialog() const { return m_dialog; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateIcons();
    void updateActions();

    QAction* m_edit;
    QAction* m_clear;
    TagSortFilterModel* m_tags;
    TagFractionProxyModel* m_levels;
    TovikSubtitleLabel* m_subtitle;
    QListView* m_list;
    FractionInputDialog* m_dialog;
};
