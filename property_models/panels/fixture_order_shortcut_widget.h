// The content of the fixture order editor's "Topology tools..." popover: a start corner, a scan
// direction and a first number, committed with one button to order the selected fixtures by
// their positions on the canvas. Owned by the editor's context panel.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

#include <array>

class FixtureOrderEditor;
class QLabel;
class QSpinBox;
class QToolButton;
class TovikSegmentedControl;

class FixtureOrderShortcutWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit FixtureOrderShortcutWidget(FixtureOrderEditor* editor, QWidget* parent = nullptr);
    ~FixtureOrderShortcutWidget() override;

    TovikSegmentedControl* cornerControl() const { return m_cornerControl; }
    TovikSegmentedControl* directionControl() const { return m_directionControl; }
    QSpinBox* firstNumberSpinBox() const { return m_firstNumberSpinBox; }
    QToolButton* commitButton() const { return m_commitButton; }
    // The icon name the direction segment shows for the current corner.
    QString directionIconName(int index) const { return m_directionIconNames.at(index); }

    // The direction icon names of scan orders 2, 3, 0 and 1 from the corner.
    static std::array<QString, 4> directionIconNamesFor(int corner);

protected:
    void retranslate() override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateIcons();
    void updateDirectionIcons();
    void commit();

    FixtureOrderEditor* m_editor;
    QLabel* m_titleLabel;
    QLabel* m_cornerLabel;
    QLabel* m_directionLabel;
    QLabel* m_numberLabel;
    TovikSegmentedControl* m_cornerControl;
    TovikSegmentedControl* m_directionControl;
    QSpinBox* m_firstNumberSpinBox;
    QToolButton* m_commitButton;
    std::array<QString, 4> m_directionIconNames;
};
