#include "ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "GameContentChecks.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "game/runtime/GameRuntime.h"

namespace Spellpath {

namespace fs = std::filesystem;

namespace {
const std::string kScenes = "scenes/";
const std::string kSceneSuffix = ".scene.json";

bool IsReadme(const fs::path& file) {
    std::string stem = file.stem().string();
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::toupper(c); });
    return stem == "README";
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Content paths relative to the root with '/' separators, in path order so
// that reports read the same on every machine.
std::vector<std::string> ContentFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        // Not only regular files: a FIFO or a device where content is expected is a fault the readers report.
        if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

ContentValidator::ContentValidator(std::string root) : _root(std::move(root)) {}

void ContentValidator::Fault(const std::string& file, const std::string& pointer, const std::string& message) {
    // Most readers name files from the root, the project's reader by its full path.
    fs::path relative = fs::path(file).lexically_relative(_root);
    bool underRoot = !relative.empty() && *relative.begin() != "..";
    _faults.emplace_back(underRoot ? file : (fs::path(_root) / file).generic_string(), pointer, message);
}

void ContentValidator::Run() {
    if (!fs::is_directory(_root)) {
        _faults.emplace_back(_root, "", "not a content folder");
        return;
    }
    Engine::World world;
    Engine::Content& content = world.System<Engine::Content>();
    // Anything a reader throws is a fault of the file being read; the
    // readers' own faults already name the field.
    auto read = [this](const std::string& file, const std::function<void()>& reading) {
        ++_filesRead;
        try {
            reading();
            return true;
        } catch (const Engine::ContentError& error) {
            Fault(error.file(), error.pointer(), error.message());
        } catch (const std::exception& error) {
            Fault(file, "", error.what());
        }
        return false;
    };
    // Layer and tag names come from the project; without it every other file
    // would report the same faults again.
    if (!read("project.json", [&] { content.Open(_root); })) return;
    Client::SetUpWorld(world);
    GameContentChecks checks([this](const std::string& file, const std::string& pointer, const std::string& message) {
        Fault(file, pointer, message);
    });
    content.componentRead([&checks](const Engine::Content::ComponentEntry& entry) { checks.Visit(entry); });

    std::set<std::string> scenes;
    for (const std::string& file : ContentFiles(_root)) {
        fs::path path(file);
        if (file == "project.json" || IsReadme(path)) continue;
        if (file.rfind(kScenes, 0) == 0 && EndsWith(file, kSceneSuffix)) {
            std::string name = file.substr(kScenes.size(), file.size() - kScenes.size() - kSceneSuffix.size());
            scenes.insert(name);
            read(file, [&] { checks.SceneRead(file, content.ReadScene(name)); });
        } else if (path.extension() == ".json" || content.HasLoader(path.extension().string())) {
            read(file, [&] { content.LoadAsset(file); });
        }
    }
    checks.Finish(scenes);
}

}  // namespace Spellpath
