// The view of a PlanScene. It applies the zoom level and centre of a PlanTransformController and
// reports its centre back after scrolling; offers Zoom To Fit (Ctrl+F) and Select All; zooms with
// Ctrl and the wheel or a pinch around the pointer, scrolls sideways with Shift and the wheel,
// hand-scrolls while Space is held, auto-scrolls while a drag nears the edges, tells its scene
// when the pointer enters or leaves, and carries an optional minimap and rulers.
#pragma once

#include "zelkor_widgets/auto_scroll_controller.h"
#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QGraphicsView>
#include <QPointer>
#include <QTimer>

#include <climits>
#include <optional>

class PlanMinimap;
class PlanRulerWidget;
class PlanScene;
class QAction;
class QGestureEvent;

class PlanView : public TranslatableWidget<QGraphicsView, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit PlanView(QWidget* parent = nullptr);
    ~PlanView() override;

    void retranslate() override;
    virtual void setScene(PlanScene* scene);
    PlanScene* planScene() const;

    void setTransformController(PlanTransformController* controller);
    PlanTransformController* transformController() const;
    void setMinimap(PlanMinimap* minimap);
    PlanMinimap* minimap() const;
    int minimapCorner() const { return m_minimapCorner; }
    void setMinimapCorner(int corner);
    void checkCornerAction(int corner);
    void setRulersVisible(bool visible);
    bool rulersVisible() const { return m_rulersShown; }
    void updateRulers();
    void updateCursorGuides(const QPoint& viewportPosition);
    PlanRulerWidget* horizontalRuler() const { return m_horizontalRuler; }
    PlanRulerWidget* verticalRuler() const { return m_verticalRuler; }
    double baseScale() const { return m_baseScale; }
    void setBaseScale(double scale);
    // Mode 0 none, 1 a constant margin, 2 a margin relative to the scene's size.
    void setSceneRectMargin(int mode, double value);
    // Invokable by name: the walkthroughs fit the canvas without linking the kit's view.
    Q_INVOKABLE void zoomToFitWhenShown();
    void zoomToRect(const QRectF& rect);

    // One step of a pinch gesture: its state, whether the scale changed, the scale since the
    // start and the centre in viewport coordinates.
    void pinchZoom(Qt::GestureState state, bool scaleChanged, double totalScaleFactor,
                   const QPointF& centre);

    QAction* zoomToFitAction() const { return m_zoomToFitAction; }
    QAction* showMinimapAction() const { return m_showMinimapAction; }
    QAction* cornerAction(int corner) const;
    AutoScrollController& autoScrollController() { return m_autoScroll; }

    // Pixels left free around Zoom To Fit.
    int fitMargin = 5;
    // A preset zoom-in re-centres on the scene's selection.
    bool centreOnSelectionWhenZoomingIn = false;

    static constexpr int TopLeft = 3;
    static constexpr int TopRight = 9;
    static constexpr int BottomLeft = 6;
    static constexpr int BottomRight = 12;

public slots:
    void onZoomLevelChanged(uint percent, PlanTransformController::ZoomOperation operation);
    void onCenterChanged(const QPointF& center);
    void setScrollDrag(bool on);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyZoom(int operation);
    void fitToScene();
    void zoomToRectNow(QRectF rect);
    bool waitsForFinalSize() const;
    void runPendingZoom();
    void settleScrollBars();
    void onSceneRectChanged(const QRectF& rect);
    void syncCentreFromView();
    void centreOnController();
    void zoomAround(const QPoint& viewPoint, const QPointF& scenePoint);
    void layoutMinimap();
    QRectF visibleSceneRect() const;
    void sendEnterEvent();
    void onAutoScrolled(QPoint delta);
    bool pinchEvent(QGestureEvent* event);
    void guidesFromCursor();

    AutoScrollController m_autoScroll;
    QPointer<PlanScene> m_scene;
    double m_baseScale = 1.0;
    bool m_fitPending = false;
    std::optional<QRectF> m_pendingZoomRect;
    bool m_zoomUpdateRunning = false;
    double m_pinchStartZoom = 0;
    QTimer m_centreTimer;
    bool m_syncingCentre = false;
    bool m_applyingCentre = false;
    int m_sceneRectMarginMode = 0;
    double m_sceneRectMargin = 1.0;
    bool m_rulersShown = false;
    QPoint m_cursorPosition{INT_MIN, INT_MIN};
    PlanRulerWidget* m_horizontalRuler = nullptr;
    PlanRulerWidget* m_verticalRuler = nullptr;
    QAction* m_zoomToFitAction;
    QAction* m_cornerActions[4];
    QAction* m_showMinimapAction;
    QPointer<PlanTransformController> m_controller;
    QPointer<PlanMinimap> m_minimap;
    int m_minimapCorner = BottomRight;
};
