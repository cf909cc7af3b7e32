// spellpath-edit: editing commands for content a level designer runs by hand.
//   spellpath-edit grid --content DIR --scene NAME --object PATH [--dry-run]
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "GridCommand.h"

namespace {

// Errors are one line, whatever the names in them hold.
std::string OneLine(std::string text) {
    // The text is taken by value, so this edits a copy, and one space for each newline keeps the
    // length the same.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

int Usage() {
    std::cerr << "usage: spellpath-edit grid --content DIR --scene NAME --object PATH [--dry-run]\n"
                 "  lays out the floor grid of the PlatformsCreator on the scene object PATH (names joined by \"/\")\n"
                 "  and writes the holder's new children into content/scenes/NAME.scene.json\n";
    return 2;
}

}  // namespace

// Exit status is 2 for a bad command line, 1 when the command throws and 0 when it finishes.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] != "grid") return Usage();
    GridCommand::Options options;
    bool hasContent = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--dry-run") {
            options.dryRun = true;
            continue;
        }
        // An option that stands last has no value, and args[++i] below would read past the end.
        if (i + 1 >= args.size()) return Usage();
        // The extra step consumes the value, so with --scene a at 1 and 2 the loop goes on at 3. A
        // value is taken as it stands, even if it starts with dashes.
        const std::string& value = args[++i];
        if (arg == "--content") {
            options.content = value;
            hasContent = true;
        } else if (arg == "--scene") {
            options.scene = value;
        } else if (arg == "--object") {
            options.objectPath = value;
        } else {
            return Usage();
        }
    }
    // An empty scene or object counts as missing, but an empty --content passes.
    if (!hasContent || options.scene.empty() || options.objectPath.empty()) return Usage();
    try {
        GridCommand(options).Run(std::cout);
    } catch (const GridCommand::Refused& refused) {
        std::cerr << "spellpath-edit: " << OneLine(refused.what()) << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "spellpath-edit: " << OneLine(error.what()) << "\n";
        return 1;
    }
    return 0;
}
