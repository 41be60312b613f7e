// One `ImageData` behind a shared pointer, stored as a record tagged 159 holding the image's
// own record (tag 158). A new one holds an empty image; `copy` makes an independent one.
#pragma once

#include "model/interface/image_data.h"

#include <map>
#include <memory>

class SharedImageData
{
public:
    static constexpr int staticTypeCode() { return 159; }

    SharedImageData() : data(std::make_shared<ImageData>()) {}
    explicit SharedImageData(std::shared_ptr<ImageData> image) : data(std::move(image)) {}

    SharedImageData copy() const;

    // Files the image at the lowest free index of the table (0 to 199) and returns it; -1 and
    // nothing filed when the table is full.
    static int addTo(std::map<std::int32_t, SharedImageData>& table, const SharedImageData& image);

    void write(OutStream& out) const;
    void read(InStream& in);

    std::shared_ptr<ImageData> data;
};
