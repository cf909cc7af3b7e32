/*
 * Turns a failed round trip into an abort, which the fuzzer reports.
 */
#include <cstdlib>

#include "fuzz/storage/PreferenceFormatCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!CheckPreferenceFormat(data, size)) std::abort();
    return 0;
}
