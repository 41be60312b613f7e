// What the scene-number and tag-fraction widgets share: a subtitle, a tool bar with Edit and
// Clear at its right and a list whose rows take a value from an overlay dialog. Edit, a double
// click, Return or Enter and a typed digit open the dialog for the selection; Clear, Backspace
// and Delete remove the selection's values; the dialog's result is written into every selected
// row. Subclasses say how the dialog opens and where a value goes.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <QModelIndexList>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAction;
class QListView;
class TovikOverlayDialog;
class TovikSubtitleLabel;

class AssignmentTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    QAction* editAction() const { return m_edit; }
    QAction* clearAction() const { return m_clear; }
    QListView* list() const { return m_list; }

protected:
    explicit AssignmentTransformWidget(QWidget* parent);

    // Shows the model through the delegate and follows the dialog's results.
    void setUp(QAbstractItemModel* model, QAbstractItemDelegate* delegate,
               TovikOverlayDialog* dialog);

    // Edit, Return and Enter; a double click on a row (selected by then); a typed digit.
    virtual void openForSelection() = 0;
    virtual void openForRow(const QModelIndex& index) = 0;
    virtual void openForDigit(int digit) = 0;
    // The dialog's result, or an invalid value to remove the selection's values.
    virtual void apply(const QVariant& value) = 0;

    QModelIndexList selectedRows() const;
    // The dialog may open: it is not showing and a row is selected.
    bool mayOpen(const TovikOverlayDialog* dialog) const;
    // The value under role of every selected row, through the list's model.
    void applyToSelection(const QVariant& value, int role);
    // Both actions enabled exactly while a row is selected.
    void updateActions();
    void updateIcons();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

    TovikSubtitleLabel* subtitle() const { return m_subtitle; }

private:
    QAction* m_edit;
    QAction* m_clear;
    TovikSubtitleLabel* m_subtitle;
    QListView* m_list;
};
