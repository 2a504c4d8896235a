/*
 * Turns a bundle's JSON files into a filled AssetBundle. Load checks the bundle name, lets
 * BundleFiles read the main file and, depth first, the files it includes, and hands each "assets"
 * object to one AssetBuilder. Building starts only after the last file is read, so an asset may
 * refer to one from another file. Bad files and entries are logged and passed over, and Load
 * returns a bundle, perhaps an empty one, rather than null.
 */
#include "engine/assets/AssetBundleLoader.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/JsonDepth.h"
#include "engine/platform/RelativePath.h"

#include <set>

namespace engine
{
namespace
{
// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest reads well.
std::string PlainMessage(const std::string& what)
{
    // Cuts after the first "] ", two characters long; a message without it is kept whole.
    const size_t close = what.find("] ");
    return close != std::string::npos ? what.substr(close + 2) : what;
}

class BundleFiles
{
public:
    BundleFiles(const std::filesystem::path& base, AssetBuilder& builder) : m_Base(base), m_Builder(builder)
    {
    }

    void Read(const std::string& relativeFile)
    {
        // The name is noted before the file is parsed, so a file that includes itself, directly or
        // through others, stops here instead of recursing without end.
        if (!m_Seen.insert(relativeFile).second)
        {
            Log::Error(relativeFile + ": included twice; the second time is ignored");
            return;
        }
        std::unique_ptr<Json> document = AssetBundleLoader::ParseFile(m_Base / relativeFile, relativeFile);
        if (!document)
        {
            return;
        }
        if (!document->is_object())
        {
            Log::Error(relativeFile + ": expected an object with \"assets\" and \"include\"");
            return;
        }
        // Includes go first, so their assets are registered before this file's own. As the builder
        // keeps the first asset of a name, an included asset wins over one of the same name here.
        // If A includes B and C, and B includes D, the order is D, B, C, A.
        ReadIncludes(*document, relativeFile);
        ReadAssets(*document, relativeFile);
    }

private:
    void ReadIncludes(const Json& document, const std::string& relativeFile)
    {
        const auto includes = document.find("include");
        if (includes == document.end())
        {
            return;
        }
        if (!includes->is_array())
        {
            Log::Error(relativeFile + ": \"include\" expects a list of file names");
            return;
        }
        const std::filesystem::path folder = std::filesystem::path(relativeFile).parent_path();
        for (const Json& include : *includes)
        {
            if (!include.is_string() || !RelativePath::IsPlain(include.get<std::string>()))
            {
                Log::Error(relativeFile + ": include " + include.dump() +
                           " is not a relative path inside the bundle's folder");
                continue;
            }
            // The name is relative to the including file: "shared/items.json" in
            // "levels/main.json" becomes "levels/shared/items.json", still relative to m_Base.
            Read((folder / include.get<std::string>()).generic_string());
        }
    }

    void ReadAssets(Json& document, const std::string& relativeFile)
    {
        for (const auto& [key, value] : document.items())
        {
            if (key != "assets" && key != "include")
            {
                Log::Error(relativeFile + ": unknown field '" + key +
                           "' (a bundle file holds \"assets\" and \"include\")");
            }
        }
        const auto assets = document.find("assets");
        if (assets == document.end())
        {
            return;
        }
        if (!assets->is_object())
        {
            Log::Error(relativeFile + ": \"assets\" expects an object of named assets");
            return;
        }
        // Moved out because `document` dies when Read returns, while the builder needs the JSON
        // until BuildAll.
        m_Builder.AddAssets(std::make_unique<Json>(std::move(*assets)), relativeFile);
    }

    std::filesystem::path m_Base;
    AssetBuilder& m_Builder;
    std::set<std::string> m_Seen;
};
} // namespace

std::unique_ptr<Json> AssetBundleLoader::ParseFile(const std::filesystem::path& path,
                                                   const std::string& displayName)
{
    std::string problem;
    const std::optional<std::string> text = FileReader::ReadRegular(path.string(), problem);
    if (!text)
    {
        Log::Error(displayName + ": can't be read (" + path.string() + ": " + problem + ")");
        return nullptr;
    }
    // The depth is checked on the raw text, before a tree of that depth is built.
    if (!JsonDepth::Within(*text, true, problem))
    {
        Log::Error(displayName + ": " + problem);
        return nullptr;
    }
    try
    {
        // The arguments after the text mean no callback, throw on errors and skip comments. The
        // throw is needed: the catch below takes the message with its position from it.
        return std::make_unique<Json>(Json::parse(*text, nullptr, true, true));
    }
    catch (const Json::exception& error)
    {
        Log::Error(displayName + ": " + PlainMessage(error.what()));
        return nullptr;
    }
}

std::unique_ptr<AssetBundle> AssetBundleLoader::Load(const std::filesystem::path& baseLocation,
                                                     const std::string& bundleName)
{
    auto bundle = std::make_unique<AssetBundle>(bundleName);
    if (!RelativePath::IsPlain(bundleName))
    {
        Log::Error("bundle name '" + bundleName + "' is not a relative path inside the content folder");
        return bundle;
    }
    // The builder and the JSON it owns live only until Load returns, so a factory must not keep an
    // AssetReader, which points into both.
    AssetBuilder builder(*bundle);
    try
    {
        BundleFiles(baseLocation, builder).Read(bundleName + ".json");
        builder.BuildAll();
    }
    catch (const Json::exception& error)
    {
        // The readers check types before reading, so this is a last line of defence, not a path we expect.
        Log::Error("bundle '" + bundleName + "': " + PlainMessage(error.what()));
    }
    return bundle;
}

} // namespace engine
