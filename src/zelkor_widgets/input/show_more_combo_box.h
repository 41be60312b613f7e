// A combo box whose popup first lists only the common items, picked by the owner's predicate,
// with a "More..." button that reveals every item. Each opening starts collapsed again.
#pragma once

#include "zelkor_widgets/input/show_more_combo_box_filter_model.h"

#include <QComboBox>

class ShowMoreComboBoxPopup;

class ShowMoreComboBox : public QComboBox
{
public:
    explicit ShowMoreComboBox(QWidget* parent = nullptr);

    void setPredicate(ShowMoreComboBoxFilterModel::Predicate predicate);

    void showPopup() override;
    void hidePopup() override;

    ShowMoreComboBoxFilterModel* filterModel() const { return m_filterModel; }
    // Null before the first opening.
    ShowMoreComboBoxPopup* popup() const { return m_popup; }

protected:
    virtual ShowMoreComboBoxPopup* createPopup();

private:
    void onItemSelected(const QModelIndex& sourceIndex);

    ShowMoreComboBoxFilterModel* m_filterModel;
    ShowMoreComboBoxPopup* m_popup = nullptr;
};
