#include "components/lx_engine/playback/override_data.h"

namespace UserApi {

bool OverrideData::operator==(const OverrideData& other) const
{
    return intensity == other.intensity && red == other.red && green == other.green &&
           blue == other.blue && temperature == other.temperature && fade == other.fade &&
           crossfadePath == other.crossfadePath;
}

} // namespace UserApi
