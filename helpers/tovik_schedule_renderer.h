// The application's look of the schedule views: items as rounded blocks with a colour strip in
// the colour of the event's space or tag set (ScheduleColourScheme), the name of what the event
// switches, its times and a recurrence icon that tells a plain repeat from an occurrence that was
// changed on its own; palette-coloured grid lines, header labels, drag previews and guides. The
// calendar page, the event time page and the opening-times editor install it in their views.
#pragma once

#include "helpers/schedule_view_style.h"

#include "scheduling/views/abstract_renderer.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainterPath>
#include <QString>

class ScheduleColourScheme;

class TovikScheduleRenderer : public Scheduling::AbstractRenderer
{
public:
    // What an item shows: the strip colour, the name and the recurrence icon; found is false
    // when the occurrence's event or tag set is gone.
    struct ItemContent
    {
        enum Icon { NoIcon = 0, Repeat = 1, BrokenRecurrence = 2 };
        bool found = false;
        QColor colour;
        QString name;
        Icon icon = NoIcon;
    };

    // colourScheme is not owned; the creator keeps it alive as long as the renderer.
    explicit TovikScheduleRenderer(ScheduleColourScheme* colourScheme);
    ~TovikScheduleRenderer() override;

    void paintBackground(QPainter* painter, const QRectF& rect) override;
    void paintGridLines(QPainter* painter, const QVector<QLineF>& lines) override;
    void paintMinorGridLines(QPainter* painter, const QVector<QLineF>& lines) override;
    void paintArea0(QPainter*, const QRectF&) override {}
    void paintArea1(QPainter*, const QRectF&) override {}
    void paintArea2(QPainter*, const QRectF&) override {}
    void paintArea3(QPainter*, const QRectF&) override {}
    void paintArea4(QPainter* painter, const QRectF& rect) override;
    void paintArea6(QPainter*, const QRectF&) override {}
    void paintHeaderBackground(QPainter* painter, const QRectF& rect) override;
    void paintLabel0(QPainter* painter, const Scheduling::ViewLabel& label,
                     const QPointF& topLeft) override;
    void paintLabel1(QPainter*, const Scheduling::ViewLabel&, const QPointF&) override {}
    double labelMargin() const override;
    void paintHeaderSeparator(QPainter* painter, const QLineF& line, bool minor) override;
    void paintHeaderLabels(QPainter* painter, const std::vector<Scheduling::ViewLabel>& labels,
                           const QRectF& sectionRect, int orientation) override;
    void paintItem(QPainter* painter, const QRectF& rect, const Scheduling::ItemState& state,
                   const Scheduling::EventInstance* occurrence) override;
    void paintCellRange(QPainter* painter, const QRectF& rect, bool highlight) override;
    void paintGuide(QPainter* painter, const QLineF& line, const QStyle::State& state) override;
    void paletteChanged() override;
    QFont labelFont(int kind) const override;

    // The month view's one-line items: start time, then the name, the icon centred.
    void setSingleLine(bool singleLine) { m_singleLine = singleLine; }
    bool singleLine() const { return m_singleLine; }
    // The date format of times on other days; "dddd" for a week without real dates.
    void setDateFormat(const QString& format) { m_dateFormat = format; }
    const QString& dateFormat() const { return m_dateFormat; }
    const ScheduleViewStyle& style() const { return m_style; }
    const QFont& timeFont() const { return m_timeFont; }
    const QFont& nameFont() const { return m_nameFont; }

    // Edge flags (1 top, 2 left, 4 bottom, 8 right) on which the item continues into another.
    int openEdges(int partKind) const;
    // The item's outline: closed edges half a pixel inside rect, rounded corners except next to
    // an open edge; it starts on the top edge and runs clockwise.
    QPainterPath itemPath(const QRectF& rect, int openEdges) const;
    ItemContent itemContent(const Scheduling::EventInstance& occurrence) const;
    // Draws the icon where the item has room for it and answers its rectangle, else an empty one.
    QRectF paintRecurrenceIcon(QPainter* painter, const QRectF& rect, const QIcon& icon,
                               const Scheduling::ItemState& state) const;
    QRectF textRect(const QRectF& rect, const QRectF& reserved) const;
    // "start - end", each with its date where the item continues or the end falls on a later day.
    QString timesText(const Scheduling::EventInstance& occurrence, int openEdges) const;
    QString dateTimeText(const QDateTime& dateTime) const;
    QPen gridLinePen(bool minor) const;

private:
    void paintItemFrame(QPainter* painter, const QPainterPath& path,
                        const Scheduling::ItemState& state) const;
    void paintColourStrip(QPainter* painter, const QRectF& rect, const QPainterPath& path,
                          const QColor& colour) const;
    void paintName(QPainter* painter, const QRectF& textRect, const QString& name) const;
    void paintTimes(QPainter* painter, const QRectF& textRect,
                    const Scheduling::EventInstance& occurrence, int openEdges) const;
    QPalette::ColorGroup itemGroup(const Scheduling::ItemState& state) const;

    bool m_singleLine = false;
    ScheduleColourScheme* m_colourScheme = nullptr;
    ScheduleViewStyle m_style;
    QFont m_timeFont;
    QFont m_nameFont;
    QIcon m_repeatIcon;
    QIcon m_brokenRecurrenceIcon;
    QString m_dateFormat;
};
