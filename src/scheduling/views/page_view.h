// The widget that shows one calendar page: it hands the page its size, the mouse and the paint,
// and repaints when the page asks. Clicks act on press.
#pragma once

#include <QWidget>

namespace Scheduling::Calendar {

class Page;

class PageView : public QWidget
{
    Q_OBJECT

public:
    explicit PageView(Page* page, QWidget* parent = nullptr);

    Page* page() const { return m_page; }
    // The old page loses its hover cell.
    void setPage(Page* page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void connectPage();

    Page* m_page = nullptr;
};

} // namespace Scheduling::Calendar
