// PatchHighlightSource: what patch highlighting needs of the patch view's model: the universe
// it shows, its selected rows and each row's channels. The patch model implements it.
#pragma once

#include <QObject>

#include <cstdint>
#include <vector>

class PatchHighlightSource : public QObject
{
    Q_OBJECT
public:
    // The channels of one patch record: the first (0-based; on a DALI universe the short
    // address 0 to 63) and the full value of each channel from it.
    struct RowChannels
    {
        std::uint32_t firstChannel = 0;
        std::vector<std::uint8_t> values;
    };

    using QObject::QObject;
    ~PatchHighlightSource() override;

    // -1: none.
    virtual std::int32_t currentUniverse() const = 0;
    virtual std::vector<int> selectedRows() const = 0;
    // False for a row that does not exist.
    virtual bool rowChannels(int row, RowChannels& channels) const = 0;

signals:
    void universeAboutToChange();
    void universeChanged(std::int32_t universeId);
    void selectionChanged();
};
