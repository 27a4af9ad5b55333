// Test environment of the renderer tests: text is laid out with the shipped fonts only.
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"

namespace {

class ShippedFonts : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(platform::Renderer::useFontFolder(std::filesystem::path(WS_TEST_ASSET_DIR) / "fonts"))
            << "the build's asset folder has no fonts; build the ws_assets target";
    }
};

const auto* const ENVIRONMENT = ::testing::AddGlobalTestEnvironment(new ShippedFonts);

}  // namespace
