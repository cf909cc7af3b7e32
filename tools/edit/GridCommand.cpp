/*
 * Regenerates the floor grid of one scene object in memory and splices the resulting tiles into
 * the text of its scene file. Run drives the work: ScenePath settles the file, Resolve walks the
 * loaded objects and the parsed document side by side, TileNodes turns the generated children into
 * nodes, and Splice puts them in place of the old ones. The text that is parsed must also be the
 * text that is spliced, because the pointer from the one is looked up in the other. The file is
 * written only after the edited text has loaded as a scene.
 */
#include "GridCommand.h"

#include <cmath>
#include <ostream>
#include <set>
#include <sstream>

#include "InlineJson.h"
#include "JsonTextLocator.h"
#include "engine/core/ContentError.h"
#include "engine/core/RegularFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/JsonParser.h"
#include "engine/storage/SafeFileWriter.h"
#include "game/runtime/GameRuntime.h"
#include "game/stages/PlatformsCreator.h"

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// 64 << 20 is 67108864 bytes, the size limit Run hands to the file read.
constexpr std::size_t MaxSceneSize = std::size_t(64) << 20;

// Empty names are kept, so a stray slash fails to match instead of being ignored: "a//b" gives
// "a", "", "b". An empty path gives no names at all.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> names;
    std::string name;
    std::istringstream in(path);
    while (std::getline(in, name, '/')) names.push_back(name);
    // getline yields nothing after a final slash, so "Floor/" would otherwise pass for "Floor".
    if (!path.empty() && path.back() == '/') names.emplace_back();
    return names;
}

// Compares whole path components, not characters: "scenes-old/a" is not inside "scenes". A folder
// counts as inside itself.
bool Inside(const fs::path& folder, const fs::path& path) {
    auto [end, at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

// Four decimals are far finer than a tile; whole numbers are written as such.
ordered_json Number(float value) {
    // Rounding happens in double, so 1.23456f comes out as 1.2346 without the tail of digits a
    // float would drag along.
    const double rounded = std::round(static_cast<double>(value) * 1e4) / 1e4;
    // 2.00001 rounds to 2 and is written as 2, and a tiny negative value becomes 0 rather than
    // -0.0. The bound keeps the cast within the range of long long.
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e9) return static_cast<long long>(rounded);
    return rounded;
}
ordered_json Vector(const glm::vec3& v) { return {Number(v.x), Number(v.y), Number(v.z)}; }
// Absorbs float noise below 1e-5 in each component, so a scale that merely went through arithmetic
// still counts as the tile's own.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f))); }

}  // namespace

// The name may hold subfolders but must stay under scenes/. It is checked twice: first as written,
// then as a resolved path, since a symbolic link can lead out of the folder without any ".." in
// the name.
fs::path GridCommand::ScenePath() const {
    const std::string& name = _options.scene;
    const fs::path relative(name);
    if (name.empty() || relative.is_absolute())
        throw Refused("scene \"" + name + "\" must be a name under the content folder's scenes/");
    for (const auto& part : relative)
        if (part == ".." || part == ".")
            throw Refused("scene \"" + name + "\" leaves the content folder's scenes/");
    std::error_code code;
    const fs::path root = fs::weakly_canonical(_options.content, code);
    if (code || !fs::is_directory(root)) throw Refused("no content folder \"" + _options.content.string() + "\"");
    // Canonical form resolves links on both sides; the prefix test in Inside means something only
    // because the root was made canonical too.
    const fs::path file = fs::weakly_canonical(root / "scenes" / (name + ".scene.json"), code);
    if (code || !Inside(root / "scenes", file))
        throw Refused("scene \"" + name + "\" leaves the content folder's scenes/");
    if (!fs::is_regular_file(file, code)) throw Refused("no scene \"" + name + "\" (scenes/" + name + ".scene.json)");
    return file;
}

// Moves through the object tree and the JSON in step. For "Level/Floor", with Level as the third
// root and Floor as its second child, both from the scene itself, the pointer ends as objects, 2,
// children, 1. Where siblings share a name, the first one is taken.
Engine::SceneObject& GridCommand::Resolve(Engine::Content& content, const json& document,
                                          const std::vector<std::unique_ptr<Engine::SceneObject>>& roots,
                                          std::vector<std::string>& pointer) const {
    const std::vector<std::string> names = Split(_options.objectPath);
    auto nothing = [&] { return Refused("no object \"" + _options.objectPath + "\" in scenes/" + _options.scene + ".scene.json"); };
    // An empty path has to stop here, before names[0] is read.
    if (names.empty()) throw nothing();

    Engine::SceneObject* at = nullptr;
    const json* node = nullptr;
    for (size_t i = 0; i < roots.size() && !at; ++i)
        if (roots[i]->name() == names[0]) {
            at = roots[i].get();
            // Roots are taken to stand in the order of the "objects" array, so one index serves
            // both.
            node = &document["objects"][i];
            pointer = {"objects", std::to_string(i)};
        }
    if (!at) throw nothing();
    for (size_t depth = 1; depth < names.size(); ++depth) {
        int index = -1;
        for (int i = 0; i < at->childCount() && index < 0; ++i)
            if (at->child(i)->name() == names[depth]) index = i;
        if (index < 0) throw nothing();
        // A copy's own children come after its template's.
        const int fromTemplate = node && node->contains("template")
                                     ? content.LoadTemplate((*node)["template"].get<std::string>())->childCount()
                                     : 0;
        // With two children from the template, child 3 is the node's own "children" entry 1, while
        // child 1 exists only in the template and has no node in this file.
        if (node && index >= fromTemplate) {
            node = &(*node)["children"][index - fromTemplate];
            pointer.insert(pointer.end(), {"children", std::to_string(index - fromTemplate)});
        } else {
            // A null node stays null for the rest of the walk, so everything deeper also ends with
            // an empty pointer.
            node = nullptr;
            pointer.clear();
        }
        at = at->child(index);
    }
    return *at;
}

// Writes down only what differs from the tile template, apart from the position, which each node
// carries. Children of a copy are paired with the tile's by index, so both must keep the same
// child order.
ordered_json GridCommand::TileNodes(const Engine::SceneObject& holder, const Engine::SceneObject& tile,
                                    const std::string& templatePath) {
    // Overrides address a border piece by its name, so two pieces with one name could not be told
    // apart.
    std::set<std::string> names;
    for (int i = 0; i < tile.childCount(); ++i)
        if (!names.insert(tile.child(i)->name()).second)
            throw Refused("the tile template " + templatePath + " has two children named \"" + tile.child(i)->name() +
                          "\"; its border pieces need names of their own");
    ordered_json nodes = ordered_json::array();
    for (int i = 0; i < holder.childCount(); ++i) {
        const Engine::SceneObject& copy = *holder.child(i);
        const Engine::Transform& placed = copy.transform();
        ordered_json node = {{"template", templatePath}, {"position", Vector(placed.localPosition())}};
        const glm::quat rotation = placed.localRotation();
        // A quaternion and its negative are the same rotation, so a w of 1 and of -1 both mean no
        // turn and need no "rotation".
        if (std::fabs(std::fabs(rotation.w) - 1) > 1e-6f)
            node["rotation"] = {Number(rotation.x), Number(rotation.y), Number(rotation.z), Number(rotation.w)};
        if (!Near(placed.localScale(), tile.transform().localScale())) node["scale"] = Vector(placed.localScale());
        if (copy.activeSelf() != tile.activeSelf()) node["active"] = copy.activeSelf();
        ordered_json overrides = ordered_json::array();
        for (int part = 0; part < copy.childCount() && part < tile.childCount(); ++part)
            if (copy.child(part)->activeSelf() != tile.child(part)->activeSelf())
                overrides.push_back({{"path", copy.child(part)->name()}, {"active", copy.child(part)->activeSelf()}});
        if (!overrides.empty()) node["overrides"] = overrides;
        nodes.push_back(node);
    }
    return nodes;
}

// Edits the text by byte offsets instead of dumping the document, which would lose the file's own
// layout.
std::string GridCommand::Splice(const std::string& text, const std::vector<std::string>& holderPointer,
                                const ordered_json& tiles) {
    const JsonTextLocator locator(text);
    const auto holder = locator.Find(holderPointer);
    if (!holder) throw Refused("cannot find the holder's node in the file's text");
    // One tile a line, two spaces in from the line that holds "children".
    auto array = [&](const std::string& indent) {
        // Without this case an empty grid would become brackets spread over two lines.
        if (tiles.empty()) return std::string("[]");
        std::string lines = "[\n";
        for (size_t i = 0; i < tiles.size(); ++i)
            lines += indent + "  " + InlineJson(tiles[i]) + (i + 1 < tiles.size() ? ",\n" : "\n");
        return lines + indent + "]";
    };
    std::vector<std::string> childrenPointer = holderPointer;
    childrenPointer.push_back("children");
    if (const auto children = locator.Find(childrenPointer))
        return text.substr(0, children->begin) + array(locator.IndentAt(children->begin)) + text.substr(children->end);
    // No children yet: a new last member, on a line of its own where the node spreads over lines.
    const size_t close = holder->end - 1;
    // Finds the last character of the node's content, so the new member follows it directly and
    // the whitespace before the closing brace survives.
    const size_t last = text.find_last_not_of(" \t\r\n", close - 1);
    std::string member;
    // The node is {} or holds only whitespace; a leading comma here would break the JSON.
    if (text[last] == '{') {
        member = "\"children\": " + array(locator.IndentAt(holder->begin));
    } else if (text.find('\n', last) < close) {
        // The new key lines up with the line on which the last member ends.
        const std::string indent = locator.IndentAt(last);
        member = ",\n" + indent + "\"children\": " + array(indent);
    } else {
        // A one-line node stays open on its line: {"name": "Grid"} becomes {"name": "Grid",
        // "children": [ and the tiles follow below.
        member = ", \"children\": " + array(locator.IndentAt(holder->begin));
    }
    return text.substr(0, last + 1) + member + text.substr(last + 1);
}

void GridCommand::Run(std::ostream& out) {
    const fs::path file = ScenePath();
    const std::string relative = "scenes/" + _options.scene + ".scene.json";
    const Engine::RegularFile::Result read = Engine::RegularFile::Read(file.string(), MaxSceneSize);
    if (read.status != Engine::RegularFile::Status::Read) throw Refused(relative + ": " + read.error);

    // Declared outside the try block, so the world outlives the objects held in roots.
    Engine::World world;
    Client::RegisterTypes();
    auto& content = world.System<Engine::Content>();
    try {
        content.Open(_options.content.string());
        Client::SetUpWorld(world);
        const json document = Engine::JsonParser::Parse(read.text);
        auto roots = content.ReadSceneJson(document, relative);
        std::vector<std::string> pointer;
        Engine::SceneObject& object = Resolve(content, document, roots, pointer);
        auto* creator = object.GetComponent<PlatformsCreator>();
        if (!creator) throw Refused("\"" + _options.objectPath + "\" has no PlatformsCreator");
        Engine::SceneObject* holder = creator->holder();
        if (!holder) throw Refused("\"" + _options.objectPath + "\" has no first child to hold the grid");
        const std::string holderPath = _options.objectPath + "/" + holder->name();
        // An empty pointer means the object has no node of its own in this file, so there is no
        // place to write the tiles.
        if (pointer.empty())
            throw Refused("the holder \"" + holderPath + "\" comes from a template; give \"" + _options.objectPath +
                          "\" a first child in the scene itself");
        pointer.insert(pointer.end(), {"children", "0"});
        const json* holderNode = &document["objects"];
        // Array indices sit at the odd positions of the pointer and keys at the even ones: in
        // objects, 2, children, 0 the walk takes entry 2, then "children", then entry 0.
        for (size_t i = 1; i < pointer.size(); ++i)
            holderNode = i % 2 ? &(*holderNode)[std::stoul(pointer[i])] : &(*holderNode)["children"];
        // A template's children load ahead of the node's own, so the "children" array would not
        // describe the whole holder.
        if (holderNode->contains("template") &&
            content.LoadTemplate((*holderNode)["template"].get<std::string>())->childCount() > 0)
            throw Refused("the holder \"" + holderPath + "\" copies a template with children of its own");
        // Has to be counted before Generate changes the holder's children.
        const int before = holder->childCount();

        creator->Generate();
        const Engine::SceneObject* tile = creator->platformTemplate();
        const std::string templatePath = tile ? content.TemplatePath(*tile) : "";
        // Tile nodes refer to their template by path alone, so a tile without a file could not be
        // written.
        if (holder->childCount() > 0 && templatePath.empty())
            throw Refused("the tile of \"" + _options.objectPath + "\" must be a template file ({\"asset\": path})");
        const ordered_json tiles = TileNodes(*holder, *tile, templatePath);
        const std::string edited = Splice(read.text, pointer, tiles);
        // The edited file must read back as a scene before it replaces the old one.
        content.ReadSceneJson(Engine::JsonParser::Parse(edited), relative);

        out << relative << ": " << (_options.dryRun ? "would replace" : "replaced") << " the " << before
            << " children of \"" << holderPath << "\" with " << tiles.size() << " tiles\n";
        // A dry run has passed the same checks by now, including the read-back, and leaves before
        // a writer exists.
        if (_options.dryRun) {
            for (const auto& node : tiles) out << "  " << InlineJson(node) << "\n";
            return;
        }
        Engine::SafeFileWriter writer(file);
        if (!writer.Write(edited)) throw Refused(relative + ": " + writer.error());
    } catch (const Refused&) {
        // Refused is itself a std::exception, so this handler must come first to let it pass
        // unchanged.
        throw;
    } catch (const std::exception& error) {  // content faults name their file and field
        throw Refused(error.what());
    }
}
