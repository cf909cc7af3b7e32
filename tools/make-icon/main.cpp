// spellpath-make-icon: draws the game's icon and writes it as a PNG
// (app/spellpath.png is its output, committed).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AppIcon.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: spellpath-make-icon OUTPUT.png [SIZE]\n", stderr);
        return 2;
    }
    int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 4096) {
        std::fputs("spellpath-make-icon: SIZE is 16 to 4096 pixels\n", stderr);
        return 2;
    }
    if (!Spellpath::AppIcon::Draw(size).SavePng(argv[1])) {
        std::fprintf(stderr, "spellpath-make-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
