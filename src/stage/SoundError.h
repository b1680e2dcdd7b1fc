#pragma once

#include "base/Failure.h"

// Why a sound could not be played, in the media layer's own words; none when it plays or when
// there was nothing to play.
using SoundError = Failure;
