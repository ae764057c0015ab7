#pragma once

#include "settings/ColourSettings.h"

namespace kinora {

// The scheme the colour question starts from on first use: a dark background with every other
// role in a colour that stands out from it and from its neighbours (paths in gold and green,
// the three vertex marks in green, red and azure, the level in two greys-blues, white text).
ColourValues readableDefaultColours();

} // namespace kinora
