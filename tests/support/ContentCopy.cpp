/*
 * Gives a test its own editable copy of the content folder. The constructor copies the tree into a
 * temporary folder, Bundle maps a bundle name into that copy, and Edit parses the file, applies
 * the change and hands the result to Write.
 */
#include "support/ContentCopy.h"

#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace testing_support
{

ContentCopy::ContentCopy() : m_Folder(m_Temp.path() / "content")
{
    std::filesystem::copy(SourceDir() / "content", m_Folder, std::filesystem::copy_options::recursive);
}

std::filesystem::path ContentCopy::Bundle(const std::string& file) const
{
    return m_Folder / "AssetBundles" / "Linux" / file;
}

void ContentCopy::Edit(const std::string& file, const std::function<void(engine::Json&)>& change) const
{
    std::ifstream in(Bundle(file));
    std::stringstream text;
    text << in.rdbuf();
    engine::Json document = engine::Json::parse(text.str(), nullptr, true, true);
    change(document);
    // The parsed document holds no comments, so the rewritten file loses them and takes on
    // two-space indentation.
    Write(file, document.dump(2));
}

void ContentCopy::Write(const std::string& file, const std::string& text) const
{
    const std::filesystem::path target = Bundle(file);
    // Lets a test add a file in a subfolder the copied tree doesn't have yet.
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << "can't write " << target;
}

} // namespace testing_support
