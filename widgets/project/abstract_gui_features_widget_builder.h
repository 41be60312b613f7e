// Lays out the rows of a GuiFeaturesWidget on a grid it creates on the widget: three lines of
// explanation, then the group headings and feature rows that a concrete builder chooses, so
// that several screens can list different selections of features. It exists only while the
// widget is being built; the widget takes over the labels and controls it made.
#pragma once

#include <QFont>

#include <cstdint>
#include <map>
#include <vector>

class FeatureControl;
class QGridLayout;
class QLabel;
class QWidget;

// One listed feature: its name, its switch and the label that tells it is available.
struct GuiFeatureRow
{
    QLabel* name = nullptr;
    FeatureControl* control = nullptr;
    QLabel* active = nullptr;
};

class AbstractGuiFeaturesWidgetBuilder
{
public:
    static constexpr int nameColumn = 0;
    static constexpr int switchColumn = 1;
    static constexpr int activeColumn = 2;
    static constexpr int headingColumnSpan = 3;
    static constexpr int rowSpan = 1;

    // Creates the grid on the widget.
    explicit AbstractGuiFeaturesWidgetBuilder(QWidget* widget);
    virtual ~AbstractGuiFeaturesWidgetBuilder();
    AbstractGuiFeaturesWidgetBuilder(const AbstractGuiFeaturesWidgetBuilder&) = delete;
    AbstractGuiFeaturesWidgetBuilder& operator=(const AbstractGuiFeaturesWidgetBuilder&) = delete;

    // A heading row; a group number added again keeps its first heading and adds no row.
    void addGroup(std::uint8_t group);
    // A feature row. Numbers outside 0 to 49 (a damaged project's) and features already
    // listed get no row.
    void addFeature(int feature);
    // The explanation rows, then populate, then the stretch below the last row.
    void build();

    QGridLayout* grid() const { return m_grid; }
    std::vector<QLabel*> takeExplanations();
    std::map<std::uint8_t, QLabel*> takeGroups();
    std::map<int, GuiFeatureRow> takeFeatures();

protected:
    // Adds the groups and features through addGroup and addFeature.
    virtual void populate() = 0;
    // The font of the group headings.
    virtual QFont groupFont() const = 0;

private:
    QWidget* m_widget;
    QGridLayout* m_grid;
    int m_nextRow = 0;
    std::vector<QLabel*> m_explanations;
    std::map<std::uint8_t, QLabel*> m_groups;
    std::map<int, GuiFeatureRow> m_features;
};
