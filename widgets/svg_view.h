// A passive SVG picture rendered at the screen's pixel density, fitted to the widget with its
// aspect ratio kept and centred. A file that does not load leaves the view empty.
#pragma once

#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

class SvgView : public QWidget
{
    Q_OBJECT

public:
    explicit SvgView(QWidget* parent = nullptr);

    void load(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void renderPixmap();

    QSvgRenderer m_renderer;
    QPixmap m_pixmap;
};
