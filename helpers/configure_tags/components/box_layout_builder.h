// Builds the one-row (or one-column) editors of the form components: a box layout without
// margins that the calls fill in a chain and takeWidget hands over inside a new widget.
#pragma once

class QBoxLayout;
class QLayout;
class QWidget;

class BoxLayoutBuilder
{
public:
    // 2 is vertical, any other direction horizontal.
    explicit BoxLayoutBuilder(int direction);
    BoxLayoutBuilder(BoxLayoutBuilder&& other) noexcept;
    BoxLayoutBuilder(const BoxLayoutBuilder&) = delete;
    BoxLayoutBuilder& operator=(const BoxLayoutBuilder&) = delete;
    BoxLayoutBuilder& operator=(BoxLayoutBuilder&&) = delete;
    // Deletes a layout that was never taken.
    ~BoxLayoutBuilder();

    BoxLayoutBuilder& addWidget(QWidget* widget, int stretch = 0);
    BoxLayoutBuilder& addLayout(QLayout* layout, int stretch = 0);
    BoxLayoutBuilder& addStretch(int stretch = 0);

    // A new parentless widget holding the built layout; the builder starts a fresh one.
    QWidget* takeWidget();

    QBoxLayout* layout() const { return m_layout; }
    int direction() const { return m_direction; }

private:
    static QBoxLayout* makeLayout(int direction);

    int m_direction;
    QBoxLayout* m_layout;
};
