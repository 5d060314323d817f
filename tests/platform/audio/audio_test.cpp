/*
 * Exercises sound and video playback mostly through live scenes: a test adds a source or player,
 * lets time pass with Step or RunFor, then reads positions, gains or events. Synthesized beeps of
 * known length and pitch stand in for recorded clips, and counting zero crossings turns samples
 * back into a frequency that can be compared with a number. Speech is compared sample by sample,
 * also between threads. The video tests collect the player's events in one string, so a single
 * comparison covers both their order and their number.
 */
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_file.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/speech.h"
#include "platform/audio/synth.h"
#include "platform/audio/video_decoder.h"
#include "platform/audio/video_player.h"
#include "platform/audio/voices.h"
#include "platform/render/texture.h"
#include "support/scene_test.h"

namespace orvessa::test {
namespace {

using Audio = SceneTest;

// Relative, so the tests must run from the folder that holds "tests".
const std::string kFixtures = "tests/platform/audio/fixtures/";

AudioClipPtr Beep(float seconds) { return Synthesize({{.length = seconds, .hertz = 440, .decay = 0}}); }

/// Of the middle half, by counting rising zero crossings.
float PitchOf(const Waveform& sound) {
  // Half a second at 440 Hz has 110 rising crossings in its middle quarter second, and 110 * 2 /
  // 0.5 s gives 440. One crossing more or less shifts that result by 4 Hz. Needs at least four
  // samples, or i - 1 would start before the first.
  const size_t count = sound.samples.size();
  int crossings = 0;
  for (size_t i = count / 4; i < count * 3 / 4; ++i) crossings += sound.samples[i - 1] < 0 && sound.samples[i] >= 0;
  return crossings * 2.0f * sound.samplesPerSecond / count;
}

TEST_F(Audio, PlaybackFollowsTheUnscaledClockWithoutRendering) {
  auto& source = Scene::Create("S").Add<AudioSource>({.clip = Beep(2), .playOnEnable = true});
  Time::SetScale(0);
  RunFor(0.5);
  // The five seconds after this must not count: 0.5 s at normal pitch plus 0.5 s at double pitch
  // make 1.5.
  source.Pause();
  RunFor(5);
  source.Resume();
  source.pitch = 2;
  RunFor(0.5);
  EXPECT_NEAR(source.Position(), 1.5, 1e-3);
  // Another 0.6 s of sound passes the clip's end at 2. The clip must have stopped without its
  // samples ever being made.
  RunFor(0.3);
  EXPECT_FALSE(source.IsPlaying() || source.clip->IsRendered());

  source.loop = true;
  source.Play();
  // The pitch is still 2, so 2.5 s of sound wrap round the two-second clip to 0.5.
  RunFor(1.25);
  EXPECT_NEAR(source.Position(), 0.5, 1e-3);
  // Neither the loop nor this nine-second sound could have ended by itself when the object is
  // switched off.
  source.PlayOneShot(Beep(9));
  source.Object().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Audio, AVolumeDrivenSourceSoundsOnlyWhileAudible) {
  auto& source = Scene::Create("S").Add<AudioSource>({.clip = Beep(2), .volume = 0, .loop = true});
  PlayWhileAudible(source);
  EXPECT_FALSE(source.IsPlaying());

  source.volume = 0.5f;
  PlayWhileAudible(source);
  RunFor(0.5);
  // A repeated call while audible must leave playback alone; a restart would put the position back
  // to 0.
  PlayWhileAudible(source);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Position(), 0.5, 1e-3);

  source.volume = 0;
  PlayWhileAudible(source);
  EXPECT_FALSE(source.IsPlaying());
  // Becoming audible again starts the clip from its beginning, not from where it fell silent.
  source.volume = 0.1f;
  PlayWhileAudible(source);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Position(), 0);
}

TEST_F(Audio, GroupsAndDistanceShapeWhatIsHeard) {
  // Facing backwards, the listener has the source at +x on its left, hence the pan of -1.
  Scene::Create("Ears").SetLocalEulerAngles({0, 180, 0}).Add<AudioListener>();
  Scene::Create("S").SetLocalPosition({6, 0, 0}).Add<AudioSource>(
      {.clip = Beep(2), .volume = 0.8f, .playOnEnable = true, .spatial = true, .minDistance = 2, .maxDistance = 10});
  AudioMixer::SetDecibels(MixerGroup::SFX, -20);
  Step();
  // Held across the next Step, so the later check sees this same voice updated in place.
  const Voice& voice = *Voices::Get().All().at(0);
  // Volume 0.8, times 0.1 for -20 dB, times 0.25 for distance: 6 is halfway between 2 and 10,
  // where a linear falloff would give 0.5.
  EXPECT_NEAR(voice.gain, 0.8 * 0.1 * 0.25, 1e-5);
  EXPECT_NEAR(voice.pan, -1, 1e-5);
  AudioMixer::SetDecibels(MixerGroup::Master, AudioMixer::kSilence);
  Step();
  EXPECT_EQ(voice.gain, 0);
}

TEST_F(Audio, ADeviceHasWhatPlaysRendered) {
  // Makes OpenAL Soft use its null backend, so no sound hardware is needed. It must be set before
  // the output opens, since the library reads it when it starts up.
  setenv("ALSOFT_DRIVERS", "null", true);
  ASSERT_TRUE(OpenAudioOutput());
  auto& source = Scene::Create("S").Add<AudioSource>({.clip = Beep(0.5f), .playOnEnable = true});
  Step(3);
  ASSERT_TRUE(source.clip->IsRendered());
  EXPECT_NEAR(PitchOf(source.clip->Render()), 440, 5);
}

TEST_F(Audio, OnlyAListedCardCountsAsASoundCard) {
  const TemporaryFolder folder;
  const auto cards = folder.Path() / "cards";
  // The file does not exist yet, which counts as no card.
  EXPECT_FALSE(ListsSoundCard(cards));
  for (const auto& [list, listed] : {std::pair("--- no soundcards ---\n", false),
                                     {"", false},
                                     {" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n", true}}) {
    WriteFileAtomically(cards, list);
    EXPECT_EQ(ListsSoundCard(cards), listed) << list;
  }
}

TEST_F(Audio, FilesAreDecodedAndDamagedOnesRefused) {
  for (const char* name : {"tone.wav", "tone.mp3"}) {
    const std::string file = *ReadFile(kFixtures + name);
    EXPECT_NEAR(PitchOf(DecodeAudioFile(AsBytes(file))), 440, 15) << name;
    // These lengths cut the file off at nothing, within its first few bytes and a little further
    // on; each must throw rather than give a short sound.
    for (const size_t length : {0, 6, 30}) EXPECT_THROW(DecodeAudioFile(AsBytes(file).first(length)), FormatError);
  }
}

TEST_F(Audio, ClipsAreFoundByAddressAndMadeOnce) {
  AudioClips::Register("beep", [] { return Beep(1); });
  AudioClips::AddProvider([](std::string_view address) -> AudioClips::Maker {
    // A null maker declines the address.
    if (!address.starts_with("long/")) return nullptr;
    return [] { return Beep(3); };
  });
  EXPECT_EQ(Await(AudioClips::Load("beep")), AudioClips::Get("beep"));
  EXPECT_EQ(Await(AudioClips::Load("long/any"))->Length(), 3);
  EXPECT_FALSE(AudioClips::Exists("../text/skills_db.json"));
  EXPECT_THROW(Await(AudioClips::Load("nothing")), MissingReferenceError);
}

TEST_F(Audio, EachLanguageIsSpokenInTwoVoices) {
  for (const auto& [language, text] :
       {std::pair{"en", "Raise your hands"}, {"he", "הרימו את הידיים"}, {"ar", "ارفع يديك"}}) {
    const auto male = Speak(text, language, SpeakerVoice::Male), female = Speak(text, language, SpeakerVoice::Female);
    EXPECT_TRUE(male->Length() > 0.5f && male->Length() < 3) << language << ' ' << male->Length();
    // Samples are 16-bit, so a peak above 3000, about a tenth of full scale, rules out silence.
    EXPECT_GT(std::ranges::max(female->Render().samples), 3000);
    EXPECT_NE(male->Render().samples, female->Render().samples);
  }
  EXPECT_THROW(Speak("Hello", "xx", SpeakerVoice::Male), std::runtime_error);
}

TEST_F(Audio, AnUtteranceIsTheSameWhateverWasSpokenBeforeAndOnWhicheverThread) {
  const auto spoken = [](const std::string& text) { return Speak(text, "en", SpeakerVoice::Male)->Render().samples; };
  const std::string text = "Raise your hands";
  const auto alone = spoken(text);
  // Reports only the sizes on failure, rather than printing thousands of samples.
  const auto same = [&](const std::vector<int16_t>& samples) {
    return samples.size() == alone.size() && samples == alone
               ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure() << samples.size() << " samples against " << alone.size();
  };
  for (const char* before : {"top of the mountain", "a b c d e f g", "Go", "Hello."}) {
    // Spoken in the other voice, so that any voice setting or speech state left behind would
    // change the next result.
    Speak(before, "en", SpeakerVoice::Female);
    EXPECT_TRUE(same(spoken(text))) << "after " << before;
  }
  // Voice-overs load on pool threads, which may speak at the same time, in any order.
  std::vector<std::vector<int16_t>> together(6);
  {
    // The threads join when this block ends, so all results are complete before they are read. The
    // vector already has its full size, so each thread writes its own element and nothing moves.
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < together.size(); ++i) {
      threads.emplace_back([&, i] { together[i] = spoken(i % 2 == 0 ? text : "top of the mountain"); });
    }
  }
  // Only even threads spoke the reference text.
  for (size_t i = 0; i < together.size(); i += 2) EXPECT_TRUE(same(together[i])) << "thread " << i;
}

class Video : public SceneTest {
 protected:
  Video() {
    for (auto [list, name] : {std::pair{&player.onLoaded, "loaded "},
                              {&player.onStarted, "started "},
                              {&player.onPlay, "play "},
                              {&player.onPause, "pause "},
                              {&player.onEnded, "ended "}}) {
      player.Keep(list->Add([this, name] { events += name; }));
    }
    player.Keep(player.onError.Add([this](const std::string&) { events += "error "; }));
  }
  // The callbacks write to the events string, so the player goes while that member still exists.
  ~Video() override { player.DestroyNow(); }

  /// The fixture is red for a second, then blue for a second.
  bool ShowsRed() const { return static_cast<ImageTexture&>(*player.Picture()).Pixels().Pixel(4, 4).r > 0.5f; }

  // Created before the constructor's body runs, which subscribes to its events.
  VideoPlayer& player = Scene::Create("Video").Add<VideoPlayer>();
  std::string events;
};

TEST(VideoSource, TheHostsTokenTravelsOnlyEncrypted) {
  EXPECT_EQ((VideoSource{"https://host/a.mp4", "abc"}.AuthorizationHeader()), "Authorization: Bearer abc\r\n");
  // No header goes out over plain HTTP, for a local path, or when the token is empty.
  for (const VideoSource& source :
       {VideoSource{"http://host/a.mp4", "abc"}, {"a.mp4", "abc"}, {"https://host/a.mp4", ""}})
    EXPECT_EQ(source.AuthorizationHeader(), "") << source.address;
}

TEST_F(Video, PlaysPausesSeeksAndEnds) {
  player.Load(kFixtures + "red_then_blue.mp4");
  // Asked for before loading has been reported; the expected events show that playback still
  // starts once loaded.
  player.Play();
  RunFor(0.5);
  EXPECT_TRUE(ShowsRed() && player.Object().Get<AudioSource>().IsPlaying());
  RunFor(1);
  EXPECT_FALSE(ShowsRed());

  player.Pause();
  // Seeking while paused must still change the picture. The three seconds that follow outlast the
  // two-second video, so a pause that did not hold would show up as an early end.
  player.Seek(0);
  RunFor(3);
  EXPECT_TRUE(ShowsRed());
  player.Play();
  RunFor(2.5);
  // Resuming raises play again but not started.
  EXPECT_EQ(events, "loaded started play pause play ended ");
}

TEST_F(Video, ABadSourceRaisesTheErrorEvent) {
  // A missing file, a text file, a protocol prefix before a good video's path, and a file with
  // sound but no picture.
  for (const std::string source : {"no/such.mp4", "README.md", "concat:tests/platform/audio/fixtures/red_then_blue.mp4",
                                   "tests/platform/audio/fixtures/tone.wav"}) {
    player.Load(source);
    Step(3);
    // Emptying the string each time shows that every source raises exactly one error and no loaded
    // event, on a player that has already failed before.
    EXPECT_EQ(std::exchange(events, ""), "error ") << source;
  }
}

}  // namespace
}  // namespace orvessa::test
