#include "catalog/audio/audio_localization_manager.h"
#include "catalog/audio/voice_over_address.h"
#include "catalog/localization/localization_db.h"
#include "catalog/localization/localization_manager.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/synth.h"
#include "support/app_test.h"

namespace orvessa::catalog {
namespace {

class VoiceOver : public test::AppTest {
 protected:
  VoiceOver() {
    audio.sourceVO = audio.Object().Add<AudioSource>();
    for (const char* key : {"a", "b", "c"}) Record(key, 4);
  }

  static void Record(const std::string& name, float seconds) {
    AudioClips::Register("quarn/voiceover/" + name + ".mp3", [seconds] { return Synthesize({{.length = seconds}}); });
  }
  /// Notes "name@time" when the clip starts, or "name!time" when it is given up.
  AudioLocalizationManager::OnLoad Note(std::string name) {
    return [this, name](AudioClipPtr clip) {
      heard += fmt::format("{}{}{:.1f} ", name, clip ? '@' : '!', Time::Real() - start);
    };
  }

  AudioLocalizationManager& audio = AddManager<AudioLocalizationManager>();
  const double start = Time::Real();
  std::string heard;
};

TEST_F(VoiceOver, FallsBackFromTheFemaleVoiceToTheLanguageToEnglish) {
  LocalizationManager::ChangeLanguage(Language::Hebrew);
  app::AppPreferences::SetBool("key-app-voice-over-female", true);
  float length = 0;
  for (const char* suffix : {"", "-he", "-female-he"}) {
    Record(std::string("guidance/instruction_full_view") + suffix, ++length);
    Await(audio.PlayVoiceOver("guidance/instruction_full_view"));
    EXPECT_EQ(audio.sourceVO->clip->Length(), length) << suffix;
  }
}

TEST_F(VoiceOver, WaitsForAnEndingClipAndInterruptsOrYieldsToALongOne) {
  audio.PlayVoiceOver("a", true, 1.5f, 1, Note("a"));
  RunFor(1);
  audio.PlayVoiceOver("c", false, 1.5f, 1, Note("c"));
  audio.PlayVoiceOver("b", true, 1.5f, 1, Note("b"));
  RunFor(3.2);
  audio.PlayVoiceOver("c", true, 1.5f, 1, Note("c"));
  RunFor(6);
  audio.PlayVoiceOver("missing", true, 1.5f, 1, Note("missing"));
  EXPECT_EQ(heard, "a@0.0 c!1.0 b@1.2 c@5.4 missing!10.2 ");
}

TEST_F(VoiceOver, TheQueuePlaysTheNewestFirstAndDropsWhatExpired) {
  Await(audio.PlayVoiceOver("a"));
  audio.PlayOrQueueVoiceOver("b", -1, 60, 1, Note("b"));
  audio.PlayOrQueueVoiceOver("c", -1, 60, 1, Note("c"));
  audio.PlayOrQueueVoiceOver("a", -1, 2, 1, Note("late"));
  RunFor(10);
  EXPECT_THAT(heard, testing::MatchesRegex("late!4.. c@4.. b@8.. "));
}

TEST_F(VoiceOver, WithoutARecordingTheLocalizedTextIsSpoken) {
  ProvideSpokenVoiceOvers();
  LocalizationDB::InjectEntry("en", "vo_cheer/one", "Well done!");
  audio.AudioSetContainer = std::vector{AudioSet{"cheers", {"cheer/one"}}};
  Await(audio.PlayVoiceOver("r:cheers"));
  EXPECT_GT(audio.TimeRemainingVO(), 0.3f);
  EXPECT_FALSE(AudioClips::Exists("quarn/voiceover/cheer/two.mp3"));
}

}  // namespace
}  // namespace orvessa::catalog
