// A layout of one item, centred in the rectangle it gets. An item that may expand takes the
// chosen fraction of the available width and height, never less than its size hint.
#pragma once

#include <QLayout>

class CenterLayout : public QLayout
{
public:
    explicit CenterLayout(QWidget* parent = nullptr);
    ~CenterLayout() override;

    double widthRatio() const { return m_widthRatio; }
    double heightRatio() const { return m_heightRatio; }
    // Both are clamped to 0..1.
    void setWidthRatio(double ratio);
    void setHeightRatio(double ratio);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;
    void invalidate() override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    void updateCache() const;

    QLayoutItem* m_item = nullptr;
    double m_widthRatio = 1.0;
    double m_heightRatio = 1.0;

    mutable bool m_cacheValid = false;
    mutable QSize m_maximumSize;
    mutable QSize m_clampedHint;
    mutable QSize m_minimumWithMargins;
    mutable QSize m_hintWithMargins;
};
