// One demonstration page of the widget gallery: a title, the demonstrations in a vertical scroll
// area, the size of the demonstration widget last entered by the mouse, and a check box that
// paints every demonstration widget red over its whole rectangle. Its texts are the helper
// pages' (no meta-object of its own).
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <vector>

class QCheckBox;
class QLabel;
class SemiScrollArea;
class TovikTitleLabel;

class StyleHelperPage : public HelperPage
{
public:
    explicit StyleHelperPage(QWidget* helper);

    // A new widget without parent, watched by the page for the size row; the layout it goes
    // into gives it its parent.
    template <typename T> T* create()
    {
        T* widget = new T;
        widget->installEventFilter(this);
        m_demoWidgets.push_back(widget);
        return widget;
    }

    void setTitle(const QString& title);
    QWidget* contentWidget() const { return m_content; }
    QLabel* sizeLabel() const { return m_sizeLabel; }
    QCheckBox* autoFillBox() const { return m_autoFill; }
    const std::vector<QWidget*>& demoWidgets() const { return m_demoWidgets; }

    void setAutoFillBackgrounds(bool on);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

private:
    void showSizeOf(const QWidget* widget);

    QWidget* m_content;
    TovikTitleLabel* m_title;
    SemiScrollArea* m_scrollArea;
    QLabel* m_sizeLabel;
    QCheckBox* m_autoFill;
    QLabel* m_sizeRowLabel = nullptr;
    std::vector<QWidget*> m_demoWidgets;
};
