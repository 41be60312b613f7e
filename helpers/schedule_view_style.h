// The sizes of the application's schedule views, shared by the column and grid views, their
// renderer and the day-and-date header. The defaults are the application's values.
#pragma once

struct ScheduleViewStyle
{
    // Top margin of horizontal header labels and of the day-and-date header.
    int headerTopMargin = 4;
    int verticalHeaderTopMargin = 4;
    int headerLeftMargin = 4;
    // Bottom margin of header labels and of the day-and-date header.
    int headerBottomMargin = 2;
    // Kept for the record's layout; nothing draws with it.
    int reservedMargin = 2;
    int headerRightMargin = 2;
    // Day numbers (label kind 1).
    double largeLabelPointSize = 15.0;
    // Weekday names, times and body labels (label kind 0).
    double smallLabelPointSize = 9.0;
    double itemPointSize = 8.0;
    // Between the two lines of the day-and-date header.
    int headerLineGap = 2;
    // Margin of body labels in their cell and gap around item texts.
    int textGap = 2;
    int iconSize = 16;
    // Between the recurrence icon and the item's right and bottom edges.
    int iconMargin = 3;
};
