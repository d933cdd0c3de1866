// The game takes no command line; everything it needs is in the save file.
#include "app/startup.h"

int main() {
    return app::ProgramMain();
}
