#include "appengine/mobile_device_library.h"

namespace {

Mobile::DeviceType device(const char* name, std::int32_t manufacturer, double diagonal,
                          std::int32_t width, std::int32_t height, double ratio)
{
    return {QString::fromLatin1(name),
            Mobile::Manufacturer(manufacturer),
            {diagonal, width, height, ratio}};
}

const std::vector<Mobile::DeviceType>& builtInDevices()
{
    static const std::vector<Mobile::DeviceType> devices{
        device("iPhone 15", 1, 6.1, 1179, 2560, 3.0),
        device("iPhone 15 Plus", 1, 6.7, 1290, 2796, 3.0),
        device("Samsung Galaxy S24", 7, 6.2, 1080, 2340, 3.0),
        device("Samsung Galaxy S24+", 7, 6.7, 1440, 3120, 2.8125),
        device("Google Pixel 8", 3, 6.2, 1080, 2400, 2.625),
        device("Google Pixel 8 Pro", 3, 6.7, 1344, 2992, 3.0),
        device("Huawei Mate 20 Pro", 4, 6.39, 1440, 3120, 4.0),
        device("Nothing Phone (2)", 5, 6.7, 1080, 2412, 3.0),
        device("OnePlus 12", 6, 6.82, 1440, 3168, 3.5),
        device("Asus Zenfone 10", 5, 5.92, 1080, 2400, 2.8),
        device("iPhone 13 Mini", 1, 5.4, 1080, 2340, 3.0),
        device("Small Tablet", 0, 8.3, 1488, 2266, 2.0),
        device("Medium Tablet", 0, 10.9, 1640, 2360, 2.0),
        device("Large Tablet", 0, 12.9, 2048, 2732, 2.0),
    };
    return devices;
}

} // namespace

Mobile::DeviceLibrary::DeviceLibrary() : m_entries(builtInDevices()) {}

const Mobile::DeviceType& Mobile::DeviceLibrary::entryAt(std::size_t index) const
{
    static const DeviceType defaultEntry;
    return isValidIndex(index) ? m_entries[index] : defaultEntry;
}
