// The bubble a running walkthrough shows beside the highlighted control: the walkthrough's title,
// the step's instruction and explanation, a dot per step with the current one filled, a close
// button and, in walkthroughs stepped through by hand, Back and Next (or Finish). It sizes itself
// from its texts and reports button clicks as signals; the overlay that owns it acts on them.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <memory>

class WalkthroughToolTip : public QWidget
{
    Q_OBJECT

public:
    explicit WalkthroughToolTip(QWidget* parent = nullptr);
    ~WalkthroughToolTip() override;

    void setWalkthroughTitle(const QString& title);
    void setStepTitle(const QString& title);
    void setStepText(const QString& text);
    void setProgress(quint64 index, quint64 count);
    void setNavigationEnabled(bool enabled);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The laid-out rectangles, in widget coordinates (valid after sizeHint).
    QRectF closeRect() const { return m_closeRect; }
    QRectF backRect() const { return m_backRect; }
    QRectF nextRect() const { return m_nextRect; }
    QPointF firstDotCentre() const { return m_firstDot; }
    double rowHeight() const { return m_rowHeight; }
    double textHeight() const { return m_textHeight; }

signals:
    void closeRequested();
    void backRequested();
    void nextRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The overlay hands presses on the tool tip to mousePressEvent itself: the tool tip is
    // transparent for the window system's mouse events.
    friend class WalkthroughOverlay;

    void invalidate();
    void computeLayout() const;
    void layoutText(double width) const;
    bool isLastStep() const { return m_count == m_index + 1; }

    QString m_walkthroughTitle;
    QString m_stepTitle;
    QString m_stepText;
    quint64 m_index = 0;
    quint64 m_count = 0;
    bool m_navigation = false;
    QFont m_headingFont;
    QFont m_detailFont;
    QIcon m_closeIcon;

    // Computed lazily after a setter.
    mutable std::unique_ptr<QTextLayout> m_textLayout;
    mutable QRectF m_walkthroughTitleRect;
    mutable QRectF m_stepTitleRect;
    mutable QRectF m_closeRect;
    mutable QRectF m_backRect;
    mutable QRectF m_nextRect;
    mutable QPointF m_textOrigin;
    mutable QPointF m_firstDot;
    mutable double m_rowHeight = 0;
    mutable double m_textHeight = 0;
    mutable QSize m_size{-1, -1};
};
