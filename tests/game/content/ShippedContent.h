#pragma once
// The shipped content loaded by the start-up sequence, from VROOMLY_CONTENT_DIR when it is set (so a designer
// can check a copy of the content folder) and from the source tree's content/ otherwise.
#include "game/garage/ContentFixture.h"

#include <cstdlib>
#include <string>

class ShippedContent : public ContentFixture
{
protected:
    void SetUp() override
    {
        ContentFixture::SetUp();
        if (const char* folder = std::getenv("VROOMLY_CONTENT_DIR"))
        {
            engine::Application::SetStreamingAssetsPath(folder);
        }
        LoadEverything();
        ASSERT_TRUE(ThemeDatabase::Instance()->isLoaded);
    }
};
