#include "engine/data/JsonParser.h"

#include "engine/data/SimdjsonValue.h"

namespace Engine {

using nlohmann::json;

#ifdef __EMSCRIPTEN__
// The browser build has no wasm build of simdjson: nlohmann-json reads
// everything there, with the same results, only slower.
json JsonParser::Parse(std::string_view text) { return json::parse(text.begin(), text.end()); }
#else
json JsonParser::Parse(std::string_view text) {
    // One parser per thread keeps its buffers from file to file.
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element document;
    if (parser.parse(text.data(), text.size()).get(document) == simdjson::SUCCESS) return SimdjsonValue(document).json();
    return json::parse(text.begin(), text.end());
}
#endif

}  // namespace Engine
