// The minimap that a PlanView carries in one corner: an overview of the scene above a zoom
// slider between Zoom Out and Zoom In buttons, all bound to the view's transform controller.
#pragma once

#include <QFrame>
#include <QPointer>

class PlanMinimapView;
class PlanTransformController;
class QGraphicsScene;
class QToolButton;
class ZelkorSlider;

class PlanMinimap : public QFrame
{
    Q_OBJECT

public:
    // The minimap shows whatever scene its view shows.
    static constexpr int FollowViewScene = 1;

    explicit PlanMinimap(QWidget* parent = nullptr);

    void retranslate();
    int flags() const { return m_flags; }
    void setFlags(int flags, bool on);
    void setScene(QGraphicsScene* scene);
    void setVisibleRect(const QRectF& rect);
    void setTransformController(PlanTransformController* controller);

    PlanMinimapView* minimapView() const { return m_view; }
    ZelkorSlider* slider() const { return m_slider; }
    QToolButton* zoomOutButton() const { return m_leftButton; }
    QToolButton* zoomInButton() const { return m_rightButton; }

private:
    int m_flags = FollowViewScene;
    QToolButton* m_leftButton;
    QToolButton* m_rightButton;
    ZelkorSlider* m_slider;
    PlanMinimapView* m_view;
    QPointer<PlanTransformController> m_controller;
};
