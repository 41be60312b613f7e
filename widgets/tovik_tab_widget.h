// The application's tab widget: a plain tab bar at the left of a row whose remaining width is a
// corner tool bar for buttons that act on the pages, and below them the pages under a thin
// line. Actions added to the widget appear in the corner tool bar.
#pragma once

#include <QString>
#include <QWidget>

class ProppedUpToolBar;
class QAction;
class QStackedWidget;
class QTabBar;

class TovikTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TovikTabWidget(QWidget* parent = nullptr);

    // The widget takes the page; without a page nothing is added and the index is -1.
    int addTab(QWidget* page, const QString& text);
    int insertTab(int index, QWidget* page, const QString& text);
    // Invokable: the walkthroughs below the window's layer ask for a page's tab through it.
    Q_INVOKABLE int indexOf(QWidget* page) const;
    // The page stays alive (a hidden child of the pages) and belongs to the caller again.
    void removeTab(int index);
    QWidget* currentWidget() const;
    // Nothing when the widget is not one of the pages.
    void setCurrentWidget(QWidget* page);
    QWidget* widget(int index) const;
    void setTabText(int index, const QString& text);
    void setTabToolTip(int index, const QString& text);

    QAction* addToolBarWidget(QWidget* widget);
    QAction* addToolBarSeparator();
    // An expanding empty widget that pushes later tool bar items to the right.
    void addToolBarStretch();
    void clearToolBar();

signals:
    void currentChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTabBar* m_tabBar;
    ProppedUpToolBar* m_toolBar;
    QStackedWidget* m_pages;
};
