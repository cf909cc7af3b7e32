/*
 * Replays the stored scene corpus and fails if the replay returns zero.
 */
#include <gtest/gtest.h>

#include "support/FuzzCorpus.h"

TEST(SceneReaderFuzzTest, CorpusReadsWithoutFaults) {
    EXPECT_GT(ReplayFuzzCorpus(SCENE_CORPUS_DIR), 0) << "corpus missing";
}
