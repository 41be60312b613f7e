// A combo box for long lists: its popup is a search field over the items, narrowing them to
// those whose text contains the typed text, case ignored.
#pragma once

#include <QComboBox>

class SearchableComboBoxPopup;

class SearchableComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit SearchableComboBox(QWidget* parent = nullptr);

    // Both take effect when the popup is created (on the first opening).
    void setPopupHeightFollowsContent(int flag) { m_popupHeightFollowsContent = flag; }
    void setPopupSpacing(int spacing) { m_popupSpacing = spacing; }

    void showPopup() override;
    void hidePopup() override;

    // Null before the first opening.
    SearchableComboBoxPopup* popup() const { return m_popup; }

public slots:
    void itemSelected(const QModelIndex& sourceIndex);

private:
    SearchableComboBoxPopup* m_popup = nullptr;
    int m_popupHeightFollowsContent = 0;
    int m_popupSpacing = 0;
};
