// SPDX-License-Identifier: MIT
// skyvorden-pack KEY FOLDER OUT.dat
#include <cstdio>
#include <string>

#include "pack.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: skyvorden-pack KEY FOLDER OUT.dat\n");
        return 2;
    }
    std::string error;
    if (!pack::PackFolder(argv[1], argv[2], argv[3], &error)) {
        std::fprintf(stderr, "skyvorden-pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
