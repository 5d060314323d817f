/*
 * Runs the pose model and its tracker on photographs and a video, and checks what they find
 * against known joint positions. A picture goes from FrameSource into PoseTracker::Track, which
 * gives the people in it, and Find then picks one joint of a person by name. The fixture's tracker
 * remembers people between calls, so tests call Reset where one picture must not influence the
 * next, and leave it out where following is the point. The tests of repeatability make their own
 * trackers so that each run starts with no memory. The last tests put damaged models, broken files
 * and a locked device into temporary folders and check the fault or the wording of the error.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/core/enum_names.h"
#include "platform/core/files.h"
#include "vision/frame_source.h"
#include "vision/pose_tracker.h"

namespace orvessa::vision {
namespace {

using engine::LandmarkDefinition;
using enum LandmarkDefinition;

/// Debian's OpenCV examples, from the opencv-doc package.
const std::filesystem::path kPhotos = "/usr/share/doc/opencv-doc/examples/data";

// Takes only the first frame, which for a photograph is the whole content. The result of Next is
// dereferenced unchecked, so the file has to exist and hold a picture.
Picture Photo(const std::string& name) { return *FrameSource::OpenFile(kPhotos / name)->Next(); }

// A joint's place in BodyPointNames is also its index in the landmarks' points. A name that is not
// listed gives an index one past the last name, which at() checks against the array instead of
// reading blindly.
Vector2 Find(const TrackedPerson& person, LandmarkDefinition name) {
  const auto names = BodyPointNames();
  return person.landmarks.points.at(std::size_t(std::ranges::find(names, name) - names.begin())).pixel;
}

struct Marked {
  LandmarkDefinition joint;
  Vector2 pixel;
};

/// Where the joints are, marked by eye on the photographs.
struct MarkedPhoto {
  // Relative to kPhotos, since it is passed to Photo.
  std::string file;
  std::vector<Marked> joints;
};

// The pixels count from the top left corner, x to the right and y down. Left and right are the
// person's own, so a player who faces the camera has his left shoulder at the larger x, here 275
// against 195.
const MarkedPhoto kFootballer{"messi5.jpg",
                              {{Nose, {245, 115}},
                               {RightShoulder, {195, 130}},
                               {LeftShoulder, {275, 122}},
                               {RightElbow, {150, 122}},
                               {LeftElbow, {312, 150}},
                               {RightWrist, {100, 100}},
                               {LeftWrist, {350, 165}},
                               {RightHip, {245, 240}},
                               {LeftHip, {290, 225}},
                               {RightKnee, {232, 290}},
                               {LeftKnee, {350, 245}},
                               {RightAnkle, {275, 315}},
                               {LeftAnkle, {405, 262}}}};
// All marks have x below 160, so the left 320 columns hold the whole person.
// FindsEveryPersonInOnePicture relies on this when it cuts the picture there.
const MarkedPhoto kCatcher{"basketball1.png",
                           {{Nose, {88, 120}},
                            {RightShoulder, {50, 160}},
                            {LeftShoulder, {118, 150}},
                            {RightElbow, {85, 208}},
                            {LeftElbow, {152, 200}},
                            {RightWrist, {130, 160}},
                            {LeftWrist, {155, 150}},
                            {RightHip, {70, 282}},
                            {LeftHip, {112, 278}},
                            {RightKnee, {70, 370}},
                            {LeftKnee, {122, 365}},
                            {RightAnkle, {60, 455}},
                            {LeftAnkle, {120, 440}}}};

/// Within this many pixels of the mark: about a tenth of the person's height in these photographs.
constexpr float kTolerance = 25;

// Adds `shift` to each mark, for a person who was copied to another place in the picture. The
// checks do not stop at the first miss, so one run reports all the joints that are off.
void ExpectJointsAt(const TrackedPerson& person, const MarkedPhoto& photo, Vector2 shift = {}) {
  for (const Marked& mark : photo.joints) {
    const Vector2 found = Find(person, mark.joint);
    EXPECT_LT(Distance(found, mark.pixel + shift), kTolerance)
        << photo.file << " " << EnumName(mark.joint) << " at " << found.x << ", " << found.y;
  }
}

/// The left `width` columns of a picture, twice, side by side.
Picture Twice(const Picture& picture, int width) {
  // `width` may not exceed the picture's own, or each copy would run on into the next row.
  Picture both{.width = 2 * width, .height = picture.height};
  both.rgb.resize(std::size_t(both.width) * both.height * 3);
  for (int row = 0; row < picture.height; ++row) {
    const std::uint8_t* source = picture.rgb.data() + std::size_t(row) * picture.width * 3;
    std::copy_n(source, width * 3, both.rgb.data() + std::size_t(row) * both.width * 3);
    // The second copy starts `width` pixels into the same row. With a width of 320, row 1 begins
    // at pixel 640 and its right half at pixel 960, which is byte 2880.
    std::copy_n(source, width * 3, both.rgb.data() + (std::size_t(row) * both.width + width) * 3);
  }
  return both;
}

class PoseModelTest : public testing::Test {
 protected:
  // Has to stay above the tracker: members are built in the order they are declared, and the
  // tracker is given this model.
  PoseModel model;
  PoseTracker tracker{model};
};

TEST_F(PoseModelTest, FindsTheJointsWhereTheyAreMarked) {
  for (const MarkedPhoto& photo : {kFootballer, kCatcher}) {
    // Forgets the person of the previous photograph, so that this one is searched afresh and not
    // from where the last person stood.
    tracker.Reset();
    const auto people = tracker.Track(Photo(photo.file));
    ASSERT_EQ(people.size(), 1u) << photo.file;
    ExpectJointsAt(people[0], photo);
    EXPECT_GT(people[0].landmarks.presence, 0.9f);
  }
}

TEST_F(PoseModelTest, FindsEveryPersonInOnePicture) {
  const auto people = tracker.Track(Twice(Photo(kCatcher.file), 320));

  ASSERT_EQ(people.size(), 2u);
  // The order in which people are returned is not fixed by this test. The centre of the first
  // one's region tells which half they are in, and the other person is then expected in the other
  // half.
  const bool leftFirst = people[0].landmarks.region.center.x < 320;
  ExpectJointsAt(people[leftFirst ? 0 : 1], kCatcher);
  ExpectJointsAt(people[leftFirst ? 1 : 0], kCatcher, {320, 0});
  EXPECT_NE(people[0].label, people[1].label);
}

TEST_F(PoseModelTest, FindsNobodyWhereNobodyIs) {
  for (const char* file : {"fruits.jpg", "building.jpg", "board.jpg"}) {
    tracker.Reset();
    EXPECT_TRUE(tracker.Track(Photo(file)).empty()) << file;
  }
  // Nearly black but not empty: each colour byte is 3.
  Picture dark{.width = 640, .height = 480};
  dark.rgb.assign(640 * 480 * 3, 3);
  EXPECT_TRUE(tracker.Track(dark).empty());
}

TEST_F(PoseModelTest, FollowsThePersonFromFrameToFrame) {
  // The catcher moves little between the two frames: the second is found from the first's landmarks.
  const auto first = tracker.Track(Photo("basketball1.png"));
  // No Reset in between, as the tracker's memory of the first frame is what is tested. The label
  // has to stay the same, and the nose may move by less than 30 pixels.
  const auto second = tracker.Track(Photo("basketball2.png"));
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].label, first[0].label);
  EXPECT_LT(Distance(Find(second[0], Nose), Find(first[0], Nose)), 30.0f);
  // Once the person has gone, they are lost, and nobody is made up.
  EXPECT_TRUE(tracker.Track(Photo("fruits.jpg")).empty());
}

// Uses a new tracker for each run, so nothing but the model itself could carry over from one run
// to the next. The video must have at least `frames` frames, because each one is dereferenced
// unchecked.
std::vector<std::vector<TrackedPerson>> PlayFrames(PoseModel& model, int frames) {
  PoseTracker tracker(model, 10);
  const auto video = FrameSource::OpenFile(kPhotos / "Megamind.avi");
  std::vector<std::vector<TrackedPerson>> seen;
  for (int i = 0; i < frames; ++i) seen.push_back(tracker.Track(*video->Next()));
  return seen;
}

// Compares people by their place in each frame, so a different order counts as a difference too.
// The one tolerance serves both the distance in pixels and the difference in visibility. A
// difference equal to it still passes, so 0 asks for equal values.
bool SameLandmarks(const std::vector<std::vector<TrackedPerson>>& a, const std::vector<std::vector<TrackedPerson>>& b,
                   float tolerance) {
  if (a.size() != b.size()) return false;
  for (std::size_t frame = 0; frame < a.size(); ++frame) {
    if (a[frame].size() != b[frame].size()) return false;
    for (std::size_t person = 0; person < a[frame].size(); ++person) {
      for (std::size_t i = 0; i < kBodyPointCount; ++i) {
        const BodyPoint& p = a[frame][person].landmarks.points[i];
        const BodyPoint& q = b[frame][person].landmarks.points[i];
        if (Distance(p.pixel, q.pixel) > tolerance || std::abs(p.visibility - q.visibility) > tolerance) return false;
      }
    }
  }
  return true;
}

// Gives each photograph its own tracker, so that a small difference in one picture cannot grow by
// being followed into the next.
std::vector<std::vector<TrackedPerson>> LookAtPhotos(PoseModel& model) {
  std::vector<std::vector<TrackedPerson>> seen;
  for (const char* file : {"messi5.jpg", "basketball1.png", "basketball2.png"}) {
    seen.push_back(PoseTracker(model).Track(Photo(file)));
  }
  return seen;
}

TEST_F(PoseModelTest, TheSameFramesGiveTheSameLandmarks) {
  const auto once = PlayFrames(model, 24);
  // The first comparison uses the same model again, which would show state left over from the
  // earlier run. The second loads a new model, which would show anything that depends on loading.
  EXPECT_TRUE(SameLandmarks(once, PlayFrames(model, 24), 0));
  EXPECT_TRUE(SameLandmarks(once, PlayFrames(*std::make_unique<PoseModel>(), 24), 0));
  // Another number of threads sums in another order, which moves a point by far less than a pixel. (Followed from
  // frame to frame, that difference moves the next region, so the engine keeps one number of threads.)
  const int threads = ModelThreads();
  const auto photos = LookAtPhotos(model);
  // Picks a number that surely differs from the current one: 1 becomes 4, and anything else
  // becomes 1.
  SetModelThreads(threads == 1 ? 4 : 1);
  const auto otherThreads = LookAtPhotos(model);
  // The setting belongs to no model or tracker, so it is put back for the tests that follow.
  SetModelThreads(threads);
  EXPECT_TRUE(SameLandmarks(photos, otherThreads, 0.25f));
}

TEST(PoseModelFiles, AMissingOrDamagedModelSaysWhichAndWhatToDo) {
  TemporaryFolder folder;
  try {
    PoseModel model(folder.Path());
    FAIL() << "loaded models from an empty folder";
  } catch (const ModelError& error) {
    // The whole path has to be in the message, not just the file's name.
    EXPECT_NE(std::string(error.what()).find((folder.Path() / "pose_detector.onnx").string() + " is missing"),
              std::string::npos)
        << error.what();
  }
  const std::filesystem::path installed = PoseModel::DefaultFolder();
  // Takes the path by value because replace_extension changes it in place. For example,
  // pose_detector.onnx gives pose_detector.sha256.
  const auto digest = [](std::filesystem::path model) { return model.replace_extension(".sha256"); };
  // The detector goes in whole and with its digest, so that the landmark model is the only file
  // left that can make loading fail.
  std::filesystem::copy_file(PoseModel::DetectorFile(installed), PoseModel::DetectorFile(folder.Path()));
  std::filesystem::copy_file(digest(PoseModel::DetectorFile(installed)),
                             digest(PoseModel::DetectorFile(folder.Path())));
  const auto full = PoseModel::LandmarkFile(installed, ModelQuality::Full);
  const auto copy = PoseModel::LandmarkFile(folder.Path(), ModelQuality::Full);
  const std::string bytes = *ReadFile(full);
  struct Damage {
    const char* what;
    // Writes the damaged file to `copy`. It refers to the test's local variables, so it may only
    // run within this test.
    std::function<void()> apply;
    const char* message;
  };
  const Damage damages[] = {
      // Cut short, as by a download or a copy that stopped.
      {"cut short", [&] { WriteFileAtomically(copy, bytes.substr(0, bytes.size() / 3)); }, "is damaged"},
      // A few bytes changed within the weights: the file still parses, and the model would only see nobody.
      {"changed within",
       [&] {
         std::string changed = bytes;
         // Inverting a byte always changes it, so 64 bytes in the middle surely differ while the
         // file keeps its length.
         for (std::size_t i = changed.size() / 2; i < changed.size() / 2 + 64; ++i) changed[i] = char(~changed[i]);
         WriteFileAtomically(copy, changed);
       },
       "differ from those that"},
      {"without its digest", [&] { WriteFileAtomically(copy, bytes); }, ".sha256 is missing"},
  };
  for (const Damage& damage : damages) {
    // copy_file throws if its target exists, so the digest left by the previous case has to go
    // first. Removing one that is not there is no error.
    std::filesystem::remove(digest(copy));
    // The last case is the one without a digest and is recognised by its message. The string_view
    // makes this a comparison of the text and not of pointers.
    if (damage.message != std::string_view(".sha256 is missing"))
      std::filesystem::copy_file(digest(full), digest(copy));
    damage.apply();
    try {
      PoseModel model(folder.Path());
      ADD_FAILURE() << "loaded a model " << damage.what;
    } catch (const ModelError& error) {
      // A missing digest counts as damage as well, since the model cannot be checked without one.
      EXPECT_EQ(error.GetFault(), ModelError::Fault::Damaged) << damage.what;
      EXPECT_NE(std::string(error.what()).find("pose_landmark_full.onnx is damaged"), std::string::npos)
          << error.what();
      EXPECT_NE(std::string(error.what()).find(damage.message), std::string::npos) << error.what();
    }
  }
  // Whole again, with its digest, it loads.
  WriteFileAtomically(copy, bytes);
  std::filesystem::copy_file(digest(full), digest(copy), std::filesystem::copy_options::overwrite_existing);
  EXPECT_NO_THROW(PoseModel(folder.Path()));
}

TEST(FrameSourceTest, AFileThatCannotBeReadSaysSo) {
  TemporaryFolder folder;
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is opened below.
  std::ofstream(folder.Path() / "broken.png") << "not a picture";
  std::ofstream(folder.Path() / "broken.mp4") << "not a video";
  for (const auto& [file, message] :
       {std::pair{folder.Path() / "missing.jpg", "no such file"}, std::pair{folder.Path() / "broken.png", "damaged"},
        std::pair{folder.Path() / "broken.mp4", "neither a picture nor a video"}}) {
    try {
      FrameSource::OpenFile(file);
      ADD_FAILURE() << file << " opened";
    } catch (const SourceError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(FrameSource::OpenCamera(folder.Path() / "video9"), SourceError);
}

// A camera whose device file this user may not open is not allowed, not busy: the user is told whom to ask, not to
// close other programs. Root may open anything, so as root the check runs in a child process of an ordinary user's.
TEST(FrameSourceTest, ACameraThisUserMayNotOpenIsNotAllowed) {
  TemporaryFolder folder;
  const std::filesystem::path device = folder.Path() / "video0";
  std::ofstream(device) << "";
  std::filesystem::permissions(device, std::filesystem::perms::none);
  // Gives the fault of the failed opening. If the camera opens after all, it returns Unreadable,
  // which is not NotAllowed and so fails the check.
  const auto fault = [&] {
    try {
      FrameSource::OpenCamera(device);
    } catch (const SourceError& error) {
      return error.GetFault();
    }
    return SourceError::Fault::Unreadable;
  };
  if (::geteuid() != 0) {
    EXPECT_EQ(fault(), SourceError::Fault::NotAllowed);
    return;
  }
  // Giving up root cannot be undone, so a child does it and the test program keeps its rights.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group has to change first: once the user is no longer root, setgid would be refused.
    // _exit ends the child without running the exit handlers it inherited from the test program.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(fault() == SourceError::Fault::NotAllowed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status to read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become an ordinary user; 1: not told apart from a busy camera";
}

TEST(FrameSourceTest, AVideoGivesEachFrameAndAPictureOne) {
  const auto video = FrameSource::OpenFile(kPhotos / "Megamind.avi");
  EXPECT_FALSE(video->IsStill());
  EXPECT_NEAR(video->FramesPerSecond(), 24, 0.1);
  int frames = 0;
  // The end of the video is an empty result and not an error.
  while (const auto frame = video->Next()) {
    EXPECT_EQ(frame->width, 720);
    ++frames;
  }
  EXPECT_EQ(frames, 270);
  const auto picture = FrameSource::OpenFile(kPhotos / "messi5.jpg");
  EXPECT_TRUE(picture->IsStill());
  EXPECT_EQ(picture->Next()->width, 548);
  // A still picture is given once and then ends as a video does.
  EXPECT_FALSE(picture->Next());
}

}  // namespace
}  // namespace orvessa::vision
