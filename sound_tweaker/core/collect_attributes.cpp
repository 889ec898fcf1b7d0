#include "sound_attributes.h"

namespace kelbrin {

CollectResult CollectAttributes(const AttrTexts&, const NumberFormat&) { return {}; }

}  // namespace kelbrin
