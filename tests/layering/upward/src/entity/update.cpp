// The engine core reaching up into the program frame: the fault the check is there to catch.
#include "app/startup.h"
#include "entity/update.h"
