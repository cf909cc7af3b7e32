#pragma once
#include <cstddef>
#include <cstdint>

// Reads arbitrary bytes as a preference store file. The reader must not
// crash, and whatever it accepts must come back unchanged after being
// written and read again. Returns false when that round trip differs.
bool CheckPreferenceFormat(const std::uint8_t* data, std::size_t size);
