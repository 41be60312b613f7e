// What the schedule page's hour grid draws: the 24 hour labels in the time format, the width
// of the label column (widest label + 12, never shrinking), a line at every hour, one at every
// half hour right of the label column, the separator line and the label box.
#pragma once

#include <QLineF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class GridLineGeometry
{
public:
    GridLineGeometry();

    // An equal format (empty and null alike) changes nothing.
    void setTimeFormat(const QString& format);
    // Equal values change nothing; otherwise both line lists are built anew.
    void setGeometry(double width, double height, double columnWidth, double rowHeight);

    QString timeFormat() const { return m_timeFormat; }
    double columnWidth() const { return m_columnWidth; }
    double rowHeight() const { return m_rowHeight; }
    const QStringList& hourLabels() const { return m_hourLabels; }
    const QVector<QLineF>& hourLines() const { return m_hourLines; }
    const QVector<QLineF>& halfHourLines() const { return m_halfHourLines; }
    QLineF separatorLine() const { return m_separatorLine; }
    // The first label's box: the column width less 3 by the row height, truncated.
    QRect labelRect() const;

private:
    void buildHourLabels();

    QString m_timeFormat;
    double m_width = 0;
    double m_height = 0;
    double m_columnWidth = 0;
    double m_rowHeight = 0;
    QStringList m_hourLabels;
    QVector<QLineF> m_hourLines;
    QVector<QLineF> m_halfHourLines;
    QLineF m_separatorLine;
};
