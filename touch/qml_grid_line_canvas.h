// The schedule day view's hour grid ("GridLineCanvas"): a line per hour, dashes at the half
// hours, the label column's divider and the 24 hour labels, painted behind the day's items.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

#include <memory>

class GridLineGeometry;

namespace Touch {
namespace V1 {

class QmlGridLineCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QColor lineColour READ lineColour WRITE setLineColour NOTIFY lineColourChanged)
    Q_PROPERTY(QColor timeLabelColour READ timeLabelColour WRITE setTimeLabelColour NOTIFY
                   timeLabelColourChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY columnWidthChanged)
    Q_PROPERTY(double rowHeight READ rowHeight WRITE setRowHeight NOTIFY rowHeightChanged)
    Q_PROPERTY(QString timeFormat READ timeFormat WRITE setTimeFormat)

public:
    explicit QmlGridLineCanvas(QQuickItem* parent = nullptr);
    ~QmlGridLineCanvas() override;

    QColor lineColour() const { return m_lineColour; }
    // Colours and the row height take effect at the next recomputation or repaint.
    void setLineColour(const QColor& colour);
    QColor timeLabelColour() const { return m_timeLabelColour; }
    void setTimeLabelColour(const QColor& colour);
    double columnWidth() const;
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    QString timeFormat() const;
    void setTimeFormat(const QString& format);
    const GridLineGeometry& geometry() const { return *m_geometry; }

    Q_INVOKABLE void initialiseGridLineCanvas();

    void paint(QPainter* painter) override;

signals:
    void lineColourChanged(const QColor& colour);
    void timeLabelColourChanged(const QColor& colour);
    void columnWidthChanged(double width);
    void rowHeightChanged(double height);

protected:
    void componentComplete() override;

private:
    std::unique_ptr<GridLineGeometry> m_geometry;
    QColor m_lineColour;
    QColor m_timeLabelColour;
    double m_rowHeight = 0;
};

} // namespace V1
} // namespace Touch
