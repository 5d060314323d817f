/*
 * Sets up the levels of the tracing game. Each function gathers its figures, by shape, by digit or
 * by the letters of the app's language, hands them to a TracingLevel on the given root, and then
 * calls Play and names the line to say. The second level for shapes, letters and digits also sets
 * its own music, sky and palette and a narrower style. Figures are built before the level, so an
 * unknown letter or digit throws before there is one.
 */
#include "content/games/tracing/levels.h"

#include "catalog/localization/localization_manager.h"
#include "content/games/tracing/tracing_level.h"
#include "input/motion/motion_input.h"

namespace orvessa::content {
namespace {

using namespace tracing;
using input::GuidelineType;

/// Later levels ask for more care: a thinner track and a brush that must be led closer along it.
TraceStyle Careful(float care) {
  // A care of 0 gives the defaults of TraceStyle, 46, 112 and 44; a care of 1 gives 38, 98 and 34.
  // The colours are left as they are.
  TraceStyle style;
  style.strokeWidth = 46 - 8 * care;
  style.brushSize = 112 - 14 * care;
  style.connectRadius = 44 - 10 * care;
  return style;
}

/// The letters of the app's language: a Hebrew reader traces Hebrew letters, an Arabic reader Arabic ones.
std::vector<Figure> LettersOf(std::string_view latin, std::vector<std::string_view> hebrew,
                              std::vector<std::string_view> arabic) {
  using catalog::LocalizationManager;
  std::vector<Figure> figures;
  // Any language other than Hebrew and Arabic gets the Latin letters. An entry that its builder
  // does not know throws, so the lists may hold only letters drawn in figures.cpp.
  if (LocalizationManager::IsHebrew()) {
    for (const auto name : hebrew) figures.push_back(HebrewLetter(name));
  } else if (LocalizationManager::IsArabic()) {
    for (const auto name : arabic) figures.push_back(ArabicLetter(name));
  } else {
    for (const char letter : latin) figures.push_back(Letter(letter));
  }
  return figures;
}

}  // namespace

void BuildFirstStrokes(SceneObject& root) {
  std::vector<Figure> strokes = {MakeShape(Shape::Line), MakeShape(Shape::Dots), MakeShape(Shape::Wave)};
  if (catalog::LocalizationManager::IsRtlLanguage()) {
    // This changes the order across as well: the dots at -2, 0 and 2 now begin with the one at 2,
    // on the right.
    for (Figure& figure : strokes) figure = Mirrored(std::move(figure));
  }
  TracingLevel level(root, {.figures = std::move(strokes), .goal = "first_strokes"});
  // The pinch of the hand that the level is played with.
  level.Intro()
      .Teach(GuidelineType::PinchIndex, input::MotionInputDeclaration::PinchRightIndex, "tracing/pinch")
      .considerHandedness = true;
  level.Play().Saying("tracing/follow_star");
}

void BuildShapes1(SceneObject& root) {
  TracingLevel level(root, {.figures = {MakeShape(Shape::Square), MakeShape(Shape::Triangle), MakeShape(Shape::Circle)},
                            .goal = "shapes"});
  level.Play().Saying("tracing/shapes");
}

void BuildShapes2(SceneObject& root) {
  // The house lifts once before its roof, and the star's lines cross one another; each figure of
  // BuildShapes1 is a single stroke that never crosses itself.
  TracingLevel level(root, {.figures = {MakeShape(Shape::House), MakeShape(Shape::Heart), MakeShape(Shape::Star)},
                            .goal = "shapes",
                            .music = "tracing_garden",
                            .sky = Sky::Sunset(),
                            .palette = Palette::Canyon(),
                            .style = Careful(1)});
  level.Play().Saying("tracing/shapes");
}

void BuildLetters1(SceneObject& root) {
  TracingLevel level(root,
                     {.figures = LettersOf("LTiC", {"vav", "reish", "dalet", "beit"}, {"alif", "ba", "ta", "nun"}),
                      .goal = "letters"});
  level.Play().Saying("tracing/letters");
}

void BuildLetters2(SceneObject& root) {
  // Together with BuildLetters1 this uses each letter that the figure builders know, in all three
  // alphabets, once.
  TracingLevel level(root, {.figures = LettersOf("AEOS", {"hey", "kaf", "lamed", "taf"}, {"dal", "ra", "lam", "tha"}),
                            .goal = "letters",
                            .music = "tracing_garden",
                            .sky = Sky::Aurora(),
                            .palette = Palette::Candy(),
                            .style = Careful(1)});
  level.Play().Saying("tracing/letters");
}

void BuildDigits1(SceneObject& root) {
  TracingLevel level(root, {.figures = {Digit(1), Digit(7), Digit(0), Digit(2)}, .goal = "digits"});
  level.Play().Saying("tracing/digits");
}

void BuildDigits2(SceneObject& root) {
  TracingLevel level(root, {.figures = {Digit(3), Digit(5), Digit(8)},
                            .goal = "digits",
                            .music = "tracing_garden",
                            .sky = Sky::Sunset(),
                            .palette = Palette::Frost(),
                            .style = Careful(1)});
  level.Play().Saying("tracing/digits");
}

}  // namespace orvessa::content
