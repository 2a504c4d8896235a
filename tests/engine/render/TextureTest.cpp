#include "engine/render/Texture.h"

#include "support/SourceTree.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

std::string Sky()
{
    return (testing_support::ShippedContentDir() / "skies" / "toy.png").string();
}

// A file loaded again while its picture is in use answers that picture; once nothing holds it, it is read
// afresh; a file that cannot be read answers null each time.
TEST(TextureTest, AFileInUseIsReadOnce)
{
    std::shared_ptr<Texture> first = Texture::LoadPng(Sky());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Texture::LoadPng(Sky()), first);

    const int width = first->width();
    const std::weak_ptr<Texture> released = first;
    first.reset();
    ASSERT_TRUE(released.expired());
    const std::shared_ptr<Texture> again = Texture::LoadPng(Sky());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), width);
    EXPECT_EQ(again->pixels().size(), static_cast<size_t>(again->width() * again->height() * 4));

    const std::string missing = (testing_support::ShippedContentDir() / "skies" / "no-such-sky.png").string();
    EXPECT_EQ(Texture::LoadPng(missing), nullptr);
    EXPECT_EQ(Texture::LoadPng(missing), nullptr);
}

} // namespace
