#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

// The entry point of the fuzz target compiled into the same test program.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Feeds every file of a fuzz target's corpus to its entry point, so that a
// build without a fuzzing compiler still replays the broken inputs: a fault
// that escapes the entry fails the test, naming the file. Returns the number
// of files.
inline int ReplayFuzzCorpus(const std::filesystem::path& folder) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string text = TempFolder::Read(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        ++files;
    }
    return files;
}
