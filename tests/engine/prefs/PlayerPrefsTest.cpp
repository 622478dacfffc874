#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/LogCapture.h"
#include <atomic>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace
{
// A fresh data directory per test; the store is closed around it so no connection crosses a fork.
class PlayerPrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        PlayerPrefs::Close();
        dir = fs::temp_directory_path() /
              ("tessel-prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        root = dir;
        fs::remove_all(dir);
    }
    void TearDown() override
    {
        PlayerPrefs::Close();
        fs::remove_all(root);
    }

    void Reopen()
    {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
    }

    std::vector<fs::path> CorruptFiles() const
    {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-")) out.push_back(e.path());
        return out;
    }

    // Runs `body` in a child process that then dies by SIGKILL; the parent waits for it.
    template <class F> void CrashingChild(F body)
    {
        pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0)
        {
            body();
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }

    fs::path dir;  // the store's folder; a test may move it inside `root`
    fs::path root; // what TearDown removes
};

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}
} // namespace

TEST_F(PlayerPrefsTest, ValuesAndTypesSurviveCloseAndReopen)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir / "nested" / "data"));
    dir = dir / "nested" / "data";
    PlayerPrefs::SetInt("Level", 7);
    PlayerPrefs::SetInt("RewardStreak", -1);
    PlayerPrefs::SetFloat("VibrationLevel", 0.3f);
    PlayerPrefs::SetString("LastPlayedMode", "Classic");
    PlayerPrefs::SetString("Skin name", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \"quoted\"\n");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Save();
    // Written after the last Save: Close flushes it, as the app does at quit.
    PlayerPrefs::SetInt("Coins", 150);
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("RewardStreak", 0), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("VibrationLevel", 0.0f), 0.3f);
    EXPECT_EQ(PlayerPrefs::GetString("LastPlayedMode"), "Classic");
    EXPECT_EQ(PlayerPrefs::GetString("Skin name"), "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \"quoted\"\n");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 150);

    const auto entries = PlayerPrefs::AllEntries();
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries.front().key, "Coins");
    EXPECT_EQ(entries.front().type(), engine::PrefType::Int);
    EXPECT_TRUE(CorruptFiles().empty());
}

// A store that was opened but never written has no table yet; it must read back as empty, not as damaged,
// and its first save (a delete-all included) must make the table.
TEST_F(PlayerPrefsTest, AStoreNeverWrittenReopensEmptyAndItsFirstSaveKeeps)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    Reopen();
    EXPECT_TRUE(PlayerPrefs::AllEntries().empty());
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Coins", 20);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 20);
    EXPECT_TRUE(CorruptFiles().empty());
}

// Strings are kept by length: a zero byte inside a key or a value does not cut it short on the way back.
TEST_F(PlayerPrefsTest, StringsWithZeroBytesKeepTheirFullLength)
{
    const std::string key("a\0b", 3);
    const std::string value("before\0after\0", 13);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::SetString("a", "other");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString(key), value);
    EXPECT_EQ(PlayerPrefs::GetString("a"), "other");
    EXPECT_EQ(PlayerPrefs::AllEntries().size(), 2u);
}

// A store edited by hand may hold numbers no build wrote: each such entry is skipped with one warning, and
// the rest of the store still reads.
TEST_F(PlayerPrefsTest, AnEditedNumberThatDoesNotFitIsSkipped)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("Coins", 5);
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / PlayerPrefs::kFileName).c_str(), &db), SQLITE_OK);
    const std::string ints = std::to_string(static_cast<int>(engine::PrefType::Int));
    const std::string floats = std::to_string(static_cast<int>(engine::PrefType::Float));
    const std::string sql = "INSERT INTO prefs VALUES ('big', " + ints + ", 4294967296), ('small', " + ints +
                            ", -2147483649), ('edge', " + ints + ", -2147483648), ('huge', " + floats +
                            ", 1e300), ('fine', " + floats + ", 0.5)";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(log.Lines().size(), 3u);
    for (const char* skipped : {"\"big\" holds 4294967296", "\"small\" holds", "\"huge\" holds"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, skipped)) << skipped;
    for (const char* key : {"big", "small", "huge"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("edge"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("fine"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
}

TEST_F(PlayerPrefsTest, AKeyHoldsOneTypeAndOtherGettersGiveTheirDefault)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("Music", 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Music", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Music", "on"), "on");
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 42), 42);

    // A set of another type replaces the key's type, also on disk.
    PlayerPrefs::SetString("Music", "loud");
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 9), 9);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "loud");
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 9), 9);
    ASSERT_EQ(PlayerPrefs::AllEntries().size(), 1u);
    EXPECT_EQ(PlayerPrefs::AllEntries()[0].type(), engine::PrefType::String);
}

TEST_F(PlayerPrefsTest, DeletionsPersistAfterSave)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("GameState_Classic", 1);
    PlayerPrefs::SetInt("GameState_Timed", 2);
    PlayerPrefs::SetInt("Level", 3);
    PlayerPrefs::Save();

    PlayerPrefs::DeleteKey("GameState_Classic");
    PlayerPrefs::SetInt("GameState_Timed", 20);
    PlayerPrefs::DeleteKey("GameState_Timed"); // a write then a delete before one Save
    PlayerPrefs::DeleteKey("NeverThere");
    EXPECT_FALSE(PlayerPrefs::HasKey("GameState_Classic"));
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("GameState_Classic"));
    EXPECT_FALSE(PlayerPrefs::HasKey("GameState_Timed"));
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 3);

    // DeleteAll, then a write before the same Save: only that write survives.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("tutorial", 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    PlayerPrefs::Save();
    Reopen();
    ASSERT_EQ(PlayerPrefs::AllEntries().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial", 0), 1);
}

TEST_F(PlayerPrefsTest, ACrashKeepsSavedValuesAndLosesOnlyUnsavedOnes)
{
    CrashingChild(
        [&]
        {
            PlayerPrefs::Open(dir);
            PlayerPrefs::SetInt("Level", 5);
            PlayerPrefs::SetString("GameState_Classic", R"({"score":120})");
            PlayerPrefs::Save();
            PlayerPrefs::SetInt("Level", 6);
            PlayerPrefs::SetInt("Coins", 99);
            PlayerPrefs::DeleteKey("GameState_Classic");
        });

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 5);
    EXPECT_EQ(PlayerPrefs::GetString("GameState_Classic"), R"({"score":120})");
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(CorruptFiles().empty());
}

// The child saves a batch of keys with one value per round, as fast as it can, and is killed at
// some point, likely inside a transaction. Whatever round the store holds, it holds all of it.
TEST_F(PlayerPrefsTest, AKillDuringSavesNeverLeavesATornStore)
{
    constexpr int kKeys = 20;
    for (int delayMs : {1, 7, 23})
    {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0)
        {
            close(pipeFds[0]);
            PlayerPrefs::Open(dir);
            for (int round = 1;; ++round)
            {
                for (int k = 0; k < kKeys; ++k)
                    PlayerPrefs::SetInt("key" + std::to_string(k), round);
                PlayerPrefs::SetString("round", std::string(static_cast<size_t>(round % 500), 'x'));
                PlayerPrefs::Save();
                if (round == 1)
                {
                    const char ready = 1;
                    (void)!write(pipeFds[1], &ready, 1);
                }
            }
        }
        close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
        close(pipeFds[0]);
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        const int round = PlayerPrefs::GetInt("key0", 0);
        EXPECT_GE(round, 1);
        for (int k = 1; k < kKeys; ++k)
            EXPECT_EQ(PlayerPrefs::GetInt("key" + std::to_string(k), 0), round) << "key" << k;
        EXPECT_EQ(PlayerPrefs::GetString("round"), std::string(static_cast<size_t>(round % 500), 'x'));
        EXPECT_TRUE(log.Lines().empty());
        PlayerPrefs::Close();
    }
    EXPECT_TRUE(CorruptFiles().empty());
}

TEST_F(PlayerPrefsTest, AnUnreadableStoreIsMovedAsideAndAFreshOneIsUsed)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"garbage",
         std::string("this is not a database at all \x01\x02\x03", 33) + std::string(3000, '\x7f')},
        {"database header, garbage body", std::string("SQLite format 3\0", 16) + std::string(4080, '\xAB')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteBytes(dir / PlayerPrefs::kFileName, c.bytes);

        LogCapture log;
        EXPECT_TRUE(PlayerPrefs::Open(dir));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
        EXPECT_TRUE(PlayerPrefs::IsPersistent());
        EXPECT_TRUE(PlayerPrefs::AllEntries().empty());
        EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 1);

        const auto aside = CorruptFiles();
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);

        PlayerPrefs::SetInt("Level", 2);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 2);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, AWriteAfterCloseIsReportedAsLost)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::Close();
    LogCapture log;
    PlayerPrefs::SetInt("Coins", 1);
    PlayerPrefs::SetInt("Level", 2);
    EXPECT_EQ(log.Count("written after the store was closed"), 1);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeCreatedFallsBackToMemory)
{
    fs::create_directories(dir);
    WriteBytes(dir / "file", "x"); // a directory cannot be made under a regular file
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(dir / "file" / "data"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot create the preferences store"));
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetInt("Coins", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 3);
}

// A browser copies the file to its own storage after each save: the handler runs once per save that wrote,
// when the file already holds the change, and not for a save with nothing to write or a store in memory.
TEST_F(PlayerPrefsTest, TheSavedHandlerRunsAfterEveryWriteWithTheFileComplete)
{
    std::vector<int> seen; // the value the file holds each time the handler runs
    PlayerPrefs::OnSaved(
        [&]
        {
            sqlite3* db = nullptr;
            int value = -1;
            if (sqlite3_open_v2(PlayerPrefs::FilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK)
            {
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key='Coins'", -1, &st, nullptr) ==
                        SQLITE_OK &&
                    sqlite3_step(st) == SQLITE_ROW)
                    value = sqlite3_column_int(st, 0);
                sqlite3_finalize(st);
            }
            sqlite3_close(db);
            seen.push_back(value);
        });
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("Coins", 10);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::Save()); // nothing pending
    PlayerPrefs::SetInt("Coins", 25);
    PlayerPrefs::Close(); // saves once more
    EXPECT_EQ(seen, (std::vector<int>{10, 25}));

    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("Coins", 40);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(seen.size(), 2u);
    PlayerPrefs::OnSaved({});
}
