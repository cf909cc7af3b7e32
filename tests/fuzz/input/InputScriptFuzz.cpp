#include <cstdint>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/input/InputScript.h"

// Reads arbitrary text as a scripted input file. A content error naming the
// line is a fine outcome; any other error escaping, or a crash, is a fault
// of the reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.input");
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
