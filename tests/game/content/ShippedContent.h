#pragma once
// The shipped content loaded by the start-up sequence, from VROOMLY_CONTENT_DIR when it is set (so a designer
// can check a copy of the content folder) and from the source tree's content/ otherwise; any error line of
// the loader fails the test.
#include "game/gallery/GalleryContentCheck.h"
#include "game/garage/ContentFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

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
        std::vector<std::string> errors;
        {
            const engine::LogCapture log(true);
            LoadEverything();
            for (const engine::LogCapture::Line& line : log.Lines())
            {
                if (line.level == engine::LogLevel::Error &&
                    !GalleryContentCheck::IsLoadingNotice(line.message))
                {
                    errors.push_back(line.message);
                }
            }
        }
        ASSERT_TRUE(ThemeDatabase::Instance()->isLoaded);
        // Every problem the loader meets is a line naming file, asset and field; shipped content has none.
        for (const std::string& error : errors)
        {
            ADD_FAILURE() << error;
        }
    }
};
