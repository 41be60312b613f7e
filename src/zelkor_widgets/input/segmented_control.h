// A horizontal bar of mutually exclusive segments, the kit's replacement for a row of radio
// buttons. Each segment shows a text, an icon or both, carries user data and a tool tip, can be
// disabled and can be bound to an action. The control keeps the segments, the selection and
// the hover mark and routes input; measuring, layout, hit-testing and drawing belong to a
// delegate that one shared instance serves for every control of a kind.
#pragma once

#include <QIcon>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QAction;
class QPainter;

class SegmentedControl : public QWidget
{
    Q_OBJECT
public:
    struct Segment
    {
        QString text;
        QString toolTip;
        QIcon icon;
        QVariant data;
        QAction* action = nullptr; // not owned
        bool enabled = true;
        bool checked = false;
        bool hovered = false;
        double minimumWidth = 0.0;
        double x = 0.0;
        double width = 0.0;
    };

    // Measures, lays out, hit-tests and draws a control; stateless, shared between controls.
    class Delegate
    {
    public:
        virtual ~Delegate();
        virtual std::vector<int>
        minimumSegmentWidths(const SegmentedControl* control,
                             const std::vector<Segment>& segments) const = 0;
        virtual QSize minimumSizeHint(const SegmentedControl* control,
                                      const std::vector<Segment>& segments) const = 0;
        // (x, width) per segment for the control's current width.
        virtual std::vector<std::pair<double, double>>
        segmentGeometries(const SegmentedControl* control,
                          const std::vector<Segment>& segments) const = 0;
        virtual int segmentAt(int x, const SegmentedControl* control,
                              const std::vector<Segment>& segments) const = 0;
        virtual void paint(const SegmentedControl* control, const std::vector<Segment>& segments,
                           QPainter* painter) const = 0;

        // The segment's icon at `size` in the mode and state of the control and segment;
        // smaller pixmaps are scaled up.
        static QPixmap segmentPixmap(const SegmentedControl* control, const Segment& segment,
                                     const QSize& size);
    };

    // The shared default delegate, created on first use.
    static const std::shared_ptr<Delegate>& defaultDelegate();

    SegmentedControl(std::shared_ptr<Delegate> delegate, QWidget* parent = nullptr);
    explicit SegmentedControl(QWidget* parent = nullptr);
    ~SegmentedControl() override;

    int insertItem(int index, const QIcon& icon, const QString& text,
                   const QVariant& data = QVariant());
    int insertItem(int index, const QString& text, const QVariant& data = QVariant());
    int addItem(const QString& text, const QVariant& data = QVariant());
    int addIconItem(const QIcon& icon, const QVariant& data = QVariant());
    int insertIconItem(int index, const QIcon& icon, const QVariant& data = QVariant());
    // -1 for a null action or one already bound; the control does not own the action.
    int addAction(QAction* action);
    int insertAction(int index, QAction* action);
    void removeItem(int index);
    int count() const;

    void setItemText(int index, const QString& text);
    QString itemText(int index) const;
    void setItemIcon(int index, const QIcon& icon);
    void setItemToolTip(int index, const QString& text);
    void setItemData(int index, const QVariant& data);
    QVariant itemData(int index) const;
    QVariant currentData() const;
    int findData(const QVariant& data) const;
    void setItemEnabled(int index, bool enabled);
    bool isItemEnabled(int index) const;

    int currentIndex() const;
    int indexOfAction(const QAction* action) const;
    QSize iconSize() const;
    void setIconSize(const QSize& size);
    // Null means the default delegate.
    void setDelegate(std::shared_ptr<Delegate> delegate);
    const std::vector<Segment>& segmentList() const { return segments; }

    bool isValidIndex(int index) const;
    int previousEnabledIndex() const;
    int nextEnabledIndex() const;
    int hoveredIndex() const;
    void setHoveredIndex(int index);
    int segmentAt(int x) const;

    void updateSegmentGeometries();
    void invalidateSizeHint();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // -1 clears the selection; other indices outside the segments are ignored.
    void setCurrentIndex(int index);
    void clickSegment(int index);

signals:
    void clicked(int index);
    void currentIndexChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    int insertSegment(int index, Segment segment);
    void eraseSegment(int index);
    void relayout();

    QSize m_iconSize;
    std::shared_ptr<Delegate> delegate;
    std::vector<Segment> segments;
    mutable QSize m_cachedSizeHint{-1, -1};
    mutable bool m_geometryDirty = false;
    int m_currentIndex = -1;
    int m_hoveredIndex = -1;
};
