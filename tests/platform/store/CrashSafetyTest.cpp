// Kills a process at random moments while it saves, over and over, and checks
// that the file on disk is always one whole version.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "StoreTestDir.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

using engine::PrefStore;

namespace {

constexpr int kKeys = 64;
constexpr int kRounds = 200;

// Every key holds the version number; strings alternate in length so that
// consecutive versions differ in size and a half-written file shows.
std::string Text(int version, int key) {
    return std::string(version % 2 ? 150 : 20, 'a' + key % 26) + std::to_string(version);
}

void WriteVersion(PrefStore& s, int version) {
    for (int k = 0; k < kKeys; ++k) {
        s.SetInt(storetest::Numbered("n", k), version);
        s.SetString(storetest::Numbered("s", k), Text(version, k));
    }
    s.SetFloat("half", static_cast<float>(version) * 0.5f);
}

// The child: carries on from the version on disk and saves until killed.
// Only _exit leaves it, so nothing of the test framework runs after fork.
[[noreturn]] void SaveForever(const std::string& path, int readyFd) {
    try {
        PrefStore s;
        s.Open(path);
        int version = s.GetInt("n0", 0);
        char ready = 1;
        if (::write(readyFd, &ready, 1) != 1) ::_exit(5);
        ::close(readyFd);
        for (;;) {
            WriteVersion(s, ++version);
            if (!s.Save()) ::_exit(3);
        }
    } catch (...) {
        ::_exit(4);
    }
}

// The version the file holds, or -1 (with a failure) if it is not one whole version.
int CheckWholeVersion(const std::string& path) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(storetest::ReadFile(path));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the file does not parse: " << e.what();
        return -1;
    }
    const auto& values = doc.at("values");
    int version = values.at("n0").at("int").get<int>();
    EXPECT_EQ(values.size(), static_cast<std::size_t>(2 * kKeys + 1));
    for (int k = 0; k < kKeys; ++k) {
        EXPECT_EQ(values.at(storetest::Numbered("n", k)).at("int").get<int>(), version) << k;
        EXPECT_EQ(values.at(storetest::Numbered("s", k)).at("string").get<std::string>(),
                  Text(version, k))
            << k;
    }
    EXPECT_EQ(values.at("half").at("float").get<double>(), version * 0.5);

    // And the store itself reads it without complaint.
    engine::LogCapture log;
    PrefStore s;
    EXPECT_TRUE(s.Open(path));
    EXPECT_EQ(log.Lines(), 0) << log.Text();
    EXPECT_EQ(s.GetInt(storetest::Numbered("n", kKeys - 1), -1), version);
    return ::testing::Test::HasFailure() ? -1 : version;
}

// Microseconds one save of a version takes here, so kills land across saves.
long MeasureSaveMicros(const std::string& path) {
    PrefStore s;
    s.Open(path);
    auto start = std::chrono::steady_clock::now();
    for (int v = 1; v <= 5; ++v) {
        WriteVersion(s, v);
        s.Save();
    }
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count();
    return static_cast<long>(us / 5);
}

TEST(CrashSafety, FileIsAlwaysOneWholeVersionAfterKill9) {
    storetest::TempDir dir;
    const std::string path = dir.File("settings.json");
    long saveUs = MeasureSaveMicros(dir.File("measure.json"));
    std::filesystem::remove(dir.File("measure.json"));
    long window = std::clamp(saveUs * 4, 300L, 30000L);

    std::mt19937 rng(12345);
    std::uniform_int_distribution<long> delay(0, window);
    int last = 0, advanced = 0, tempsLeft = 0;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(path, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char ready = 0;
        ssize_t got = ::read(pipeFds[0], &ready, 1);
        ::close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(got, 1) << "round " << round << ": the child died before it was ready";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child stopped by itself, status " << status;

        if (!std::filesystem::exists(path)) {
            ASSERT_EQ(last, 0) << "round " << round << ": the file vanished";
            continue;
        }
        SCOPED_TRACE(storetest::Numbered("round ", round));
        for (const auto& name : dir.Entries()) {  // before an open cleans them up
            ASSERT_FALSE(name.find("damaged") != std::string::npos) << name;
            tempsLeft += name.find(".tmp-") != std::string::npos;
        }
        int version = CheckWholeVersion(path);
        ASSERT_GE(version, last) << "an older version came back";
        advanced += version > last;
        last = version;
    }
    std::printf(
        "[ store ] save %ld us, kill window %ld us: %d of %d rounds advanced to version "
        "%d; %d kills left a half-written temporary file\n",
        saveUs, window, advanced, kRounds, last, tempsLeft);
    EXPECT_GT(advanced, kRounds / 10) << "kills came too early to test saves";
    EXPECT_GT(tempsLeft, 0) << "no kill landed inside a save";

    // Temporary files of killed writers are cleaned up by the next open.
    PrefStore s;
    EXPECT_TRUE(s.Open(path));
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"settings.json"}));
}

}  // namespace
