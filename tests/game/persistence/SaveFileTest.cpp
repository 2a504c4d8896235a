/*
 * Checks the byte format of a save, a length prefix of seven bits per byte followed by the text,
 * and how those bytes reach the disk. The format tests call EncodeLength, Encode and Decode on
 * strings in memory, with one table of prefixes and one of inputs that must be refused. The write
 * tests take a data folder from PersistenceTest and work on real files, where each replacing write
 * turns the previous file into the backup.
 */
#include "PersistenceTest.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace persistence_testing;

struct PrefixCase
{
    uint32_t length;
    std::string bytes;
};

class LengthPrefixTest : public testing::TestWithParam<PrefixCase>
{
};

TEST_P(LengthPrefixTest, EncodesSevenBitsPerByteLeastSignificantFirst)
{
    EXPECT_EQ(SaveFile::EncodeLength(GetParam().length), GetParam().bytes);
}

// The values sit on both sides of the points where the prefix grows: 127 fits in one byte, 128
// needs two, 16384 needs three. 300 is 2 * 128 + 44, so the first byte is 44 with the high bit
// set, 0xAC, and the second is 2. Zero needs the counted constructor, because a literal would end
// at its null and give an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, LengthPrefixTest,
                         testing::Values(PrefixCase{0, std::string(1, '\0')}, PrefixCase{1, "\x01"},
                                         PrefixCase{127, "\x7F"}, PrefixCase{128, "\x80\x01"},
                                         PrefixCase{300, "\xAC\x02"}, PrefixCase{16383, "\xFF\x7F"},
                                         PrefixCase{16384, "\x80\x80\x01"},
                                         PrefixCase{0xFFFFFFFFu, "\xFF\xFF\xFF\xFF\x0F"}));

TEST(SaveFile, ATextOf300BytesHasTheTwoBytePrefix)
{
    const std::string text(300, 'x');
    const std::string bytes = SaveFile::Encode(text);
    ASSERT_EQ(bytes.size(), 302u);
    // char may be signed, and then 0xAC would compare as a negative number without the cast.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xAC);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x02);
    std::string error;
    EXPECT_EQ(SaveFile::Decode(bytes, error), text);
}

TEST(SaveFile, DecodeIgnoresBytesAfterTheText)
{
    std::string error;
    EXPECT_EQ(SaveFile::Decode(SaveFile::Encode("{}") + "tail of an older save", error), "{}");
}

struct DecodeFailure
{
    const char* name;
    std::string bytes;
    const char* message;
};

class DecodeFailureTest : public testing::TestWithParam<DecodeFailure>
{
};

TEST_P(DecodeFailureTest, AnswersNothingWithTheReason)
{
    std::string error;
    EXPECT_FALSE(SaveFile::Decode(GetParam().bytes, error).has_value());
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Five bytes are the longest prefix, and PrefixTooLong still has the high bit set on its fifth.
// PrefixOutOfRange is what EncodeLength gives for 0xFFFFFFFF, so Decode refuses a length that the
// encoder can express.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeFailureTest,
    testing::Values(DecodeFailure{"Empty", "", "the file is empty"},
                    DecodeFailure{"CutPrefix", "\x80\x80", "ends inside the length prefix"},
                    DecodeFailure{"CutText", "\x05{}", "5 bytes of text announced, 2 present"},
                    DecodeFailure{"PrefixTooLong", "\x80\x80\x80\x80\x80\x01", "longer than 5 bytes"},
                    DecodeFailure{"PrefixOutOfRange", "\xFF\xFF\xFF\xFF\x0F", "out of range"}),
    [](const testing::TestParamInfo<DecodeFailure>& caseInfo) { return std::string(caseInfo.param.name); });

class SaveFileWriteTest : public PersistenceTest
{
};

TEST_F(SaveFileWriteTest, ReplacesTheFileAndKeepsThePreviousOneAsTheBackup)
{
    const auto path = dataDir() / "save.bin";
    ASSERT_TRUE(SaveFile::WriteReplacing(path, "first, and longer"));
    EXPECT_FALSE(std::filesystem::exists(SaveFile::BackupPath(path)));

    ASSERT_TRUE(SaveFile::WriteReplacing(path, "second"));
    // No tail of the longer first write is left behind.
    EXPECT_EQ(ReadFile(path), "second");
    EXPECT_EQ(ReadFile(SaveFile::BackupPath(path)), "first, and longer");

    // The third write shows that the backup moves on each time and holds the last file, not the
    // first one.
    ASSERT_TRUE(SaveFile::WriteReplacing(path, "third"));
    EXPECT_EQ(ReadFile(path), "third");
    EXPECT_EQ(ReadFile(SaveFile::BackupPath(path)), "second");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // The exact list also shows that no temporary file stays in the folder.
    EXPECT_EQ(names, (std::vector<std::string>{"save.bin", "save.bin.bak"}));
}

TEST_F(SaveFileWriteTest, AFailedWriteLeavesTheOldFileWhole)
{
    const auto path = dataDir() / "save.bin";
    ASSERT_TRUE(SaveFile::WriteReplacing(path, "good"));
    BlockWritesTo(path);
    engine::LogCapture log;
    EXPECT_FALSE(SaveFile::WriteReplacing(path, "new"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path.string()));
    EXPECT_EQ(ReadFile(path), "good");
}

TEST_F(SaveFileWriteTest, ReadBytesOfAMissingFileSaysWhy)
{
    std::string error;
    EXPECT_FALSE(SaveFile::ReadBytes(dataDir() / "missing.bin", error).has_value());
    EXPECT_NE(error.find("can't open"), std::string::npos) << error;
}
