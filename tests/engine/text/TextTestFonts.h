#pragma once
#include "engine/text/FontLibrary.h"
#include <gtest/gtest.h>

// Fonts from the game's own content folder, the global font reset for every test.
class TextTestFonts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::FontLibrary::SetContentRoot(TESSEL_CONTENT_DIR);
        engine::FontLibrary::SetGlobalFont("");
    }
    void TearDown() override { engine::FontLibrary::SetGlobalFont(""); }
};
