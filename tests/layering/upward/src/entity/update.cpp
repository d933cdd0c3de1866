// SPDX-License-Identifier: MIT
// The engine core reaching up into the program frame: the fault the check is there to catch.
#include "entity/update.h"
#include "app/startup.h"
