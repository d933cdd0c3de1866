// The three motherships' frames: the hover, idle and its choice of attack, the attacks, the dive.
// Called by UpdateEnemy with the mothership as the current entity while it is alive.
#pragma once

namespace behaviour {

void UpdateMothership1(int id);
void UpdateMothership2(int id);
void UpdateMothership3(int id);

}  // namespace behaviour
