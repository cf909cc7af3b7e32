// spellpath-validate: lists every fault of a content folder; exits 1 when
// there is any, so that a broken scene or template fails the build.
#include <cstdio>
#include <string>

#include "ContentValidator.h"
#include "game/runtime/GameRuntime.h"

namespace {
const char* const kUsage =
    "usage: spellpath-validate [--content DIR]\n"
    "  --content DIR  the content folder to check (default: content)\n";
}

int main(int argc, char** argv) {
    std::string root = "content";
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argument == "--content" && i + 1 < argc) {
            root = argv[++i];
            continue;
        }
        std::fprintf(stderr, "spellpath-validate: unexpected argument \"%s\"\n%s", argument.c_str(), kUsage);
        return 2;
    }

    Client::RegisterTypes();
    Spellpath::ContentValidator validator(root);
    validator.Run();
    for (const auto& fault : validator.faults()) std::printf("%s\n", fault.what());
    std::printf("spellpath-validate: %s: %d files read, %zu faults\n", root.c_str(), validator.filesRead(),
                validator.faults().size());
    return validator.faults().empty() ? 0 : 1;
}
