#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The game's folders and the folders each may include (and link). Arrows
// point one way: a folder names only folders above it in this list.
const std::map<std::string, std::set<std::string>> AllowedGraph = {
    {"framework", {}},
    {"progression", {"framework"}},
    {"common", {"framework"}},
    {"stages", {"framework", "common"}},
    {"ui", {"framework", "progression", "common"}},
    {"props", {"framework", "common", "stages", "ui"}},
    {"enemies", {"framework", "progression", "common", "stages", "props"}},
    {"player", {"framework", "progression", "common", "stages", "props", "ui", "enemies"}},
    {"flow", {"framework", "progression", "common", "stages", "ui", "player"}},
    {"debug", {"framework", "progression", "common", "stages", "ui", "props", "enemies", "player", "flow"}},
    {"runtime",
     {"framework", "progression", "common", "stages", "ui", "props", "enemies", "player", "flow", "debug"}},
};

namespace {

namespace fs = std::filesystem;

const fs::path Source = fs::path(SPELLPATH_SOURCE_DIR) / "src";

struct Library {
    std::string target;             // "-" when the folder builds as no library
    std::set<std::string> folders;  // game folders it links directly
    std::set<std::string> engine;   // engine libraries it links directly
};

// The libraries as the build declares them (written at configure time).
std::map<std::string, Library> ReadLibraries() {
    std::map<std::string, Library> libraries;
    std::ifstream in(SPELLPATH_GAME_LIBRARIES);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string folder, link;
        Library library;
        words >> folder >> library.target;
        while (words >> link) {
            if (link.rfind("game_", 0) == 0) library.folders.insert(link.substr(5));
            else if (link.rfind("engine_", 0) == 0) library.engine.insert(link);
        }
        libraries[folder] = library;
    }
    return libraries;
}

struct Include {
    std::string file;    // relative to src/
    std::string folder;  // the folder it names below game/ (or engine/: "mesh/slicing")
};

// Every `#include "<top>/<folder>/..."` under src/<root>; engine folders keep
// their second level, since some build as libraries of their own.
std::vector<Include> Includes(const std::string& root, const std::string& top) {
    const std::regex include(top == "game" ? R"(^\s*#\s*include\s*"game/([A-Za-z0-9_]+)/)"
                                           : R"(^\s*#\s*include\s*"engine/([A-Za-z0-9_]+(/[a-z0-9_]+(?=/))?)/)");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(Source / root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, include))
                found.push_back({fs::relative(entry.path(), Source).string(), match[1]});
    }
    return found;
}

std::vector<Include> GameIncludes(const std::string& root) { return Includes(root, "game"); }

// The engine libraries a game folder reaches: its own links and those of
// the game libraries it links, all the way down.
std::set<std::string> ReachedEngineLibraries(const std::map<std::string, Library>& libraries, const std::string& folder) {
    std::set<std::string> reached, seen;
    std::function<void(const std::string&)> walk = [&](const std::string& at) {
        if (!seen.insert(at).second || !libraries.count(at)) return;
        const Library& library = libraries.at(at);
        reached.insert(library.engine.begin(), library.engine.end());
        for (const std::string& next : library.folders) walk(next);
    };
    walk(folder);
    return reached;
}

std::vector<std::string> GameFolders() {
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(Source / "game"))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    return folders;
}

}  // namespace

TEST(LibraryGraphTest, TheAllowedGraphHasNoLoop) {
    // Depth-first walk; a folder met again on the current path closes a loop.
    std::map<std::string, int> state;  // 1: on the path, 2: done
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        for (const std::string& next : AllowedGraph.at(folder)) {
            ASSERT_TRUE(AllowedGraph.count(next)) << folder << " names the unknown folder " << next;
            if (state[next] == 1) ADD_FAILURE() << "loop through " << next << " from " << folder;
            else if (state[next] == 0) visit(next);
        }
        state[folder] = 2;
    };
    for (const auto& [folder, ignored] : AllowedGraph)
        if (state[folder] == 0) visit(folder);
}

TEST(LibraryGraphTest, EachFolderBuildsAsItsOwnLibraryLinkingOnlyAllowedFolders) {
    const auto libraries = ReadLibraries();
    for (const std::string& folder : GameFolders()) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(AllowedGraph.count(folder)) << "src/game/" << folder << " has no row in the allowed graph";
        ASSERT_TRUE(libraries.count(folder)) << "configure again: the build does not know src/game/" << folder;
        const Library& library = libraries.at(folder);
        EXPECT_EQ(library.target, "game_" + folder);
        for (const std::string& linked : library.folders)
            EXPECT_TRUE(AllowedGraph.at(folder).count(linked)) << "game_" << folder << " links game_" << linked;
    }
}

TEST(LibraryGraphTest, EveryIncludeOfAnotherGameFolderIsOneItsLibraryLinks) {
    const auto libraries = ReadLibraries();
    for (const std::string& folder : GameFolders()) {
        if (!libraries.count(folder)) continue;  // reported above
        for (const Include& include : GameIncludes("game/" + folder))
            if (include.folder != folder) {
                EXPECT_TRUE(libraries.at(folder).folders.count(include.folder))
                    << include.file << " includes game/" << include.folder << "/ but game_" << folder
                    << " does not link game_" << include.folder;
            }
    }
}

TEST(LibraryGraphTest, EveryEngineIncludeIsOfALibraryTheFolderReaches) {
    const auto libraries = ReadLibraries();
    std::set<std::string> known;  // every engine library some game folder links
    for (const auto& [folder, library] : libraries) known.insert(library.engine.begin(), library.engine.end());
    for (const std::string& folder : GameFolders()) {
        if (!libraries.count(folder)) continue;
        const auto reached = ReachedEngineLibraries(libraries, folder);
        for (const Include& include : Includes("game/" + folder, "engine")) {
            // "mesh/slicing" is engine_mesh_slicing where that library exists, else engine_mesh.
            std::string target = "engine_" + include.folder;
            std::replace(target.begin(), target.end(), '/', '_');
            if (!known.count(target)) target = "engine_" + include.folder.substr(0, include.folder.find('/'));
            EXPECT_TRUE(reached.count(target))
                << include.file << " includes engine/" << include.folder << "/ but game_" << folder << " reaches no "
                << target;
        }
    }
}

TEST(LibraryGraphTest, TheEngineIncludesNoGameCode) {
    for (const Include& include : GameIncludes("engine"))
        ADD_FAILURE() << include.file << " includes game/" << include.folder << "/";
}
