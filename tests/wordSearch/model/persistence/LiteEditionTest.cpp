// The ad-supported edition's settings store starts with a 9 by 9 grid.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "wordSearch/model/Edition.h"
#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {
namespace {

class LiteGameStateTest : public test::StoreFixture {};

TEST_F(LiteGameStateTest, FirstRunHasANineByNineGrid) {
    ASSERT_TRUE(kIsLiteEdition);
    GameState state(storage(), nullptr, nullptr);
    EXPECT_EQ(state.getState(GameState::STATE_NUMBER_OF_ROWS), amf3::Value(9));
    EXPECT_EQ(state.getState(GameState::STATE_NUMBER_OF_COLUMNS), amf3::Value(9));
    EXPECT_EQ(state.getState(GameState::STATE_WORD_DENSITY), amf3::Value(12));
}

}  // namespace
}  // namespace wordSearch
