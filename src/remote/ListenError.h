#pragma once

#include "base/Failure.h"

// Why a server could not listen at its port, in the socket's own words; none while it listens.
using ListenError = Failure;
