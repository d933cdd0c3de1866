#include "game/waves.h"

namespace game {

// The waves come with their own schedule; until then the waves state holds still.
void UpdateWaves() {}

}  // namespace game
