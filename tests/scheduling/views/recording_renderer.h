// A renderer that records what the kit's painting entry points ask it to draw.
#pragma once

#include "scheduling/views/abstract_renderer.h"

#include <QString>
#include <QStringList>

#include <vector>

class RecordingRenderer : public Scheduling::AbstractRenderer
{
public:
    struct Call
    {
        QString name;
        QRectF rect;
        int kind = -1;
    };

    void paintBackground(QPainter*, const QRectF& rect) override { add("background", rect); }
    void paintGridLines(QPainter*, const QVector<QLineF>& lines) override { gridLines = lines; }
    void paintMinorGridLines(QPainter*, const QVector<QLineF>& lines) override
    {
        minorLines = lines;
    }
    void paintArea0(QPainter*, const QRectF& rect) override { add("area0", rect); }
    void paintArea1(QPainter*, const QRectF& rect) override { add("area1", rect); }
    void paintArea2(QPainter*, const QRectF& rect) override { add("area2", rect); }
    void paintArea3(QPainter*, const QRectF& rect) override { add("area3", rect); }
    void paintArea4(QPainter*, const QRectF& rect) override { add("area4", rect); }
    void paintArea6(QPainter*, const QRectF& rect) override { add("area6", rect); }
    void paintHeaderBackground(QPainter*, const QRectF& rect) override
    {
        add("headerBackground", rect);
    }
    void paintCustomArea(QPainter*, int kind, const QRectF& rect) override
    {
        add("customArea", rect, kind);
    }
    void paintLabel0(QPainter*, const Scheduling::ViewLabel& label, const QPointF& at) override
    {
        add("label0:" + label.text.text(), QRectF(at, QSizeF()));
    }
    void paintLabel1(QPainter*, const Scheduling::ViewLabel& label, const QPointF& at) override
    {
        add("label1:" + label.text.text(), QRectF(at, QSizeF()));
    }
    void paintHeaderSeparator(QPainter*, const QLineF& line, bool minor) override
    {
        add(minor ? "minorSeparator" : "separator", QRectF(line.p1(), line.p2()));
    }
    void paintHeaderLabels(QPainter*, const std::vector<Scheduling::ViewLabel>& labels,
                           const QRectF& rect, int) override
    {
        QStringList texts;
        for (const auto& label : labels)
            texts << label.text.text();
        add("headerLabels:" + texts.join(','), rect);
    }
    void paintItem(QPainter*, const QRectF& rect, const Scheduling::ItemState& state,
                   const Scheduling::EventInstance*) override
    {
        add("item", rect, state.partKind);
    }
    void paintCellRange(QPainter*, const QRectF& rect, bool) override { add("range", rect); }
    void paintGuide(QPainter*, const QLineF& line, const QStyle::State&) override
    {
        add("guide", QRectF(line.p1(), line.p2()));
    }

    std::vector<Call> callsNamed(const QString& prefix) const
    {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.name.startsWith(prefix))
                found.push_back(call);
        return found;
    }

    std::vector<Call> calls;
    QVector<QLineF> gridLines;
    QVector<QLineF> minorLines;

private:
    void add(const QString& name, const QRectF& rect, int kind = -1)
    {
        calls.push_back({name, rect, kind});
    }
};
