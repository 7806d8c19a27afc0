// Music off the load path: silence renders none, a sound card gets its music
// from a worker, and rendered music is kept on disk between runs, never
// played from a damaged entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/MusicCache.h"
#include "platform/core/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
const std::string kRoot = std::string(VORLAN_TEST_FIXTURES) + "/audio";
const std::string kMusic = kRoot + "/music/short_loop.json";

// Loads the recipe through the static loader, with no cache object, worker or disk folder
// involved, so the tests have plain samples to hold the cached, late or reread clips against.
std::shared_ptr<const AudioClip> Reference() { return ClipCache::LoadMusic(kMusic, "short_loop"); }

struct TempDir {
    // The process id keeps test processes that run side by side apart. Within one process each
    // TempDir names the same folder, so only one may live at a time: a second would wipe the first
    // one's files.
    fs::path path = fs::temp_directory_path() / ("vorlan_music_cache_" + std::to_string(::getpid()));
    TempDir() { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
    std::string str() const { return path.string(); }
};

// Reads the file whole and in binary. A file that cannot be opened gives an empty string, not an
// error.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MusicCache, SilenceKnowsTheLengthOfMusicWithoutRenderingIt) {
    auto ref = Reference();
    ASSERT_TRUE(ref);
    // Makes sure the reference holds real samples; otherwise the zero sample count expected of the
    // silent clip would prove nothing.
    ASSERT_GT(ref->sampleCount(), 0u);
    World world;
    world.SetAssetRoot(kRoot);
    auto& sys = world.GetSubsystem<AudioSystem>();
    // The backend is chosen before the clip is asked for, because it decides whether samples are
    // rendered or only a length is worked out.
    sys.Init(AudioBackend::Silent);
    auto clip = sys.Clip("short_loop");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->lengthOnly());
    EXPECT_EQ(clip->sampleCount(), 0u);
    EXPECT_FLOAT_EQ(clip->length(), ref->length());

    // The silent clock plays it for its length, as it would the real clip.
    Object* o = world.CreateObject("Music");
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = "short_loop";
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->clipLength(), ref->length());
    for (int i = 0; i < 90; ++i) world.Frame(1.0f / 60);  // 1.5 s > the 1 s loop
    EXPECT_FALSE(s->isPlaying());
}

TEST(MusicCache, SilenceKnowsTheLengthOfASoundWithoutRenderingIt) {
    // The recipe comes from the game's own assets, so its length may change; the test compares two
    // readings of it and fixes no number.
    const std::string recipe = std::string(VORLAN_ASSETS) + "/sounds/explosion.json";
    auto real = ClipCache::LoadSound(recipe, "explosion");
    ASSERT_TRUE(real);
    World world;
    world.SetAssetRoot(VORLAN_ASSETS);
    auto& sys = world.GetSubsystem<AudioSystem>();
    sys.Init(AudioBackend::Silent);
    auto clip = sys.Clip("explosion");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->lengthOnly());
    EXPECT_FLOAT_EQ(clip->length(), real->length());
}

TEST(MusicCache, LeavingSilenceRendersTheMusicAgain) {
    World world;
    world.SetAssetRoot(kRoot);
    auto& sys = world.GetSubsystem<AudioSystem>();
    sys.Init(AudioBackend::Silent);
    ASSERT_TRUE(sys.Clip("short_loop"));
    // A second Init on the same system must not go on serving the length-only clip fetched under
    // silence, which would play as nothing.
    sys.Init(AudioBackend::Loopback);
    auto clip = sys.Clip("short_loop");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->lengthOnly());
    EXPECT_EQ(clip->samples(), Reference()->samples());
}

TEST(MusicCache, AsyncMusicArrivesLaterWithTheSameSamples) {
    ClipCache cache(kRoot);
    cache.SetAsyncMusic(true);
    EXPECT_EQ(cache.Get("short_loop"), nullptr);
    // A null clip alone does not say why there is none; Pending tells that it is still on its way.
    EXPECT_TRUE(cache.Pending("short_loop"));
    EXPECT_EQ(cache.Get("short_loop"), nullptr);  // asked again: one render, still pending
    // Blocks until the worker is done, so the checks after it do not hang on timing.
    cache.WaitAll();
    EXPECT_FALSE(cache.Pending("short_loop"));
    auto clip = cache.Get("short_loop");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), Reference()->samples());
}

TEST(MusicCache, ASourceAskedToPlayPendingMusicStartsWhenItArrives) {
    World world;
    world.SetAssetRoot(kRoot);
    auto& sys = world.GetSubsystem<AudioSystem>();
    sys.Init(AudioBackend::Loopback);
    // Switches the worker on by hand after Init, so the loopback backend takes the late-arriving
    // path.
    sys.clips().SetAsyncMusic(true);
    Object* o = world.CreateObject("Music");
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = "short_loop";
    s->loop = true;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    sys.clips().WaitAll();
    // The source takes up its waiting clip during a world frame, so the wait for the worker is
    // followed by one.
    world.Frame(1.0f / 60);
    EXPECT_TRUE(s->isPlaying());

}

TEST(MusicCache, AStoppedSourceDoesNotStartWhenItsMusicArrives) {
    World world;
    world.SetAssetRoot(kRoot);
    auto& sys = world.GetSubsystem<AudioSystem>();
    sys.Init(AudioBackend::Loopback);
    sys.clips().SetAsyncMusic(true);
    auto* s = world.CreateObject("Music")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = "short_loop";
    s->Play();
    // Stop must also cancel a Play that is still waiting for its clip, or the music would start
    // after it was called off.
    s->Stop();
    sys.clips().WaitAll();
    world.Frame(1.0f / 60);
    EXPECT_FALSE(s->isPlaying());
}

TEST(MusicCache, RenderedMusicIsKeptOnDiskAndReadBack) {
    TempDir dir;
    auto ref = Reference();
    {
        // The inner scope ends this cache before the folder is read, so only the file can carry
        // the samples over.
        ClipCache cache(kRoot);
        cache.SetDiskCacheDir(dir.str());
        ASSERT_TRUE(cache.Get("short_loop"));
    }
    // The key is made from the recipe's bytes, not its name or path, so the test can work it out
    // for itself and find the entry.
    const uint64_t key = music_cache::ContentKey(Bytes(kMusic));
    ASSERT_TRUE(fs::exists(music_cache::PathFor(dir.str(), key)));
    auto back = music_cache::Read(dir.str(), key, "short_loop");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples(), ref->samples());
    EXPECT_EQ(back->sampleRate(), ref->sampleRate());
    // Another recipe has another key: an edited file never plays old music.
    EXPECT_NE(music_cache::ContentKey(Bytes(kMusic) + " "), key);
}

// Each way an entry can be spoiled; none is played, each is rebuilt.
TEST(MusicCache, ADamagedEntryIsNeverPlayedAndIsRebuilt) {
    struct Case {
        const char* name;
        void (*spoil)(std::string&);
    };
    // The flipped byte leaves the file's size right, so only a check over the contents can notice
    // it. The huge count sets byte 31, the top of a low-byte-first 64-bit number starting at byte
    // 24, which makes it at least 2^62 samples; the reader has to refuse that rather than try to
    // make room for it.
    const Case cases[] = {
        {"truncated samples", [](std::string& b) { b.resize(b.size() - 7); }},
        {"truncated header", [](std::string& b) { b.resize(10); }},
        {"flipped sample byte", [](std::string& b) { b[b.size() / 2] ^= 0x5a; }},
        {"other magic", [](std::string& b) { b[0] = 'X'; }},
        {"trailing bytes", [](std::string& b) { b += "tail"; }},
        {"huge count", [](std::string& b) { b[24 + 7] = 0x40; }},  // top byte of the sample count
        {"empty file", [](std::string& b) { b.clear(); }},
    };
    auto ref = Reference();
    const uint64_t key = music_cache::ContentKey(Bytes(kMusic));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so an entry rebuilt in the case before cannot
        // hide a failure.
        TempDir dir;
        ASSERT_TRUE(music_cache::Write(dir.str(), key, *ref));
        const std::string path = music_cache::PathFor(dir.str(), key);
        std::string bytes = Bytes(path);
        c.spoil(bytes);
        // Truncating matters for the shortened cases, as old bytes would otherwise remain at the
        // end. The unnamed stream closes at the end of this statement, so the bytes are in the
        // file before it is read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

        std::string problem;
        EXPECT_EQ(music_cache::Read(dir.str(), key, "short_loop", &problem), nullptr);
        EXPECT_FALSE(problem.empty());

        // The same spoiled entry now goes through the whole cache: Get has to turn it down, render
        // the music and write a good entry in its place, which the direct read below confirms.
        ClipCache cache(kRoot);
        cache.SetDiskCacheDir(dir.str());
        auto clip = cache.Get("short_loop");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->samples(), ref->samples());
        auto rebuilt = music_cache::Read(dir.str(), key, "short_loop");
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(rebuilt->samples(), ref->samples());
    }
}

TEST(MusicCache, TheCacheFollowsXdgCacheHome) {
    const char* old = std::getenv("XDG_CACHE_HOME");
    // Copied at once, since the pointer from getenv may no longer hold the old value after setenv.
    std::string saved = old ? old : "";
    ::setenv("XDG_CACHE_HOME", "/tmp/somewhere", 1);
    EXPECT_EQ(music_cache::DefaultDir(), "/tmp/somewhere/vorlan");
    ::setenv("XDG_CACHE_HOME", "relative/dir", 1);  // ignored, as the rules say
    EXPECT_NE(music_cache::DefaultDir(), "relative/dir/vorlan");
    // Tests the pointer and not the copy, because an unset variable and an empty one both leave
    // the copy empty. The checks above are EXPECT and not ASSERT, so a failure still reaches this
    // restore.
    if (old) ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace engine
