/*
 * Replays the stored serializer corpus and fails if the replay returns zero.
 */
#include <gtest/gtest.h>

#include "support/FuzzCorpus.h"

TEST(SerializerFuzzTest, CorpusReadsWithoutFaults) {
    EXPECT_GT(ReplayFuzzCorpus(SERIALIZER_CORPUS_DIR), 0) << "corpus missing";
}
