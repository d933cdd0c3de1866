#include "behaviour/player_units.h"

#include "behaviour/attributes.h"
#include "entity/table.h"

namespace behaviour {
namespace {

constexpr int kSubKindGunner = kind::SubKindOf(type::gunner);
constexpr int kSubKindBeamer = kind::SubKindOf(type::beamer);

}  // namespace

void UpdatePlayerUnit() {
    switch (kind::SubKindOf(entity::GetCur(attr::type))) {
        case kSubKindGunner:
            UpdateGunner();
            break;
        case kSubKindBeamer:
            UpdateBeamer();
            break;
        default:
            break;
    }
}

}  // namespace behaviour
