// vroomly-adjust-collectables SEGMENT_FILE [--dry-run]: puts the collectables that stand over ramps and
// platforms of a segment file onto them. Only the rows that change are rewritten, so comments and layout
// elsewhere stay; the old file is kept as SEGMENT_FILE.bak.
#include "JsonTextLayout.h"

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "game/track/loading/CollectableAdjuster.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

namespace
{
namespace fs = std::filesystem;
using engine::Json;

// Exit codes: 0 also covers a file with nothing to move and a dry run; a bad command line gives 2,
// so a script can tell it from a run that failed.
constexpr int k_Failed = 1;
constexpr int k_Usage = 2;

// One line, spaced the way the content files are written by hand.
std::string Compact(const Json& value)
{
    // Recurses down to the scalars, which dump() writes. {"a":[1,2],"b":{}} becomes {"a": [1, 2],
    // "b": {}}: a space after each colon and comma, none inside the brackets.
    if (value.is_object() || value.is_array())
    {
        const bool object = value.is_object();
        std::string text(1, object ? '{' : '[');
        bool first = true;
        // For an array, items() gives the index as the key, so the key is written for objects
        // only.
        for (const auto& [key, item] : value.items())
        {
            text += first ? "" : ", ";
            // Dumping the key as a JSON string adds its quotes and escapes.
            text += object ? Json(key).dump() + ": " : "";
            text += Compact(item);
            first = false;
        }
        return text + (object ? '}' : ']');
    }
    return value.dump();
}

bool ReadFile(const fs::path& path, std::string& text)
{
    // Binary, so line endings reach the text as they are on disk and survive the rewrite.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return in.good() || in.eof();
}

bool WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check because buffered text may reach the disk only now, and a full disk
    // would show up as a failure of this flush.
    out.close();
    return !out.fail();
}

// The new text goes to a temporary file next to the old one and replaces it in one rename; the old text is
// kept as .bak first, so an interrupted run leaves either file whole.
bool ReplaceFile(const fs::path& path, const std::string& oldText, const std::string& newText)
{
    const fs::path backup = path.string() + ".bak";
    const fs::path temporary = path.string() + ".adjusting";
    // The backup comes first and replaces a .bak from an earlier run, so it holds the text as this
    // run read it.
    if (!WriteFile(backup, oldText))
    {
        engine::Log::Error("can't write the backup " + backup.string() + "; nothing changed");
        return false;
    }
    std::error_code error;
    if (!WriteFile(temporary, newText))
    {
        // A failed write may leave part of the text behind; the original has not been touched yet.
        fs::remove(temporary, error);
        engine::Log::Error("can't write " + temporary.string() + "; nothing changed");
        return false;
    }
    // The rename puts the temporary file's own permissions in place of the old ones, so they are
    // copied over beforehand.
    fs::permissions(temporary, fs::status(path, error).permissions(), error);
    fs::rename(temporary, path, error);
    if (error)
    {
        fs::remove(temporary, error);
        engine::Log::Error("can't replace the file: " + error.message() + "; nothing changed");
        return false;
    }
    return true;
}

// The adjusted document as the old text with only the changed rows rewritten; checked by reading it back.
bool Rewrite(const std::string& text, const CollectableAdjuster::Result& result, std::string& newText)
{
    std::map<std::string, std::string> rows;
    for (const std::string& pointer : result.changedRows)
    {
        rows[pointer] = Compact(result.document.at(Json::json_pointer(pointer)));
    }
    const auto layout = JsonTextLayout::Scan(text);
    // Stands when Scan answers none, as Replace, which gives its own reason, is then not called.
    std::string whyNot = "the file's layout could not be read";
    const auto replaced = layout ? layout->Replace(rows, whyNot) : std::nullopt;
    if (!replaced)
    {
        engine::Log::Error("can't rewrite the rows and keep the rest of the file: " + whyNot +
                           "; nothing written");
        return false;
    }
    // Parsed without exceptions and with comments allowed: bad text gives a discarded value
    // instead of a throw.
    const Json readBack = Json::parse(*replaced, nullptr, false, true);
    // Compares whole documents, not just the rewritten rows. If the adjuster changed a row but
    // left it out of changedRows, the old row would still be in the text and the comparison would
    // refuse it.
    if (readBack.is_discarded() || readBack != result.document)
    {
        engine::Log::Error(
            "the rewritten file would not read back as the adjusted segments; nothing written");
        return false;
    }
    newText = *replaced;
    return true;
}

int Run(const fs::path& path, bool dryRun)
{
    std::string text;
    if (!fs::is_regular_file(path) || !ReadFile(path, text))
    {
        engine::Log::Error("can't read the file");
        return k_Failed;
    }
    Json document;
    try
    {
        // Exceptions are on here, unlike in the read-back, so that the user gets the parser's
        // message. An empty file ends up here too.
        document = Json::parse(text, nullptr, true, true);
    }
    catch (const Json::parse_error& error)
    {
        engine::Log::Error(std::string("not valid JSON: ") + error.what());
        return k_Failed;
    }
    const CollectableAdjuster::Result result = CollectableAdjuster::Adjust(document);
    if (!result.ok)
    {
        return k_Failed;
    }
    for (const std::string& note : result.notes)
    {
        std::cout << "note: " << note << '\n';
    }
    for (const CollectableAdjuster::Move& move : result.moves)
    {
        std::cout << CollectableAdjuster::Describe(move) << '\n';
    }
    // Returns before any writing, so an unchanged file gets no backup.
    if (result.moves.empty())
    {
        std::cout << path.string() << ": nothing to move\n";
        return 0;
    }
    std::string newText;
    // Done before the dry run is answered, so a dry run also fails on rows that can't be
    // rewritten.
    if (!Rewrite(text, result, newText))
    {
        return k_Failed;
    }
    if (dryRun)
    {
        std::cout << path.string() << ": dry run, " << result.moves.size() << " collectables would move\n";
        return 0;
    }
    if (!ReplaceFile(path, text, newText))
    {
        return k_Failed;
    }
    std::cout << path.string() << ": " << result.moves.size() << " collectables moved (old file kept as "
              << path.string() << ".bak)\n";
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    std::string file;
    bool dryRun = false;
    // The file and the flag may come in either order. A second file name or an unknown option
    // falls through to the usage text, and so does a lone --dry-run, as file stays empty.
    bool usage = argc < 2;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--dry-run")
        {
            dryRun = true;
        }
        else if (file.empty() && !argument.starts_with("-"))
        {
            file = argument;
        }
        else
        {
            usage = true;
        }
    }
    if (usage || file.empty())
    {
        std::cerr << "usage: vroomly-adjust-collectables SEGMENT_FILE [--dry-run]\n"
                     "Moves the collectables that stand over ramps and platforms onto them.\n";
        return k_Usage;
    }
    // Errors go to stderr with the file's name in front, apart from the moves on stdout. The sink
    // holds file by reference, so file must outlive Run.
    engine::Log::SetSink([&file](engine::LogLevel, std::string_view message)
                         { std::cerr << file << ": " << message << '\n'; });
    return Run(file, dryRun);
}
