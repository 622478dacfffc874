/*
 * Builds animator controllers from JSON text; a null result fails the test but is still returned.
 */
#include "tests/engine/anim/AnimTestSupport.h"
#include <gtest/gtest.h>

std::shared_ptr<engine::AnimatorController> MakeController(const std::string& jsonText)
{
    auto c = engine::AnimatorController::FromJson(nlohmann::json::parse(jsonText), "Test");
    EXPECT_TRUE(c) << jsonText;
    return c;
}
