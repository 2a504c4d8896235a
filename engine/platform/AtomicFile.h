#pragma once
// Writes a file so that a crash or power cut leaves either the old contents or the new, never a mix:
// a temporary file beside it, flushed to disk, then renamed over it. Also sets unreadable files aside.
#include <string>
#include <string_view>

namespace engine
{

class AtomicFile
{
public:
    // The temporary file is created afresh ("<path>.tmp-<pid>", never following a link planted there).
    // Returns false (logged, naming the file) when anything fails; the old file is then untouched.
    static bool Write(const std::string& path, std::string_view contents);

    static std::string TemporaryPath(const std::string& path);
    // Removes the temporary files of Write that a kill left beside `path` (their process is gone); answers
    // how many (each logged).
    static int RemoveStaleTemporaries(const std::string& path);

    // Renames the file to "<path>.<reason>-<yyyyMMdd-HHmmss>" so nothing is lost when it can't be used.
    // Answers the new name, or an empty string when the rename failed (logged).
    static std::string MoveAside(const std::string& path, std::string_view reason);
};

} // namespace engine
