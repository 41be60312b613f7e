// Assigns levels to the tags of the input's tag set for the tag-fraction transform: the tags
// listed with their levels; Edit, a double click, Return or a typed digit opens the level dialog
// for the selection, Clear, Backspace or Delete removes the selection's levels.
#pragma once

#include "helpers/interactions/transforms/assignment_transform_widget.h"

#include "helpers/interactions/lookup/number_input_dialog.h"

#include <optional>

class FractionInputDialog;
class TagFractionProxyModel;
class TagSortFilterModel;
class TovikAppEngine;

class TagFractionTransformWidget : public AssignmentTransformWidget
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

    FractionInputDialog* dialog() const { return m_dialog; }

protected:
    void openForSelection() override;
    void openForRow(const QModelIndex& index) override;
    void openForDigit(int digit) override;
    void apply(const QVariant& value) override { applyLevel(value); }

private:
    TagSortFilterModel* m_tags;
    TagFractionProxyModel* m_levels;
    FractionInputDialog* m_dialog;
};
