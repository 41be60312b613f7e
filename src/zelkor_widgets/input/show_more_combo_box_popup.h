// The popup of a show-more combo box: the list of the rows its filter model shows, with a
// "More..." button under it that reveals every row until the popup hides.
#pragma once

#include <QAbstractItemView>
#include <QFrame>

class QComboBox;
class QKeyEvent;
class QToolButton;
class QVBoxLayout;
class ShrinkWrappedListView;
class ShowMoreComboBoxFilterModel;

class ShowMoreComboBoxPopup : public QFrame
{
    Q_OBJECT

public:
    explicit ShowMoreComboBoxPopup(QComboBox* comboBox);

    void setFilterModel(ShowMoreComboBoxFilterModel* model);
    void selectSourceIndex(const QModelIndex& sourceIndex, QAbstractItemView::ScrollHint hint);
    void showMore();
    void updatePopupGeometry();

    // Below the combo box's bottom-left corner; moved left so as not to pass the right edge of
    // the available rectangle, and cut at its bottom.
    static QRect placement(const QPoint& belowCombo, const QSize& size, const QRect& available);

    ShrinkWrappedListView* list() const { return m_list; }
    QToolButton* moreButton() const { return m_moreButton; }

signals:
    void itemSelected(const QModelIndex& sourceIndex);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseCurrent(Qt::ItemFlags required);
    // Return or Enter chooses, Alt+Down, F4 or Cancel closes; true when the key was taken.
    bool handleShortcutOverride(QKeyEvent* key);

    ShrinkWrappedListView* m_list;
    QVBoxLayout* m_layout;
    QToolButton* m_moreButton;
    ShowMoreComboBoxFilterModel* m_filterModel = nullptr;
    QComboBox* m_comboBox;
};
