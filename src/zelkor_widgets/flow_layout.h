// A layout that places its items in rows like words in a paragraph, wrapping to a new row when
// the next item does not fit, and reports the height it needs for a given width.
#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

class FlowLayout : public QLayout
{
public:
    FlowLayout(QWidget* parent, int margin = -1, int horizontalSpacing = -1,
               int verticalSpacing = -1);
    explicit FlowLayout(int margin = -1, int horizontalSpacing = -1, int verticalSpacing = -1);
    ~FlowLayout() override;

    // A null widget or the layout's own widget is ignored; a negative index appends.
    void insertWidget(int index, QWidget* widget);

    // The stored spacing when set, otherwise the parent widget's style or parent layout decides.
    int horizontalSpacing() const;
    int verticalSpacing() const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int flow(const QRect& rect, bool place) const;
    int smartSpacing(QStyle::PixelMetric metric) const;

    QList<QLayoutItem*> m_items;
    int m_horizontalSpacing;
    int m_verticalSpacing;
    mutable int m_widthUnderTest = -1;
};
